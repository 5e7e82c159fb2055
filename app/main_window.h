#pragma once
// The main window: the sort group and species list on the left, the
// base-stat graph above the four pages, and the menus. It builds the parts
// and wires them; each part gets only what it needs passed in:
//
//   SpeciesCatalogue  the species table, its sort order and the selected species;
//                     every page and the graph read it, the species list panel writes it
//   FieldChecker      the check of every numeric field, owned by this window
//   pages             emit what they ask of each other (a result word for the
//                     calculation page); this window connects them
//
// A new selection runs, in order: the graph caption, the graph, the
// calculation page, the defeat counts. A re-sort rebuilds the list (no species
// selected), empties the graph, restores the caption and recalculates.
//
// The first paint shows the calculation page; the other pages' controls are
// built right after it (or earlier, when a page is shown or asked first).

#include <QMainWindow>
#include <QString>

class QAction;
class QButtonGroup;
class QListWidget;
class QMenu;
class QTabWidget;
class ResultListActions;
class BaseStatGraph;
class CandidatesWindow;
class FieldChecker;
class HelpDesk;
class KeptCreatures;
class PlannerPage;
class RosterWindow;
class ParameterCalcPage;
class ParameterCheckPage;
class ProgramCheckPage;
class SpeciesCatalogue;
class SpeciesListPanel;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // `storePath`: where the player's creatures are kept; empty keeps them only
    // while the window lives.
    explicit MainWindow(const QString& storePath = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // False when the species data could not be loaded; the program then ends.
    bool loaded() const { return loaded_; }

    // True once every page has its controls: shortly after the first paint.
    bool pageControlsBuilt() const;

    SpeciesCatalogue& catalogue() const { return *catalogue_; }
    QListWidget* speciesList() const;
    QButtonGroup* sortButtons() const;
    BaseStatGraph* graph() const { return graph_; }
    QTabWidget* pageTabs() const { return pageTabs_; }
    ParameterCalcPage* calcPage() const { return calcPage_; }
    ParameterCheckPage* checkPage() const { return checkPage_; }
    ProgramCheckPage* programCheckPage() const { return programCheckPage_; }
    PlannerPage* plannerPage() const { return plannerPage_; }
    HelpDesk* helpDesk() const { return helpDesk_; }
    KeptCreatures& kept() const { return *kept_; }

  public slots:
    void enableMenusForPage(int index);
    void quit();
    void showHelpContents();
    void showHelpSearch();
    void showAboutBox();
    void showRoster();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildRegions(QWidget* client);
    void buildHiddenPages();
    void buildMenu();
    void showSelectedSpecies();
    void showResortedList();
    void showCandidates(ResultListActions* source);
    void showOpenCreaturesSpecies();

    SpeciesCatalogue* catalogue_;
    FieldChecker* fieldChecker_;
    HelpDesk* helpDesk_;
    KeptCreatures* kept_;
    QString storePath_;
    bool loaded_ = false;

    SpeciesListPanel* speciesPanel_ = nullptr;
    BaseStatGraph* graph_ = nullptr;
    QTabWidget* pageTabs_ = nullptr;
    ParameterCalcPage* calcPage_ = nullptr;
    ParameterCheckPage* checkPage_ = nullptr;
    ProgramCheckPage* programCheckPage_ = nullptr;
    PlannerPage* plannerPage_ = nullptr;
    CandidatesWindow* candidatesWindow_ = nullptr; // made on first use
    RosterWindow* rosterWindow_ = nullptr;         // made on first use
    bool hiddenPagesQueued_ = false;

    QMenu* fileMenu_ = nullptr;
    QAction* exportAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QMenu* valueMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* helpContentsAction_ = nullptr;
    QAction* helpSearchAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
};
