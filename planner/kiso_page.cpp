#include "planner/kiso_page.h"

#include "app/main_window.h"

KisoPage::KisoPage(TMain& main, QWidget* parent) : QWidget(parent), main_(main) {}

void KisoPage::UpdateKisoCounts() {}
