#include "app/fonts.h"
#include "app/main_window.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVALE"));
    InstallFontSubstitutes();

    TMain window;
    if (!window.loaded())
        return 1; // the user has been told; a failed start is no success
    window.show();
    if (QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    return app.exec();
}
