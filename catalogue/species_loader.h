#pragma once

class TMain;

// Reads korvale.dat from the current directory into the window's species table
// and fills the species list in file order. On failure it tells the user and
// returns false; the program then ends.
bool LoadSpeciesTable(TMain& main);
