#include "ui/list_file_actions.h"

#include "core/planner/defeat_list_file.h"
#include "core/search/observation_file.h"
#include "ui/error_box.h"
#include "ui/file_dialogs.h"
#include "ui/file_writing.h"
#include "ui/sjis_text.h"
#include "ui/working_folder.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

namespace {

std::vector<std::string> RowsOf(const QListWidget* list) {
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(list->count()));
    for (int row = 0; row < list->count(); ++row)
        rows.push_back(ToShiftJis(list->item(row)->text()));
    return rows;
}

} // namespace

ListFileActions::ListFileActions(QListWidget* list, QPushButton* computeButton, ListFileFormat format)
    : QObject(list), list_(list), computeButton_(computeButton), format_(std::move(format)) {
    auto add = [this](const char* name, const QString& caption, void (ListFileActions::*slot)()) {
        auto* action = new QAction(caption, list_);
        action->setObjectName(list_->objectName() + QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        list_->addAction(action);
        return action;
    };
    QAction* copy = add("CopyAction", QStringLiteral("コピー"), &ListFileActions::copyRows);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    copy->setShortcutVisibleInContextMenu(true);
    QAction* copyAll = add("CopyAllAction", QStringLiteral("すべてコピー"), &ListFileActions::copyAllRows);
    copyAll->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    copyAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    copyAll->setShortcutVisibleInContextMenu(true);
    auto* separator = new QAction(list_);
    separator->setSeparator(true);
    list_->addAction(separator);
    add("SaveAction", QStringLiteral("ファイルに保存…"), &ListFileActions::saveToFile);
    add("LoadAction", QStringLiteral("ファイルから読み込み…"), &ListFileActions::loadFromFile);
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void ListFileActions::copyRows() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty())
        copyAllRows();
    else
        copy(selected);
}

void ListFileActions::copyAllRows() {
    QList<QListWidgetItem*> items;
    for (int row = 0; row < list_->count(); ++row)
        items << list_->item(row);
    copy(items);
}

void ListFileActions::copy(const QList<QListWidgetItem*>& selected) {
    QList<QListWidgetItem*> items = selected;
    if (items.isEmpty())
        return;
    std::sort(items.begin(), items.end(),
              [this](QListWidgetItem* a, QListWidgetItem* b) { return list_->row(a) < list_->row(b); });
    std::vector<std::string> rows;
    for (const QListWidgetItem* item : items)
        rows.push_back(item->text().toStdString());
    QGuiApplication::clipboard()->setText(QString::fromStdString(korvale::ListCopyText(rows)));
}

void ListFileActions::saveToFile() {
    const korvale::ListSave save = korvale::SaveListFile(format_.kind, RowsOf(list_), format_.table(),
                                                         format_.selected ? format_.selected() : nullptr);
    // A file the list could not read back is no use; say which row is at fault instead.
    if (!save.ok) {
        ShowWarning(QString::fromStdString(save.message), list_->window());
        return;
    }
    const QString path = chooseFile(true);
    if (path.isEmpty())
        return;
    if (!WriteChosenFile(path, save.bytes))
        ShowError(QString::fromStdString(
            korvale::ListWriteFailedMessage(format_.kind, ReadablePath(path).toStdString())));
}

void ListFileActions::loadFromFile() {
    const QString path = chooseFile(false);
    if (path.isEmpty())
        return;
    const korvale::ListFileBytesRead read = korvale::ReadListFileBytes(QFile::encodeName(path).toStdString());
    const korvale::ListFileResult result =
        read.ok ? (format_.kind == korvale::ListKind::Observation
                       ? korvale::ReadObservationFile(read.bytes, format_.table())
                       : korvale::ReadDefeatListFile(read.bytes, format_.table()))
                : korvale::ListFileResult{false, {}, 0, read.reason};
    const korvale::ListLoad load =
        korvale::LoadListFile(format_.kind, QFileInfo(path).fileName().toStdString(), result, list_->count(),
                              format_.selected ? format_.selected() : nullptr);
    if (!load.ok) {
        ShowWarning(QString::fromStdString(load.message), list_->window());
        return;
    }
    korvale::ListLoadChoice choice = korvale::ListLoadChoice::Replace;
    if (load.ask) {
        // Rows typed since the last save would be lost without a word.
        QMessageBox box(QMessageBox::Question, QStringLiteral("KORVALE"),
                        QString::fromStdString(load.message), QMessageBox::NoButton, list_->window());
        box.setObjectName("loadListQuestion");
        box.setTextFormat(Qt::PlainText);
        const auto caption = [](korvale::ListLoadChoice c) {
            return QString::fromUtf8(korvale::ListLoadChoiceCaptions[static_cast<int>(c)]);
        };
        QPushButton* replaceButton =
            box.addButton(caption(korvale::ListLoadChoice::Replace), QMessageBox::DestructiveRole);
        QPushButton* appendButton =
            box.addButton(caption(korvale::ListLoadChoice::Append), QMessageBox::AcceptRole);
        QPushButton* cancel =
            box.addButton(caption(korvale::ListLoadChoice::Cancel), QMessageBox::RejectRole);
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        choice = box.clickedButton() == appendButton    ? korvale::ListLoadChoice::Append
                 : box.clickedButton() == replaceButton ? korvale::ListLoadChoice::Replace
                                                        : korvale::ListLoadChoice::Cancel;
    }
    const korvale::ListLoadOutcome outcome = korvale::ApplyListLoad(load, choice, RowsOf(list_));
    if (!outcome.refused.empty()) {
        ShowWarning(QString::fromStdString(outcome.refused), list_->window());
        return;
    }
    if (!outcome.changed)
        return;
    if (!outcome.selectSpecies.empty() && format_.selectSpecies)
        format_.selectSpecies(outcome.selectSpecies);
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(outcome.rows.size()));
    for (const std::string& row : outcome.rows)
        rows << FromShiftJis(row);
    list_->clear();
    list_->addItems(rows);
    computeButton_->setEnabled(list_->count() > 0);
}

QString ListFileActions::chooseFile(bool save) {
    // One dialog of each kind per list, kept so that it offers the file chosen last.
    const QString name =
        list_->objectName() + (save ? QStringLiteral("SaveDialog") : QStringLiteral("LoadDialog"));
    const QString title = QString::fromStdString(save ? korvale::ListSaveDialogTitle(format_.kind)
                                                      : korvale::ListLoadDialogTitle(format_.kind));
    return ChooseFile(
        TextFileDialog(list_->window(), name, title, save ? FileDialogKind::Save : FileDialogKind::Open,
                       save ? QString::fromLatin1(korvale::ListDefaultFileName(format_.kind)) : QString()));
}
