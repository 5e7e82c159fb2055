#include "ui/list_file_actions.h"

#include "core/pages/dialog_texts.h"
#include "core/roster/roster.h"
#include "ui/catalogue/species_catalogue.h"
#include "ui/command_actions.h"
#include "ui/error_box.h"
#include "ui/file_dialogs.h"
#include "ui/file_writing.h"
#include "ui/roster/kept_creatures.h"
#include "ui/roster/row_list_model.h"
#include "ui/sjis_text.h"
#include "ui/working_folder.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

namespace {
korvale::Menu MenuOf(korvale::ListKind kind) {
    return kind == korvale::ListKind::Observation ? korvale::Menu::ObservationList
                                                  : korvale::Menu::DefeatList;
}
} // namespace

ListFileActions::ListFileActions(QAbstractItemView* list, RowListModel* rows, korvale::ListKind kind,
                                 KeptCreatures& kept, SpeciesCatalogue& catalogue)
    : QObject(list), list_(list), rows_(rows), kind_(kind), kept_(kept), catalogue_(catalogue),
      commands_(new ListCommands(list, MenuOf(kind))) {
    connect(commands_->action("copy"), &QAction::triggered, this, &ListFileActions::copyRows);
    connect(commands_->action("copyAll"), &QAction::triggered, this, &ListFileActions::copyAllRows);
    connect(commands_->action("save"), &QAction::triggered, this, &ListFileActions::saveToFile);
    connect(commands_->action("load"), &QAction::triggered, this, &ListFileActions::loadFromFile);
}

// With three rows and the second selected, this copies {1}; with no selection, which the list
// reports as a negative index, it copies {0, 1, 2}.
void ListFileActions::copyRows() {
    const int selected = rows_->list().selected();
    if (selected < 0)
        copyAllRows();
    else
        copy({selected});
}

void ListFileActions::copyAllRows() {
    std::vector<int> all;
    for (int row = 0; row < rows_->rowCount(); ++row)
        all.push_back(row);
    copy(all);
}

void ListFileActions::copy(const std::vector<int>& rows) {
    // An empty list leaves the clipboard as it was.
    if (rows.empty())
        return;
    std::vector<std::string> shown;
    for (int row : rows)
        shown.push_back(rows_->rowText(row).toStdString());
    QGuiApplication::clipboard()->setText(QString::fromStdString(korvale::ListCopyText(shown)));
}

void ListFileActions::saveToFile() {
    korvale::Roster& roster = kept_.roster();
    // An observation file names the species its rows are of: the open creature's.
    const korvale::SpeciesRecord* species =
        kind_ == korvale::ListKind::Observation
            ? korvale::SpeciesNamed(catalogue_.table(), roster.rowsSpecies(catalogue_.selectedSpecies()))
            : nullptr;
    const korvale::ListSave save =
        korvale::SaveListFile(kind_, rows_->list().rows(), catalogue_.table(), species);
    // A file the list could not read back is no use; say which row is at fault instead.
    if (!save.ok) {
        ShowWarning(QString::fromStdString(save.message), list_->window());
        return;
    }
    const QString path = chooseFile(true);
    if (path.isEmpty())
        return;
    if (!WriteChosenFile(path, save.bytes)) {
        ShowError(
            QString::fromStdString(korvale::ListWriteFailedMessage(kind_, ReadablePath(path).toStdString())));
        return;
    }
    roster.listSaved(kind_);
}

void ListFileActions::loadFromFile() {
    const QString path = chooseFile(false);
    if (path.isEmpty())
        return;
    const korvale::ListFileBytesRead read = korvale::ReadListFileBytes(QFile::encodeName(path).toStdString());
    korvale::ListFileResult result;
    if (read.ok)
        result = korvale::ReadListFileOf(kind_, read.bytes, catalogue_.table());
    else
        result.errorReason = read.reason;
    korvale::Roster& roster = kept_.roster();
    const korvale::ListLoad load =
        korvale::LoadListFile(kind_, QFileInfo(path).fileName().toStdString(), result, rows_->rowCount(),
                              roster.rowsSpecies(catalogue_.selectedSpecies()));
    if (!load.ok) {
        ShowWarning(QString::fromStdString(load.message), list_->window());
        return;
    }
    korvale::ListLoadChoice choice = korvale::ListLoadChoice::Replace;
    if (load.ask) {
        // Rows in the list would be lost without a word; the question offers
        // only what it will do.
        QMessageBox box(QMessageBox::Question, QString::fromUtf8(korvale::QuestionCaption),
                        QString::fromStdString(load.message), QMessageBox::NoButton, list_->window());
        box.setObjectName("loadListQuestion");
        box.setTextFormat(Qt::PlainText);
        std::vector<std::pair<QPushButton*, korvale::ListLoadChoice>> buttons;
        for (korvale::ListLoadChoice c : load.choices) {
            // The answers stand in the core's order, as in the page: the
            // platform's layout would sort buttons of different roles its own
            // way. Only the cancel button is told apart, and it stands last.
            const QMessageBox::ButtonRole role =
                c == korvale::ListLoadChoice::Cancel ? QMessageBox::RejectRole : QMessageBox::ActionRole;
            buttons.emplace_back(
                box.addButton(QString::fromUtf8(korvale::ListLoadChoiceCaptions[static_cast<int>(c)]), role),
                c);
        }
        box.setDefaultButton(buttons.back().first);
        box.setEscapeButton(buttons.back().first);
        box.exec();
        choice = korvale::ListLoadChoice::Cancel;
        for (const auto& [button, c] : buttons)
            if (box.clickedButton() == button)
                choice = c;
    }
    const korvale::ListLoadOutcome outcome = korvale::ApplyListLoad(load, choice, rows_->list().rows());
    if (!outcome.refused.empty()) {
        ShowWarning(QString::fromStdString(outcome.refused), list_->window());
        return;
    }
    if (!outcome.changed)
        return;
    if (!outcome.selectSpecies.empty())
        catalogue_.showSpecies(outcome.selectSpecies);
    const korvale::SpeciesRecord* selected = catalogue_.selectedSpecies();
    roster.loadList(kind_, outcome, selected ? selected->name() : std::string_view());
}

QString ListFileActions::chooseFile(bool save) {
    // One dialog of each kind per list, kept so that it offers the file chosen last.
    const QString name =
        list_->objectName() + (save ? QStringLiteral("SaveDialog") : QStringLiteral("LoadDialog"));
    const QString title = QString::fromStdString(save ? korvale::ListSaveDialogTitle(kind_)
                                                      : korvale::ListLoadDialogTitle(kind_));
    return ChooseFile(
        TextFileDialog(list_->window(), name, title, save ? FileDialogKind::Save : FileDialogKind::Open,
                       save ? QString::fromLatin1(korvale::ListDefaultFileName(kind_)) : QString()));
}
