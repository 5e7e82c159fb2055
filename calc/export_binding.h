#pragma once

class TMain;

// The stat table export behind the "&Save" button and the file menu item.
void ExportStatTable(TMain& main);
