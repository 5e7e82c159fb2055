#include "ui/roster/roster_window.h"

#include "core/pages/dialog_texts.h"
#include "core/roster/creature_record.h"
#include "core/roster/roster.h"
#include "ui/catalogue/species_catalogue.h"
#include "ui/error_box.h"
#include "ui/file_dialogs.h"
#include "ui/file_writing.h"
#include "ui/fonts.h"
#include "ui/help/help_desk.h"
#include "ui/help_context.h"
#include "ui/roster/kept_creatures.h"
#include "ui/roster/roster_model.h"
#include "ui/window_activation.h"
#include "ui/window_placement.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A transfer file larger than any roster is no transfer file.
constexpr qint64 LargestFile = 64 * 1024 * 1024;

} // namespace

RosterWindow::RosterWindow(HelpDesk& helpDesk, QWidget* mainWindow, KeptCreatures& kept,
                           const SpeciesCatalogue& catalogue)
    : QWidget(mainWindow, Qt::Window), help_(helpDesk), kept_(kept), catalogue_(catalogue),
      model_(new RosterModel(kept.roster(), this)), table_(new QTableView(this)),
      emptyLabel_(new QLabel(QString::fromUtf8(korvale::RosterEmptyText), this)),
      memoLabel_(new QLabel(this)) {
    setObjectName("rosterWindow");
    setWindowTitle(QString::fromUtf8(korvale::RosterTitle));
    setFont(PGothicFont(12));
    SetHelpContext(this, korvale::HelpContext::Roster);
    model_->setFont(font());

    auto* layout = new QVBoxLayout(this);
    table_->setObjectName("rosterTable");
    table_->setAccessibleName(QString::fromUtf8(korvale::RosterTitle));
    table_->setModel(model_);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    // Columns as wide as a long name, a species, a level, a count: set once,
    // so a roster of a thousand creatures shows at once.
    const int fullWidth = table_->fontMetrics().horizontalAdvance(QStringLiteral("あ"));
    const int characters[] = {10, 8, 4, 8, 6};
    for (int column = 0; column < model_->columnCount(); ++column)
        table_->setColumnWidth(column, fullWidth * characters[column]);
    table_->setMinimumSize(560, 240);
    layout->addWidget(table_);
    emptyLabel_->setObjectName("rosterEmptyLabel");
    emptyLabel_->setWordWrap(true);
    layout->addWidget(emptyLabel_);
    memoLabel_->setObjectName("rosterMemoLabel");
    memoLabel_->setAccessibleDescription(QString::fromUtf8(korvale::RosterMemoLabel));
    memoLabel_->setTextFormat(Qt::PlainText);
    memoLabel_->setWordWrap(true);
    layout->addWidget(memoLabel_);

    void (RosterWindow::*actions[])() = {
        &RosterWindow::openChosen, &RosterWindow::newCreature,     &RosterWindow::renameChosen,
        &RosterWindow::editMemo,   &RosterWindow::duplicateChosen, &RosterWindow::deleteChosen,
        &RosterWindow::undoDelete, &RosterWindow::saveAll,         &RosterWindow::loadFile,
        &RosterWindow::copyChosen, &RosterWindow::pasteText};
    auto* buttons = new QGridLayout;
    layout->addLayout(buttons);
    for (std::size_t i = 0; i < korvale::RosterCommands.size(); ++i) {
        const korvale::RosterCommand& command = korvale::RosterCommands[i];
        auto* button = new QPushButton(QString::fromUtf8(command.caption), this);
        button->setObjectName(command.name);
        const QKeySequence keys(QString::fromLatin1(command.shortcut));
        if (!keys.isEmpty()) {
            button->setToolTip(keys.toString(QKeySequence::NativeText));
            auto* shortcut = new QShortcut(keys, this);
            connect(shortcut, &QShortcut::activated, this, actions[i]);
        }
        connect(button, &QPushButton::clicked, this, actions[i]);
        buttons->addWidget(button, static_cast<int>(i) / 6, static_cast<int>(i) % 6);
        if (std::string_view(command.name) == "undoDeleteButton")
            undoButton_ = button;
    }
    auto* close = new QPushButton(QString::fromUtf8(korvale::CloseText), this);
    close->setObjectName("closeRosterButton");
    auto* help = new QPushButton(QString::fromUtf8(korvale::HelpButtonText), this);
    help->setObjectName("rosterHelpButton");
    buttons->addWidget(help, 2, 4);
    buttons->addWidget(close, 2, 5);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto showHelp = [this] { help_.showContext(korvale::HelpContext::Roster); };
    connect(help, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, showHelp);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(table_, &QTableView::doubleClicked, this, &RosterWindow::openChosen);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        const std::string id = chosenId();
        for (const korvale::Creature& c : kept_.roster().creatures())
            if (c.id == id)
                memoLabel_->setText(QString::fromStdString(c.memo));
        if (id.empty())
            memoLabel_->clear();
    });
    connect(&kept_, &KeptCreatures::rosterChanged, this, &RosterWindow::rosterChanged);
    rosterChanged();
}

