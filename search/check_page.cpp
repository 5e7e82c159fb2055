#include "search/check_page.h"

#include "app/main_window.h"

CheckPage::CheckPage(TMain& main, QWidget* parent) : QWidget(parent), main_(main) {}

