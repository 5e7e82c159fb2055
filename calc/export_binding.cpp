#include "calc/export_binding.h"

#include "app/error_box.h"
#include "app/working_folder.h"
#include "calc/stat_table.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace {

const QString DialogName = QStringLiteral("exportDialog");
const QString DefaultFileName = QStringLiteral("KORVOUT.TXT");

// A save dialog that, like the platform's save dialog asked not to return
// read-only files, explains and stays open when the user picks one. It
// offers the last name the user accepted, never one typed and cancelled.
class SaveFileDialog : public QFileDialog {
  public:
    explicit SaveFileDialog(QWidget* parent)
        : QFileDialog(parent, QStringLiteral("一覧を出力するファイル名を選択")) {}

    void accept() override {
        const QStringList files = selectedFiles();
        if (files.size() == 1 && korvale::IsReadOnlyFile(QFile::encodeName(files.first()).toStdString())) {
            QMessageBox box(
                QMessageBox::Warning, windowTitle(),
                QStringLiteral("%1\nこのファイルは読み取り専用です。\n別のファイル名を指定してください。")
                    .arg(ReadablePath(files.first())),
                QMessageBox::Ok, this);
            box.setTextFormat(Qt::PlainText);
            box.exec();
            // Back to the name, ready to be typed over.
            if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                edit->setFocus(Qt::OtherFocusReason);
                edit->selectAll();
            }
            return;
        }
        QFileDialog::accept();
    }

    // Shows the folder and the name to offer: the last accepted file, or
    // KORVOUT.TXT in the current folder.
    void offerLastChoice() {
        if (lastChoice_.isEmpty()) {
            setDirectory(WorkingFolder());
            selectFile(DefaultFileName);
        } else {
            const QFileInfo last(lastChoice_);
            setDirectory(last.path());
            selectFile(last.fileName());
        }
    }
    void remember(const QString& path) { lastChoice_ = path; }

  private:
    QString lastChoice_;
};

SaveFileDialog* SaveDialogOf(QWidget* window) {
    if (auto* dialog = window->findChild<SaveFileDialog*>(DialogName, Qt::FindDirectChildrenOnly))
        return dialog;
    auto* dialog = new SaveFileDialog(window);
    dialog->setObjectName(DialogName);
    // A dialog of our own, so that it behaves the same everywhere and can be driven by tests.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setNameFilter(QStringLiteral("テキストファイル(*.TXT)"));
    // The pattern matches regardless of case, so that list.txt is offered as well as LIST.TXT.
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    dialog->setDefaultSuffix(QStringLiteral("TXT"));
    return dialog;
}

} // namespace

QString ChooseExportFile(QWidget* window) {
    SaveFileDialog* dialog = SaveDialogOf(window);
    dialog->offerLastChoice();
    if (dialog->exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty())
        return {};
    // The dialog's own path: through the link to a current folder whose name
    // is not UTF-8, it still names the right file.
    const QString path = QDir::cleanPath(files.first());
    dialog->remember(path);
    return path;
}

bool WriteExportFile(const QString& path, const std::string& bytes) {
    if (korvale::WriteFileReplacing(QFile::encodeName(path).toStdString(), bytes))
        return true;
    ShowError(QStringLiteral("一覧リストの %1 への書きこみに失敗しました").arg(ReadablePath(path)));
    return false;
}
