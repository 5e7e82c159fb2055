/*
 * Gives a list widget a context menu that copies its rows, saves them to a text file and loads
 * them back. Saving encodes the rows as Shift-JIS and passes the bytes through the format's own
 * reader before a path is asked for. Loading reads and parses the whole file before the list is
 * touched, so a refused file leaves the old rows in place. Both directions use dialogs created on
 * first use and then kept under the list's window.
 */
#include "app/list_file_actions.h"

#include "app/input/field_groups.h"
#include "app/sjis_text.h"
#include "calc/stat_table.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

namespace {

// Like the export's dialog: explains and stays open when the chosen file is read-only.
class ListSaveDialog : public QFileDialog {
  public:
    ListSaveDialog(QWidget* parent, const QString& title) : QFileDialog(parent, title) {}

    // Returning without calling the base class is what keeps the dialog open.
    void accept() override {
        const QStringList files = selectedFiles();
        if (files.size() == 1 && korvale::IsReadOnlyFile(QFile::encodeName(files.first()).toStdString())) {
            QMessageBox::warning(
                this, windowTitle(),
                QStringLiteral("%1\nこのファイルは読み取り専用です。\n別のファイル名を指定してください。")
                    .arg(QDir::toNativeSeparators(files.first())));
            // This is the object name Qt's own, non-native dialog gives its file name box. If it
            // is not found, only the focus and selection are left out.
            if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                edit->setFocus(Qt::OtherFocusReason);
                edit->selectAll();
            }
            return;
        }
        QFileDialog::accept();
    }
};

korvale::ListFileResult ReadFile(const QString& path, const ListFileFormat& format) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, {}, 0, "ファイルを開けません"};
    // One byte more than the reader takes, so that it sees a file that is too large.
    const QByteArray bytes = file.read(static_cast<qint64>(korvale::ListFileMaxBytes) + 1);
    // A failed read returns a short or empty array, so the error has to be asked for separately;
    // otherwise part of a file could pass as the whole.
    if (file.error() != QFileDevice::NoError)
        return {false, {}, 0, "ファイルを読めません"};
    return format.readFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace

