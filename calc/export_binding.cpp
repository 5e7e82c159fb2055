/*
 * Lets the user pick the export file, then writes the finished bytes to it in a separate step.
 */
#include "calc/export_binding.h"

#include "app/error_box.h"
#include "app/file_dialogs.h"
#include "app/file_writing.h"
#include "app/working_folder.h"
#include "calc/stat_table.h"

#include <QFile>

QString ChooseExportFile(QWidget* window) {
    return ChooseFile(TextFileDialog(window, QStringLiteral("exportDialog"),
                                     QStringLiteral("一覧を出力するファイル名を選択"), FileDialogKind::Save,
                                     QStringLiteral("KORVOUT.TXT")));
}

bool WriteExportFile(const QString& path, const std::string& bytes) {
    if (WriteChosenFile(path, bytes))
        return true;
    // The user is told of the failure here, with the path, so a caller need not report the false
    // result again.
    ShowError(QStringLiteral("一覧リストの %1 への書きこみに失敗しました").arg(ReadablePath(path)));
    return false;
}
