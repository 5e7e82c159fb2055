// The fair yardstick for start-up time and memory: the minimal window of
// minimal_window.cpp with its one label in Japanese, in the face and pixel
// size of the program's page labels (IPA P Gothic, 12 pixels). Any program
// that shows Japanese pays for finding and loading such a face; what
// KORVALE spends beyond this is its own.

#include "first_paint_probe.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    korvale::bench::FirstPaintProbe probe;
    app.installEventFilter(&probe);

    QMainWindow window;
    auto* label = new QLabel(QStringLiteral("ケルナド パラメータ計算プログラム"), &window);
    QFont face(QStringLiteral("IPAPGothic"));
    face.setPixelSize(12);
    label->setFont(face);
    window.setCentralWidget(label);
    window.show();
    return app.exec();
}