// The list is the parent, so this object is deleted with it. The button is held by plain pointer
// and must still exist whenever a file is loaded.
ListFileActions::ListFileActions(QListWidget* list, QPushButton* computeButton, ListFileFormat format)
    : QObject(list), list_(list), computeButton_(computeButton), format_(std::move(format)) {
    auto add = [this](const char* name, const QString& caption, void (ListFileActions::*slot)()) {
        auto* action = new QAction(caption, list_);
        // The list needs its object name before this runs, as action and dialog names are built
        // from it: a list named "A" gets "ACopyAction".
        action->setObjectName(list_->objectName() + QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        list_->addAction(action);
        return action;
    };
    QAction* copy = add("CopyAction", QStringLiteral("コピー"), &ListFileActions::copyRows);
    copy->setShortcut(QKeySequence::Copy);
    // Limits the shortcut to when the list or a child of it has the focus, so that several lists
    // in one window do not compete for the same key.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    copy->setShortcutVisibleInContextMenu(true);
    auto* separator = new QAction(list_);
    separator->setSeparator(true);
    list_->addAction(separator);
    add("SaveAction", QStringLiteral("ファイルに保存…"), &ListFileActions::saveToFile);
    add("LoadAction", QStringLiteral("ファイルから読み込み…"), &ListFileActions::loadFromFile);
    // Qt builds the menu from the list's actions in the order they were added, the separator
    // included.
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void ListFileActions::copyRows() {
    QList<QListWidgetItem*> items = list_->selectedItems();
    // With nothing selected the whole list is copied; an empty list leaves the clipboard as it
    // was.
    if (items.isEmpty())
        for (int row = 0; row < list_->count(); ++row)
            items << list_->item(row);
    if (items.isEmpty())
        return;
    // selectedItems() promises no row order: with row 5 picked before row 2, row 2 must still come
    // first.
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
    const std::string bytes = korvale::ListFileBytes(rows);
    // A file the list could not read back is no use; say which row is at fault instead.
    const korvale::ListFileResult check = format_.readFile(bytes);
    // An errorLine of 0 is a refusal not tied to one row, so the message then leaves the row
    // number out.
    if (!check.ok) {
        tell(QMessageBox::Warning,
             check.errorLine > 0 ? QStringLiteral("%1の%2行目はファイルに保存できません: %3")
                                       .arg(format_.listName)
                                       .arg(check.errorLine)
                                       .arg(QString::fromStdString(check.errorReason))
                                 : QStringLiteral("%1はファイルに保存できません: %2")
                                       .arg(format_.listName, QString::fromStdString(check.errorReason)));
        return;
    }
    const QString path = chooseFile(true);
    if (path.isEmpty())
        return;
    // These are the same bytes that passed the check above, not a second encoding of the rows.
    if (!korvale::WriteFileReplacing(QFile::encodeName(path).toStdString(), bytes))
        tell(QMessageBox::Critical, QStringLiteral("%1の %2 への書きこみに失敗しました")
                                        .arg(format_.listName, QDir::toNativeSeparators(path)));
}

void ListFileActions::loadFromFile() {
    const QString path = chooseFile(false);
    if (path.isEmpty())
        return;
    const korvale::ListFileResult result = ReadFile(path, format_);
    if (!result.ok) {
        tell(QMessageBox::Warning, QString::fromStdString(korvale::ListFileErrorMessage(
                                       QFileInfo(path).fileName().toStdString(), result)));
        return;
    }
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(result.rows.size()));
    for (const std::string& row : result.rows)
        rows << FromShiftJis(row);
    list_->clear();
    list_->addItems(rows);
    // A file can be accepted and still hold no rows, which turns the button off.
    computeButton_->setEnabled(list_->count() > 0);
}

// The name is the key for finding the dialog again, so two lists in one window need different
// object names or they would share a dialog and its title.
QFileDialog* ListFileActions::dialog(bool save) {
    // One dialog of each kind per list, kept so that it offers the name chosen last.
    const QString name =
        list_->objectName() + (save ? QStringLiteral("SaveDialog") : QStringLiteral("LoadDialog"));
    QWidget* window = list_->window();
    if (auto* found = window->findChild<QFileDialog*>(name, Qt::FindDirectChildrenOnly))
        return found;
    QFileDialog* dialog =
        save
            ? new ListSaveDialog(window, QStringLiteral("%1を保存するファイル名を選択").arg(format_.listName))
            : new QFileDialog(window, QStringLiteral("読みこむ%1のファイルを選択").arg(format_.listName));
    dialog->setObjectName(name);
    // A dialog of our own, as the export's, the same everywhere and driven by tests.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setNameFilter(QStringLiteral("テキストファイル(*.TXT)"));
    // Without this flag the name filter ignores case, so "*.TXT" also shows files ending in
    // ".txt".
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    // Added when the typed name has no suffix: "rows" becomes "rows.TXT".
    dialog->setDefaultSuffix(QStringLiteral("TXT"));
    dialog->setDirectory(QDir::currentPath());
    // Runs only at creation, so the default name does not replace a later choice.
    if (save)
        dialog->selectFile(format_.defaultFileName);
    return dialog;
}

// Returns an absolute path, or an empty string when the dialog is cancelled.
QString ListFileActions::chooseFile(bool save) {
    QFileDialog* chooser = dialog(save);
    if (chooser->exec() != QDialog::Accepted)
        return {};
    const QStringList files = chooser->selectedFiles();
    if (files.isEmpty())
        return {};
    const QString path = QFileInfo(files.first()).absoluteFilePath();
    // Puts the choice back into the kept dialog, ready for its next opening.
    chooser->selectFile(path);
    return path;
}

void ListFileActions::tell(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QString::fromUtf8(korvale::ErrorCaption), text, QMessageBox::Ok, list_->window());
    // The text can contain a file name; as plain text, characters such as "<" are shown as they
    // are and not read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
