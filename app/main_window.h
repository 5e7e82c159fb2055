#pragma once
// The main window: species list, sort group, base-stat graph and the four
// pages. It owns the species table; the pages reach each other through it.

#include "app/input/field_groups.h"
#include "catalogue/species_table.h"

#include <QMainWindow>

class QAbstractItemView;
class QAction;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QTabWidget;
class GraphBox;
class SumPage;
class CheckPage;
class ProgramPage;
class KisoPage;

class TMain : public QMainWindow {
    Q_OBJECT
  public:
    explicit TMain(QWidget* parent = nullptr);
    ~TMain() override;

    // False when the species data could not be loaded; the program then ends.
    bool loaded() const { return loaded_; }

    korvale::SpeciesTable& speciesTable() { return table_; }
    const korvale::SpeciesTable& speciesTable() const { return table_; }
    // The selected row of the species list, which is also the table index; -1 for none.
    int selectedSpeciesRow() const;
    const korvale::SpeciesRecord* selectedSpecies() const;
    // Index of the sort group's selected order.
    int sortIndex() const;

    // What the pages ask of each other.
    void RepaintGraph();
    void CalcParameters();
    void UpdateKisoCounts();
    void ApplyKotaiResult(QAbstractItemView* list);
    void CheckEditValue(QLineEdit* edit, const korvale::FieldGroup& group);

    QListWidget* speciesList() const { return LstKNList; }
    QButtonGroup* sortGroup() const { return ListSortTypeButtons; }
    QGroupBox* graphGroup() const;
    QTabWidget* pages() const { return PCParamarter; }
    SumPage* sumPage() const { return sumPage_; }
    CheckPage* checkPage() const { return checkPage_; }
    ProgramPage* programPage() const { return programPage_; }
    KisoPage* kisoPage() const { return kisoPage_; }

    // Fills the species list from the table, in table order, leaving no row selected.
    void RebuildSpeciesList();

  public slots:
    void ListSortTypeClick();
    void LstKNListClick();
    void PCParamarterChange(int index);
    void mnSaveClick();
    void mnExitClick();
    void Help1Click();
    void Help2Click();
    void mnVersionClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildRegions(QWidget* client);
    void buildMenu();
    int helpContextFor(QWidget* widget) const;

    korvale::SpeciesTable table_;
    bool loaded_ = false;
    int currentSortIndex_ = 0;

    QGroupBox* ListSortType = nullptr;
    QButtonGroup* ListSortTypeButtons = nullptr;
    QListWidget* LstKNList = nullptr;
    GraphBox* GBGraph = nullptr;
    QTabWidget* PCParamarter = nullptr;
    SumPage* sumPage_ = nullptr;
    CheckPage* checkPage_ = nullptr;
    ProgramPage* programPage_ = nullptr;
    KisoPage* kisoPage_ = nullptr;

    QMenu* mnFille = nullptr;
    QAction* mnSave = nullptr;
    QAction* mnExit = nullptr;
    QMenu* mnData = nullptr;
    QMenu* mnHelp = nullptr;
    QAction* Help1 = nullptr;
    QAction* Help2 = nullptr;
    QAction* mnVersion = nullptr;
};

// The help context that F1 opens for a control: set on controls as this property.
inline constexpr const char* HelpContextProperty = "helpContext";
void SetHelpContext(QWidget* widget, int context);
