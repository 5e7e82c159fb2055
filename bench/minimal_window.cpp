// The yardstick for start-up time and memory: the least a Qt Widgets program
// does to show a main window: a QMainWindow holding one label, shown, ended
// after its first paint.

#include "first_paint_probe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    korvale::bench::FirstPaintProbe probe;
    app.installEventFilter(&probe);

    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("KORVALE"), &window));
    window.show();
    return app.exec();
}
