#pragma once
// The program check page: a list of observations and the words that fit them all.

#include "core/catalogue/species_table.h"
#include "core/pages/observation_fields.h"
#include "core/pages/planner_page.h"
#include "core/rules/stat_rules.h"
#include "core/search/observation.h"
#include "ui/lazy_page.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;
class KotaiResultView;
class ResultListActions;
class PageControls;
class FieldChecker;
class KeptCreatures;
class SpeciesCatalogue;
class UpDown;

class ProgramCheckPage : public LazyPage {
    Q_OBJECT
  public:
    // The observation list is the open creature's, which `kept` holds.
    ProgramCheckPage(SpeciesCatalogue& catalogue, FieldChecker& fields, KeptCreatures& kept, QWidget* parent);

    // Where the base points gained dialog's fill command takes the planner's defeat list totals from.
    void setDefeatTotals(std::function<korvale::DefeatListSum()> totals) {
        defeatTotals_ = std::move(totals);
    }

  public slots:
    void addObservation();
    void deleteObservation();
    void clearObservations();
    void showObservation();
    void startProgramCheck();
    // The base points the selected observation gained by defeats, in a dialog of their own.
    void editGainedKiso();
    // The player's creatures, in a window of their own.
    void showRoster();
    // Takes the selected result row into the parameter calculation page.
    void applySelectedResult();

  signals:
    // A result row was chosen (by a double click) to be taken into the parameter calculation page.
    void kotaiWordChosen(korvale::KotaiWord word);
    // The user asked for the candidates window to follow this page's result list.
    void candidatesWanted(ResultListActions* source);
    // The user asked for the window of the player's creatures.
    void rosterWanted();

  protected:
    void buildControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The entry fields in the order of an observation row.
    std::array<QLineEdit*, korvale::ObservationFieldCount> observationFields() const;
    int selectedProgramRow() const;
    // The rows of the observation list, first to last.
    std::vector<korvale::Observation> observations() const;
    void updateStartButton();

    // Not const: a loaded observation file selects the species it names.
    SpeciesCatalogue& catalogue_;
    FieldChecker& fields_;
    KeptCreatures& kept_;
    QLineEdit* observationLevelEdit_ = nullptr;
    std::array<QLineEdit*, 6> parameterEdits_{}; // ＨＰ first
    QLineEdit* hpDopingEdit_ = nullptr;
    QLineEdit* attackDopingEdit_ = nullptr;
    QLineEdit* defenseDopingEdit_ = nullptr;
    QLineEdit* specialDopingEdit_ = nullptr;
    QLineEdit* speedDopingEdit_ = nullptr;
    QPushButton* addObservationButton_ = nullptr;
    QPushButton* deleteObservationButton_ = nullptr;
    QPushButton* clearObservationsButton_ = nullptr;
    QPushButton* startProgramCheckButton_ = nullptr;
    QListView* observationList_ = nullptr;
    KotaiResultView* programResultList_ = nullptr;
    QProgressBar* programProgressBar_ = nullptr;
    std::function<korvale::DefeatListSum()> defeatTotals_;
    // The species the last check ran for, which its rows are explained by.
    std::optional<korvale::SpeciesRecord> checkedSpecies_;
};
