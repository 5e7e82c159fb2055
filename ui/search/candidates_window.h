#pragma once
// The window 「候補の内訳」: for the rows of a result list, how many words
// remain, which values each individual value still takes, at which level
// one more observation tells them apart, and what a look at all six
// parameters at each coming level would show: a table of the next levels,
// and for a chosen level every reading with the candidates it leaves. The
// defeats before that look can be counted in from the defeat list. One per
// main window, beside it and not modal; it follows the list it was last
// opened from, so a new check there shows at once. The main window makes it
// on first use.

#include "core/pages/candidates_page.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class HelpDesk;
class KeptCreatures;
class QCheckBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QTableView;
class QTableWidget;
class ReadingsModel;
class ResultListActions;
class SpeciesCatalogue;

class CandidatesWindow : public QWidget {
    Q_OBJECT
  public:
    // `kept` holds the base-point planner's list, whose defeats the player may
    // count in before the next observation.
    CandidatesWindow(HelpDesk& helpDesk, QWidget* mainWindow, const SpeciesCatalogue& catalogue,
                     KeptCreatures& kept);

    // Shows the candidates of `source`'s list from now on, and brings the window up.
    void follow(ResultListActions* source);
    const ResultListActions* source() const { return source_; }

  private:
    void refresh();
    void showEmpty(const QString& countText);
    void fitContents();
    void placeBesideMainWindow();
    void showPlan();
    void fitLevelTable();
    void showEvent(QShowEvent* event) override;
    // The readings at `level` of the candidates shown, with what each leaves.
    void showReadings(std::uint16_t level);
    // The defeats listed in the planner, shown with what they add.
    korvale::DefeatsBeforeLook listedDefeats();
    void defeatsChanged();

    HelpDesk& help_;
    QPointer<ResultListActions> source_;
    QMetaObject::Connection following_;
    bool placed_ = false;

    QLabel* sourceLabel_;
    QLabel* countLabel_;
    // What would make the result wrong unsaid: defeats no observation counts.
    QLabel* cautionLabel_;
    QGroupBox* remainingBox_;
    std::array<QLabel*, 5> remainingLabels_{};
    QGroupBox* splitBox_;
    QLabel* assumptionLabel_;
    std::array<QLabel*, 5> splitLabels_{};
    QLabel* causesLabel_;
    QGroupBox* planBox_;
    QLabel* planLabel_;
    // Reading every level on the way, beside the one look.
    QLabel* everyLevelLabel_;
    QTableWidget* levelTable_;
    QLabel* readingsLabel_;
    // Any level from the next to 100, beside the table's.
    QSpinBox* readingsLevelSpin_;
    ReadingsModel* readingsModel_;
    QTableView* readingsTable_;
    QLabel* meaningLabel_;
    QCheckBox* defeatsCheck_;
    QLabel* defeatsLabel_;
    QLabel* defeatsWarning_;
    const SpeciesCatalogue& catalogue_;
    KeptCreatures& kept_;

    // What the window shows, kept for a level chosen in the table.
    std::optional<korvale::CandidatesPage> page_;
};
