#include "app/startup.h"

#include "app/fonts.h"
#include "app/main_window.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

int RunKorvale(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("KORVALE"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/korvale.png")));
    InstallFontSubstitutes();

    MainWindow window;
    if (!window.loaded())
        return 1; // a failed start is no success
    window.show();
    if (QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.frameGeometry().center() + window.pos());
    return app.exec();
}
