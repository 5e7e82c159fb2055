#include "app/startup.h"

#include "app/fonts.h"
#include "app/input/field_groups.h"
#include "app/main_window.h"
#include "app/sjis_codec.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>

int RunKorvale(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("KORVALE"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/korvale.png")));
    InstallFontSubstitutes();

    // Without the converter every name and field would read as empty or 0.
    if (!korvale::Cp932ConversionAvailable()) {
        QMessageBox(QMessageBox::Critical, QString::fromUtf8(korvale::ErrorCaption),
                    QStringLiteral("このシステムではシフトJIS(コードページ932)の文字を変換できないため、"
                                   "KORVALEを起動できません"),
                    QMessageBox::Ok)
            .exec();
        return 1;
    }
    TMain window;
    if (!window.loaded())
        return 1; // a failed start is no success
    window.show();
    if (QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.frameGeometry().center() + window.pos());
    return app.exec();
}
