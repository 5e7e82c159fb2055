#include "ui/catalogue/species_catalogue.h"

#include "core/catalogue/species_sort.h"

#include <utility>

void SpeciesCatalogue::setTable(korvale::SpeciesTable table) {
    table_ = std::move(table);
    selectedRow_ = -1;
}

void SpeciesCatalogue::sortBy(int order) {
    sortOrder_ = order;
    korvale::SortSpeciesTable(table_, order);
    selectedRow_ = -1;
    emit resorted();
}

const korvale::SpeciesRecord* SpeciesCatalogue::selectedSpecies() const {
    if (selectedRow_ < 0 || selectedRow_ >= table_.SpeciesCount())
        return nullptr;
    return &table_.records[static_cast<std::size_t>(selectedRow_)];
}

void SpeciesCatalogue::select(int row) {
    selectedRow_ = row >= 0 && row < table_.SpeciesCount() ? row : -1;
    if (selectedRow_ >= 0)
        emit speciesSelected();
}

bool SpeciesCatalogue::showSpecies(const std::string& displayName) {
    for (std::size_t i = 0; i < table_.records.size(); ++i)
        if (table_.records[i].name() == displayName) {
            emit selectionRequested(static_cast<int>(i));
            return selectedRow_ == static_cast<int>(i);
        }
    return false;
}
