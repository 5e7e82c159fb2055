#include "ui/error_box.h"

#include "core/pages/page_state.h"

#include "core/pages/dialog_texts.h"
#include "ui/window_activation.h"

#include <QLabel>

namespace {
void Show(QMessageBox::Icon icon, const QString& text, QWidget* owner, const char* objectName,
          const QString& detail = QString()) {
    QMessageBox box(icon, QString::fromUtf8(korvale::ErrorCaption), text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    if (!detail.isEmpty()) {
        // Must come before the label is looked up: QMessageBox makes its informative label only
        // when it is given such a text.
        box.setInformativeText(detail);
        // Plain like the text (a folder's name may hold < or &), one path a line, unbroken.
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(false);
        }
    }
    if (objectName)
        box.setObjectName(objectName);
    box.exec();
    if (owner)
        ReactivateWindow(owner->window());
}
} // namespace

void ShowWarning(const QString& text, QWidget* owner) {
    Show(QMessageBox::Warning, text, owner, nullptr);
}

void ShowError(const QString& text, const char* objectName, QWidget* owner, const QString& detail) {
    Show(QMessageBox::Critical, text, owner, objectName, detail);
}

void WarnNoSpeciesSelected(QWidget* owner) {
    ShowWarning(QString::fromUtf8(korvale::NoSpeciesSelectedMessage), owner);
}
