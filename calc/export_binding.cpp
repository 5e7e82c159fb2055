#include "calc/export_binding.h"

#include "app/main_window.h"

void ExportStatTable(TMain&) {}
