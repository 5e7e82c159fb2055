/*
 * Gets a path from the user and writes finished bytes to it; the two steps share no state, so the
 * caller carries the path across and must stop when it is empty.
 */
#include "ui/calc/stat_table_export.h"

#include "core/calc/stat_table.h"
#include "ui/error_box.h"
#include "ui/file_dialogs.h"
#include "ui/file_writing.h"
#include "ui/working_folder.h"

#include <QFile>

QString ChooseExportFile(QWidget* window) {
    return ChooseFile(TextFileDialog(window, QStringLiteral("exportDialog"),
                                     QStringLiteral("一覧を出力するファイル名を選択"), FileDialogKind::Save,
                                     QStringLiteral("KORVOUT.TXT")));
}

bool WriteExportFile(const QString& path, const std::string& bytes) {
    if (WriteChosenFile(path, bytes))
        return true;
    // The only message about a failed write, so callers need not add one.
    ShowError(QStringLiteral("一覧リストの %1 への書きこみに失敗しました").arg(ReadablePath(path)));
    return false;
}
