/*
 * Gives the version dialog its object name and its window title.
 */
#include "app/about/about_box.h"

TFrmVersion::TFrmVersion(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmVersion");
    setWindowTitle(QStringLiteral("バージョン情報"));
}
