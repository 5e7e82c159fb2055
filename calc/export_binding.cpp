#include "calc/export_binding.h"

#include "app/input/field_groups.h"
#include "app/input/field_text.h"
#include "app/main_window.h"
#include "calc/stat_table.h"
#include "catalogue/sort_names.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace {

const QString DialogName = QStringLiteral("SaveDialog");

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

QFileDialog* SaveDialogOf(TMain& main) {
    if (auto* dialog = main.findChild<QFileDialog*>(DialogName, Qt::FindDirectChildrenOnly))
        return dialog;
    auto* dialog = new SaveFileDialog(&main);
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

// Asks for the file; an empty result when the user cancels.
QString ChooseExportFile(TMain& main) {
    QFileDialog* dialog = SaveDialogOf(main);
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

class BusyCursor {
  public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

std::uint16_t ReadField(TMain& main, const char* name, const korvale::FieldGroup& group) {
    auto* edit = main.findChild<QLineEdit*>(QString::fromLatin1(name));
    return edit ? ReadFieldNumber(edit, group.bufferSize) : 0;
}

void SetLabel(TMain& main, const char* name, std::uint16_t value) {
    if (auto* label = main.findChild<QLabel*>(QString::fromLatin1(name)))
        label->setText(QString::number(value));
}

} // namespace

void ExportStatTable(TMain& main) {
    const QString path = ChooseExportFile(main);
    if (path.isEmpty())
        return;
    BusyCursor busy;

    using namespace korvale::FieldGroups;
    const std::uint16_t level = ReadField(main, "EdLevel", Level);
    korvale::EntryFive kotai;
    kotai.AT = ReadField(main, "EdAT_Kotai", Kotai);
    kotai.DF = ReadField(main, "EdDF_Kotai", Kotai);
    kotai.SP = ReadField(main, "EdSP_Kotai", Kotai);
    kotai.AG = ReadField(main, "EdAG_Kotai", Kotai);
    korvale::EntryFive kiso;
    kiso.HP = ReadField(main, "EdHP_Kiso", Kiso);
    kiso.AT = ReadField(main, "EdAT_Kiso", Kiso);
    kiso.DF = ReadField(main, "EdDF_Kiso", Kiso);
    kiso.SP = ReadField(main, "EdSP_Kiso", Kiso);
    kiso.AG = ReadField(main, "EdAG_Kiso", Kiso);
    const korvale::StatTableValues values = korvale::MakeStatTableValues(level, kotai, kiso);

    // The page shows the values the file is written with.
    SetLabel(main, "LbHP_Kotai", values.kotai.HP);
    SetLabel(main, "LbHP_Kiso", values.kisoLevel.HP);
    SetLabel(main, "LbAT_Kiso", values.kisoLevel.AT);
    SetLabel(main, "LbDF_Kiso", values.kisoLevel.DF);
    SetLabel(main, "LbSP_Kiso", values.kisoLevel.SP);
    SetLabel(main, "LbAG_Kiso", values.kisoLevel.AG);

    const int sort = main.sortIndex();
    const char* sortName = sort >= 0 && sort < korvale::SortOrderCount
                               ? korvale::SortNameTable[static_cast<std::size_t>(sort)]
                               : "";
    const korvale::SpeciesTable& table = main.speciesTable();
    const std::string bytes = korvale::WriteStatTable(values, sortName, table, table.SpeciesCount());

    // A pipe or device that takes nothing for a while fails the export; the window repaints meanwhile.
    korvale::WriteStallLimit stall;
    stall.whileWaiting = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20); };
    if (!korvale::WriteFileReplacing(QFile::encodeName(path).toStdString(), bytes, stall)) {
        QMessageBox box(
            QMessageBox::Critical, QString::fromUtf8(korvale::ErrorCaption),
            QStringLiteral("一覧リストの %1 への書きこみに失敗しました").arg(QDir::toNativeSeparators(path)),
            QMessageBox::Ok);
        box.exec();
    }
}
