#include "ui/error_box.h"

#include "core/text/field_widths.h"

namespace {
void Show(QMessageBox::Icon icon, const QString& text, QWidget* owner, const char* objectName) {
    QMessageBox box(icon, QString::fromUtf8(korvale::ErrorCaption), text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    if (objectName)
        box.setObjectName(objectName);
    box.exec();
}
} // namespace

void ShowWarning(const QString& text, QWidget* owner) {
    Show(QMessageBox::Warning, text, owner, nullptr);
}

void ShowError(const QString& text, const char* objectName, QWidget* owner) {
    Show(QMessageBox::Critical, text, owner, objectName);
}

void WarnNoSpeciesSelected(QWidget* owner) {
    ShowWarning(QStringLiteral("リストよりケルナドを選択してください"), owner);
}
