#include "search/program_page.h"

#include "app/main_window.h"

ProgramPage::ProgramPage(TMain& main, QWidget* parent) : QWidget(parent), main_(main) {}

