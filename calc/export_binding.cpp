#include "calc/export_binding.h"

#include "app/input/field_groups.h"
#include "calc/stat_table.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace {

const QString DialogName = QStringLiteral("exportDialog");

// A save dialog that, like the platform's save dialog asked not to return
// read-only files, explains and stays open when the user picks one.
class SaveFileDialog : public QFileDialog {
  public:
    explicit SaveFileDialog(QWidget* parent)
        : QFileDialog(parent, QStringLiteral("一覧を出力するファイル名を選択")) {}

    void accept() override {
        const QStringList files = selectedFiles();
        if (files.size() == 1 && korvale::IsReadOnlyFile(QFile::encodeName(files.first()).toStdString())) {
            QMessageBox::warning(
                this, windowTitle(),
                QStringLiteral("%1\nこのファイルは読み取り専用です。\n別のファイル名を指定してください。")
                    .arg(QDir::toNativeSeparators(files.first())));
            // Back to the name, ready to be typed over.
            if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                edit->setFocus(Qt::OtherFocusReason);
                edit->selectAll();
            }
            return;
        }
        QFileDialog::accept();
    }
};

QFileDialog* SaveDialogOf(QWidget* window) {
    if (auto* dialog = window->findChild<QFileDialog*>(DialogName, Qt::FindDirectChildrenOnly))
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
    dialog->setDirectory(QDir::currentPath());
    dialog->selectFile(QStringLiteral("KORVOUT.TXT"));
    return dialog;
}

} // namespace

QString ChooseExportFile(QWidget* window) {
    QFileDialog* dialog = SaveDialogOf(window);
    if (dialog->exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty())
        return {};
    const QString path = QFileInfo(files.first()).absoluteFilePath();
    // Shown again next time, as a file dialog remembers its last name.
    dialog->selectFile(path);
    return path;
}

bool WriteExportFile(const QString& path, const std::string& bytes) {
    if (korvale::WriteFileReplacing(QFile::encodeName(path).toStdString(), bytes))
        return true;
    QMessageBox box(
        QMessageBox::Critical, QString::fromUtf8(korvale::ErrorCaption),
        QStringLiteral("一覧リストの %1 への書きこみに失敗しました").arg(QDir::toNativeSeparators(path)),
        QMessageBox::Ok);
    box.exec();
    return false;
}
