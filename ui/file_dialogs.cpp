#include "ui/file_dialogs.h"

#include "core/files/safe_replace.h"
#include "ui/window_activation.h"
#include "ui/working_folder.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>

namespace {

// Qt's file list writes sizes and dates in the environment's language ("514
// bytes", "16 Dec"); the window speaks Japanese whatever the machine's, so
// those two columns are written again in Qt's Japanese formats.
class JapaneseFileColumns : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        constexpr int SizeColumn = 1;
        constexpr int DateColumn = 3;
        auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files ||
            (index.column() != SizeColumn && index.column() != DateColumn))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == SizeColumn) // a folder has no size of its own
            return files->isDir(source) ? QString() : japanese_.formattedDataSize(files->size(source));
        return japanese_.toString(files->lastModified(source), QLocale::ShortFormat);
    }

  private:
    QLocale japanese_{QLocale::Japanese, QLocale::Japan};
};

class TextFileDialogImpl : public QFileDialog {
  public:
    TextFileDialogImpl(QWidget* parent, const QString& title, FileDialogKind kind, const QString& defaultName)
        : QFileDialog(parent, title), kind_(kind), defaultName_(defaultName) {}

    void accept() override {
        // Like the platform's save dialog asked not to return read-only files.
        const QStringList files = selectedFiles();
        if (kind_ == FileDialogKind::Save && files.size() == 1 &&
            korvale::IsReadOnlyFile(QFile::encodeName(files.first()).toStdString())) {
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

    void done(int result) override {
        // The name field's completion list closes with the dialog. Its model
        // reads a folder typed into the name in the background and opens the
        // list once the folder is read, even after the dialog has gone: it
        // would stay over the main window and take the next click.
        for (QCompleter* completer : findChildren<QCompleter*>()) {
            completer->popup()->hide();
            // Without a field the completion is not restarted; the field
            // takes it back when it has the focus again.
            completer->setWidget(nullptr);
        }
        QFileDialog::done(result);
    }

    void offerLastChoice() {
        if (lastChoice_.isEmpty()) {
            setDirectory(kind_ == FileDialogKind::Save ? SaveFolder() : WorkingFolder());
            selectFile(defaultName_);
        } else {
            const QFileInfo last(lastChoice_);
            setDirectory(last.path());
            selectFile(kind_ == FileDialogKind::Save ? last.fileName() : QString());
        }
    }
    void remember(const QString& path) { lastChoice_ = path; }

  private:
    FileDialogKind kind_;
    QString defaultName_;
    QString lastChoice_;
};

} // namespace

QFileDialog* TextFileDialog(QWidget* window, const QString& name, const QString& title, FileDialogKind kind,
                            const QString& defaultName) {
    if (auto* dialog = window->findChild<QFileDialog*>(name, Qt::FindDirectChildrenOnly))
        return dialog;
    auto* dialog = new TextFileDialogImpl(window, title, kind, defaultName);
    dialog->setObjectName(name);
    // A dialog of our own, so that it behaves the same everywhere and can be driven by tests.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setProxyModel(new JapaneseFileColumns(dialog));
    const bool save = kind == FileDialogKind::Save;
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setNameFilter(QStringLiteral("テキストファイル(*.TXT)"));
    // The pattern matches regardless of case, so that list.txt is offered as well as LIST.TXT.
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    dialog->setDefaultSuffix(QStringLiteral("TXT"));
    return dialog;
}

QString ChooseFile(QFileDialog* dialog) {
    auto* ours = dynamic_cast<TextFileDialogImpl*>(dialog);
    if (ours)
        ours->offerLastChoice();
    const int answer = dialog->exec();
    ReactivateWindow(dialog->parentWidget());
    if (answer != QDialog::Accepted)
        return {};
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty())
        return {};
    // The dialog's own path: through the link to a current folder whose name
    // is not UTF-8, it still names the right file.
    const QString path = QFileInfo(files.first()).absoluteFilePath();
    if (ours)
        ours->remember(path);
    return path;
}
