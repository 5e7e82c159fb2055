// The species list's reactions: a new selection and a new sort order.
#include "app/main_window.h"
#include "app/sjis_text.h"

#include <QGroupBox>
#include <QListWidget>

void TMain::RebuildSpeciesList() {
    QStringList names;
    names.reserve(table_.SpeciesCount());
    for (const korvale::SpeciesRecord& r : table_.records)
        names << FromShiftJis(r.name());
    LstKNList->clear();
    LstKNList->addItems(names);
}

void TMain::ListSortTypeClick() {
    RebuildSpeciesList();
    RepaintGraph();
    graphGroup()->setTitle(QStringLiteral("ケルナドの成長率"));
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
