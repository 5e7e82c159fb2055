#include "app/startup.h"

#include "app/main_window.h"
#include "core/pages/controls.h"
#include "core/text/sjis_codec.h"
#include "ui/error_box.h"
#include "ui/fonts.h"
#include "ui/roster/kept_creatures.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QTranslator>

namespace {

// Qt's dialogs and message boxes carry their own texts (Save, Cancel, the
// overwrite question); the window speaks Japanese whatever the machine's
// language, so they come from Qt's Japanese translation.
void InstallQtJapanese() {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

// The program keeps no settings. Qt's file dialog would read its history from
// QtProject.conf and write it back when it closes; pointing the settings at a
// place where no file can exist keeps both from happening.
void KeepNoSettings() {
    for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
        QSettings::setPath(QSettings::NativeFormat, scope, QStringLiteral("/dev/null"));
}

} // namespace

void PrepareApplication() {
    static bool prepared = false; // a test builds many windows in one application
    if (prepared)
        return;
    prepared = true;
    QApplication::setApplicationName(QStringLiteral("KORVALE"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/korvale.png")));
    InstallFontSubstitutes();
    // Menus and message boxes in the pages' face: one face fewer to find and load at start-up.
    QApplication::setFont(PGothicFont(12));
    InstallQtJapanese();
    KeepNoSettings();
}

int RunKorvale(QApplication& app) {
    PrepareApplication();
    // Without the converter every name and field would read as empty or 0.
    if (!korvale::Cp932ConversionAvailable()) {
        ShowError(QString::fromUtf8(korvale::NoCodePageMessage));
        return 1;
    }
    MainWindow window(KeptCreatures::DefaultStorePath());
    if (!window.loaded())
        return 1; // a failed start is no success
    window.show();
    if (QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.frameGeometry().center() + window.pos());
    return app.exec();
}
