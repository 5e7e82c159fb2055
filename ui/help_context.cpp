/*
 * Keeps each widget's help number in a dynamic property and finds one by walking up the parents.
 */
#include "ui/help_context.h"

#include <QVariant>
#include <QWidget>

void SetHelpContext(QWidget* widget, int context) {
    widget->setProperty(HelpContextProperty, context);
}

int HelpContextFor(const QWidget* widget, int fallback) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // An unset property converts to 0, so 0 means no context.
        const int context = w->property(HelpContextProperty).toInt();
        if (context != 0)
            return context;
    }
    return fallback;
}
