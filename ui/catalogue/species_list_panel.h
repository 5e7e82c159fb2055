#pragma once
// The left side of the main window: the sort group over the species list.
// Choosing an order sorts the catalogue and rebuilds the list; selecting a
// row selects that species in the catalogue.

#include <QObject>

class QButtonGroup;
class QGroupBox;
class QListWidget;
class QWidget;
class SpeciesCatalogue;

class SpeciesListPanel : public QObject {
    Q_OBJECT
  public:
    // Places the sort group and the list at their fixed places in `client`.
    SpeciesListPanel(SpeciesCatalogue& catalogue, QWidget* client);

    QGroupBox* sortGroup() const { return sortGroup_; }
    QButtonGroup* sortButtons() const { return sortButtons_; }
    QListWidget* speciesList() const { return speciesList_; }

    // Fills the list from the table, in table order, leaving no row selected.
    void rebuildSpeciesList();

  private:
    void selectionMoved();

    SpeciesCatalogue& catalogue_;
    QGroupBox* sortGroup_;
    QButtonGroup* sortButtons_;
    QListWidget* speciesList_;
};
