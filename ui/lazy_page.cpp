#include "ui/lazy_page.h"

#include "ui/accessible_names.h"

void LazyPage::ensureBuilt() {
    if (built_)
        return;
    built_ = true;
    buildControls();
    NameControlsForAssistiveTechnology(this);
}

void LazyPage::setVisible(bool visible) {
    // Before the page shows: controls created on a page already shown would stay hidden.
    if (visible)
        ensureBuilt();
    QWidget::setVisible(visible);
}
