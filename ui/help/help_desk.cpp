#include "ui/help/help_desk.h"

#include "core/help/help_file.h"
#include "ui/data_files.h"
#include "ui/error_box.h"
#include "ui/help/help_window.h"
#include "ui/help_context.h"

#include <QFile>
#include <QWidget>

HelpDesk::HelpDesk(QString helpFile, QWidget* owner)
    : QObject(owner), helpFile_(std::move(helpFile)), owner_(owner) {}

void HelpDesk::complain(const QString& text, const QString& detail) {
    ShowError(text, "HelpErrorBox", owner_ ? owner_->window() : nullptr, detail);
}

// Looks for the help file at every request, so that a file put in place or
// corrected while the program runs is used at once; an unchanged file is
// neither read nor parsed again, and its window keeps what it shows.
HelpWindow* HelpDesk::prepareWindow() {
    const DataFileLookup found = FindDataFile(helpFile_);
    if (found.path.isEmpty()) {
        complain(QStringLiteral("ヘルプファイル %1 を開けませんでした").arg(helpFile_),
                 PlacesLookedIn(found));
        return nullptr;
    }
    const std::string path = QFile::encodeName(found.path).toStdString();
    const std::optional<korvale::HelpFileStamp> now = korvale::StampHelpFile(path);
    if (window_ && now && window_->helpFileStamp() == *now)
        return window_;

    korvale::HelpFileStamp stamp;
    korvale::HelpLoadResult loaded = korvale::LoadHelpFile(path, &stamp);
    const QString which = FileShown(found);
    if (loaded.status == korvale::HelpLoadStatus::CannotOpen) {
        complain(QStringLiteral("ヘルプファイル %1 を開けませんでした").arg(helpFile_), which);
        return nullptr;
    }
    if (loaded.status != korvale::HelpLoadStatus::Ok) {
        const QString where =
            loaded.parse.errorLine > 0 ? QStringLiteral("%1行目: ").arg(loaded.parse.errorLine) : QString();
        complain(QStringLiteral("ヘルプファイル %1 を読みこめませんでした\n(%2%3)")
                     .arg(helpFile_, where, QString::fromStdString(loaded.parse.error)),
                 which);
        return nullptr;
    }
    if (!window_)
        window_ = new HelpWindow(owner_ ? owner_->window() : nullptr);
    window_->setHelpFile(std::move(*loaded.parse.file), stamp);
    return window_;
}

void HelpDesk::showContents() {
    if (HelpWindow* window = prepareWindow()) {
        window->showContentsPage();
        if (!window->showTopic(korvale::HelpContext::Contents))
            window->showCurrentTopic();
    }
}

void HelpDesk::showKeywordSearch(const QString& keyword) {
    if (HelpWindow* window = prepareWindow()) {
        window->showCurrentTopic();
        window->showKeywordPage(keyword);
    }
}

void HelpDesk::showContext(int context) {
    HelpWindow* window = prepareWindow();
    if (window && !window->showTopic(context)) {
        window->showCurrentTopic();
        complain(QStringLiteral("ヘルプファイル %1 にトピック %2 がありません").arg(helpFile_).arg(context));
    }
}
