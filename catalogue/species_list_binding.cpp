// The species list's reactions: a new selection and a new sort order.
#include "app/main_window.h"
#include "app/sjis_text.h"
#include "catalogue/species_sort.h"

#include <QGroupBox>
#include <QListWidget>

namespace {
const QString DefaultGraphCaption = QStringLiteral("ケルナドの成長率");
}

void TMain::RebuildSpeciesList() {
    QStringList names;
    names.reserve(table_.SpeciesCount());
    for (const korvale::SpeciesRecord& r : table_.records)
        names << FromShiftJis(r.name());
    // Clearing also drops the selection, so no species is chosen until the user picks one.
    LstKNList->clear();
    LstKNList->addItems(names);
}

void TMain::ListSortTypeClick() {
    korvale::SortSpeciesTable(table_, sortIndex());
    RebuildSpeciesList();
    RepaintGraph();
    graphGroup()->setTitle(DefaultGraphCaption);
    CalcParameters();
}

void TMain::LstKNListClick() {
    const korvale::SpeciesRecord* r = selectedSpecies();
    if (!r)
        return;
    graphGroup()->setTitle(QStringLiteral("No.%1の成長率").arg(FromShiftJis(r->name())));
    RepaintGraph();
    CalcParameters();
    UpdateKisoCounts();
}
