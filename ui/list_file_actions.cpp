#include "ui/list_file_actions.h"

#include "core/calc/stat_table.h"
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

korvale::ListFileResult ReadFile(const QString& path, const ListFileFormat& format) {
    const korvale::ListFileBytesRead read = korvale::ReadListFileBytes(QFile::encodeName(path).toStdString());
    if (!read.ok)
        return {false, {}, 0, read.reason};
    return format.readFile(read.bytes);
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
    QString text;
    for (const QListWidgetItem* item : items)
        text += item->text() + QLatin1Char('\n');
    QGuiApplication::clipboard()->setText(text);
}

void ListFileActions::saveToFile() {
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(list_->count()));
    for (int row = 0; row < list_->count(); ++row)
        rows.push_back(ToShiftJis(list_->item(row)->text()));
    // A file the list could not read back is no use; say which row is at fault instead.
    const korvale::ListFileSave save = korvale::PrepareListFileSave(
        rows, format_.fileBytes ? format_.fileBytes : korvale::ListFileWriter(korvale::ListFileBytes),
        format_.readFile);
    if (!save.ok) {
        ShowWarning(save.errorRow > 0 ? QStringLiteral("%1の%2行目はファイルに保存できません: %3")
                                            .arg(format_.listName)
                                            .arg(save.errorRow)
                                            .arg(QString::fromStdString(save.errorReason))
                                      : QStringLiteral("%1はファイルに保存できません: %2")
                                            .arg(format_.listName, QString::fromStdString(save.errorReason)),
                    list_->window());
        return;
    }
    const QString path = chooseFile(true);
    if (path.isEmpty())
        return;
    if (!WriteChosenFile(path, save.bytes))
        ShowError(
            QStringLiteral("%1の %2 への書きこみに失敗しました").arg(format_.listName, ReadablePath(path)));
}

void ListFileActions::loadFromFile() {
    const QString path = chooseFile(false);
    if (path.isEmpty())
        return;
    const korvale::ListFileResult result = ReadFile(path, format_);
    if (!result.ok) {
        ShowWarning(QString::fromStdString(
                        korvale::ListFileErrorMessage(QFileInfo(path).fileName().toStdString(), result)),
                    list_->window());
        return;
    }
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(result.rows.size()));
    for (const std::string& row : result.rows)
        rows << FromShiftJis(row);
    bool replace = true;
    if (list_->count() > 0) {
        // Rows typed since the last save would be lost without a word.
        QMessageBox box(QMessageBox::Question, QStringLiteral("KORVALE"),
                        QStringLiteral("%1には %2 行あります。\n%3 の %4 行をどうしますか？")
                            .arg(format_.listName)
                            .arg(list_->count())
                            .arg(QFileInfo(path).fileName())
                            .arg(rows.size()),
                        QMessageBox::NoButton, list_->window());
        box.setObjectName("loadListQuestion");
        box.setTextFormat(Qt::PlainText);
        QPushButton* replaceButton =
            box.addButton(QStringLiteral("置き換える"), QMessageBox::DestructiveRole);
        QPushButton* appendButton = box.addButton(QStringLiteral("後ろに追加"), QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == appendButton)
            replace = false;
        else if (box.clickedButton() != replaceButton)
            return;
    }
    if (!result.species.empty() && format_.selectSpecies)
        format_.selectSpecies(result.species);
    if (replace)
        list_->clear();
    list_->addItems(rows);
    computeButton_->setEnabled(list_->count() > 0);
}

QString ListFileActions::chooseFile(bool save) {
    // One dialog of each kind per list, kept so that it offers the file chosen last.
    const QString name =
        list_->objectName() + (save ? QStringLiteral("SaveDialog") : QStringLiteral("LoadDialog"));
    const QString title = save ? QStringLiteral("%1を保存するファイル名を選択").arg(format_.listName)
                               : QStringLiteral("読みこむ%1のファイルを選択").arg(format_.listName);
    return ChooseFile(TextFileDialog(list_->window(), name, title,
                                     save ? FileDialogKind::Save : FileDialogKind::Open,
                                     save ? format_.defaultFileName : QString()));
}
