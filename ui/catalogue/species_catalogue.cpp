#include "ui/catalogue/species_catalogue.h"

#include <utility>

void SpeciesCatalogue::setTable(korvale::SpeciesTable table) {
    state_.setTable(std::move(table));
}

void SpeciesCatalogue::sortBy(korvale::SortOrder order) {
    state_.sortBy(order);
    emit resorted();
}

void SpeciesCatalogue::select(int row) {
    state_.select(row);
    if (state_.selectedRow() >= 0)
        emit speciesSelected();
}

bool SpeciesCatalogue::showSpecies(const std::string& displayName) {
    const int row = state_.rowOfSpecies(displayName);
    if (row < 0)
        return false;
    emit selectionRequested(row);
    // With a direct connection the list has called select() by now, so this tells whether the
    // request was carried out.
    return state_.selectedRow() == row;
}
