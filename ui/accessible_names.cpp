#include "ui/accessible_names.h"

#include "core/pages/controls.h"

#include <QHash>
#include <QLabel>
#include <QWidget>

void NameForAssistiveTechnology(QWidget* widget, const korvale::Control& row) {
    // Captions of buttons, check boxes and group boxes name them already.
    if (!*row.accessibleName)
        return;
    const QString name = QString::fromUtf8(row.accessibleName);
    // A fixed name would hide every result behind its heading.
    if (qobject_cast<QLabel*>(widget))
        widget->setAccessibleDescription(name);
    else
        widget->setAccessibleName(name);
}

void NameControlsForAssistiveTechnology(QWidget* root) {
    // One walk over the widgets, each looked up by its object name.
    static const QHash<QString, const korvale::Control*> rows = [] {
        QHash<QString, const korvale::Control*> byName;
        for (int s = 0; s < korvale::SurfaceCount; ++s)
            for (const korvale::Control& row : korvale::SurfaceControls(static_cast<korvale::Surface>(s)))
                byName.insert(QString::fromLatin1(row.name), &row);
        return byName;
    }();
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        const auto row = rows.constFind(widget->objectName());
        if (row != rows.cend())
            NameForAssistiveTechnology(widget, **row);
    }
}
