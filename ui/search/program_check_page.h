#pragma once
// The program check page: a list of observations and the words that fit them all.

#include "core/pages/observation_fields.h"
#include "core/planner/kiso_sum.h"
#include "core/rules/stat_rules.h"
#include "core/search/program_entry.h"
#include "ui/lazy_page.h"

#include <array>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class KotaiResultView;
class ResultListActions;
class PageControls;
class FieldChecker;
class SpeciesCatalogue;
class UpDown;

class ProgramCheckPage : public LazyPage {
    Q_OBJECT
  public:
    ProgramCheckPage(SpeciesCatalogue& catalogue, FieldChecker& fields, QWidget* parent);

    // Where the base points gained dialog's fill command takes the planner's defeat list totals from.
    void setDefeatTotals(std::function<korvale::KisoTotals()> totals) { defeatTotals_ = std::move(totals); }

  public slots:
    void addObservation();
    void deleteObservation();
    void clearObservations();
    void showObservation();
    void startProgramCheck();
    // The base points the selected observation gained by defeats, in a dialog of their own.
    void editGainedKiso();
    // Takes the selected result row into the parameter calculation page.
    void applySelectedResult();

  signals:
    // A result row was chosen (by a double click) to be taken into the parameter calculation page.
    void kotaiWordChosen(korvale::KotaiWord word);
    // The user asked for the candidates window to follow this page's result list.
    void candidatesWanted(ResultListActions* source);

  protected:
    void buildControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The entry fields in the order of an observation row.
    std::array<QLineEdit*, korvale::ObservationFieldCount> observationFields() const;
    int selectedProgramRow() const;
    // The rows of the observation list, first to last.
    std::vector<korvale::ProgramEntry> observations() const;

    // Not const: a loaded observation file selects the species it names.
    SpeciesCatalogue& catalogue_;
    FieldChecker& fields_;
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
    QListWidget* observationList_ = nullptr;
    KotaiResultView* programResultList_ = nullptr;
    QProgressBar* programProgressBar_ = nullptr;
    QAction* gainedKisoAction_ = nullptr;
    std::function<korvale::KisoTotals()> defeatTotals_;
    // Set while a row is being removed, when the list moves its current row
    // by itself; that move is no choice of the user.
    bool removingRow_ = false;
};
