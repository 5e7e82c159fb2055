#pragma once

class SpeciesCatalogue;

// Reads korvale.dat from the current directory into the catalogue's table, in
// file order. On failure it tells the user and returns false; the program then ends.
bool LoadSpeciesTable(SpeciesCatalogue& catalogue);