// Places the window the first time only; later calls leave it where the user moved it. Raising and
// activating matter when it is already open behind another window.
void RosterWindow::showBeside() {
    if (!placed_) {
        adjustSize();
        MoveBeside(this, parentWidget());
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    table_->setFocus(Qt::OtherFocusReason);
}

void RosterWindow::rosterChanged() {
    // The chosen creature stays chosen; else the open one is.
    std::string keep = chosenId();
    model_->refresh();
    if (keep.empty() || model_->rowOf(keep) < 0)
        keep = kept_.roster().openId();
    const int row = model_->rowOf(keep);
    if (row >= 0)
        table_->selectionModel()->setCurrentIndex(model_->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                             QItemSelectionModel::Rows);
    emptyLabel_->setVisible(model_->rowCount() == 0);
    undoButton_->setEnabled(kept_.roster().canUndoRemove());
}

std::string RosterWindow::chosenId() const {
    const QModelIndex current = table_->selectionModel()->currentIndex();
    return current.isValid() && current.row() < model_->rowCount() ? model_->idAt(current.row())
                                                                   : std::string();
}

void RosterWindow::openChosen() {
    const std::string id = chosenId();
    if (!id.empty())
        kept_.roster().open(id);
}

void RosterWindow::newCreature() {
    const korvale::SpeciesRecord* selected = catalogue_.selectedSpecies();
    // With no species selected the roster gets an empty name.
    kept_.roster().newCreature(selected ? selected->name() : std::string_view());
}

void RosterWindow::renameChosen() {
    const std::string id = chosenId();
    if (id.empty())
        return;
    const int row = model_->rowOf(id);
    bool ok = false;
    const QString name = QInputDialog::getText(
        this, QString::fromUtf8(korvale::RosterTitle), QString::fromUtf8(korvale::RosterRenameLabel),
        QLineEdit::Normal, model_->index(row, 0).data().toString(), &ok);
    ReactivateWindow(this);
    if (ok && !name.trimmed().isEmpty())
        kept_.roster().rename(id, name.trimmed().toStdString());
}

// Looks the memo up in the roster, since the table's rows are not asked for it. The id is taken
// before the dialog for the same reason as in renameChosen().
void RosterWindow::editMemo() {
    const std::string id = chosenId();
    if (id.empty())
        return;
    QString memo;
    for (const korvale::Creature& c : kept_.roster().creatures())
        if (c.id == id)
            memo = QString::fromStdString(c.memo);
    bool ok = false;
    memo = QInputDialog::getMultiLineText(this, QString::fromUtf8(korvale::RosterTitle),
                                          QString::fromUtf8(korvale::RosterMemoLabel), memo, &ok);
    ReactivateWindow(this);
    // An empty text is accepted here, unlike an empty name, so a memo can be cleared.
    if (ok)
        kept_.roster().setMemo(id, memo.toStdString());
}

void RosterWindow::duplicateChosen() {
    const std::string id = chosenId();
    if (!id.empty())
        kept_.roster().duplicate(id);
}

// Deletes without asking first; undoDelete() is the way back, and its button follows
// canUndoRemove() after each change.
void RosterWindow::deleteChosen() {
    const std::string id = chosenId();
    if (!id.empty())
        kept_.roster().remove(id);
}

void RosterWindow::undoDelete() {
    kept_.roster().undoRemove();
}

void RosterWindow::saveAll() {
    const QString path = ChooseFile(
        TextFileDialog(this, QStringLiteral("rosterSaveDialog"), QString::fromUtf8(korvale::RosterSaveTitle),
                       FileDialogKind::Save, QString::fromLatin1(korvale::RosterFileName)));
    if (path.isEmpty())
        return;
    if (!WriteChosenFile(path, korvale::TransferFileText(kept_.roster().creatures())))
        ShowError(QString::fromStdString(korvale::RosterWriteFailedMessage(path.toStdString())));
}

void RosterWindow::loadFile() {
    const QString path =
        ChooseFile(TextFileDialog(this, QStringLiteral("rosterLoadDialog"),
                                  QString::fromUtf8(korvale::RosterLoadTitle), FileDialogKind::Open));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > LargestFile) {
        ShowWarning(QString::fromStdString(korvale::RosterReadFailedMessage(path.toStdString())), this);
        return;
    }
    showImport(file.read(LargestFile).toStdString());
}

// Writes the clipboard only when a creature matches the chosen id; otherwise its old content
// stays.
void RosterWindow::copyChosen() {
    const std::string id = chosenId();
    for (const korvale::Creature& c : kept_.roster().creatures())
        if (c.id == id)
            QGuiApplication::clipboard()->setText(QString::fromStdString(korvale::CreatureShareText(c)));
}

void RosterWindow::pasteText() {
    showImport(QGuiApplication::clipboard()->text().toStdString());
}

void RosterWindow::showImport(const std::string& text) {
    const korvale::TransferRead read = korvale::ReadTransferFile(text);
    if (!read.ok) {
        ShowWarning(QString::fromStdString(read.reason), this);
        return;
    }
    korvale::ImportCount count = kept_.roster().importCreatures(read.creatures);
    count.refused = static_cast<int>(read.refused.size());
    QMessageBox box(QMessageBox::Information, QString::fromUtf8(korvale::RosterTitle),
                    QString::fromStdString(korvale::ImportReportText(count, read.refused)), QMessageBox::Ok,
                    this);
    box.setObjectName("importReport");
    box.setTextFormat(Qt::PlainText);
    box.exec();
    ReactivateWindow(this);
}
