#include "ui/control_rows.h"

#include "core/pages/controls.h"
#include "ui/accessible_names.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

QString RowText(std::string_view name) {
    return QString::fromUtf8(korvale::ControlNamed(name).text);
}

const korvale::Control& TakeRow(QWidget* widget, std::string_view name) {
    const korvale::Control& row = korvale::ControlNamed(name);
    widget->setObjectName(QString::fromLatin1(row.name));
    const QString text = QString::fromUtf8(row.text);
    if (row.kind == korvale::ControlKind::Title) {
        widget->setWindowTitle(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        field->setText(text);
        // 0: the field takes any length, and its group reads what it reads.
        if (row.maxLength > 0)
            field->setMaxLength(row.maxLength);
    }
    if (*row.hint)
        widget->setToolTip(QString::fromUtf8(row.hint));
    NameForAssistiveTechnology(widget, row);
    return row;
}
