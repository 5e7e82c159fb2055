#pragma once
// The base-point page: defeat counts of the selected species and a defeat list's totals.

#include "ui/lazy_page.h"

#include <string>

class KeptCreatures;
class PageControls;
class QKeyEvent;
class QLabel;
class QListView;
class QPushButton;
class SpeciesCatalogue;

class PlannerPage : public LazyPage {
    Q_OBJECT
  public:
    // The defeat list shows the open creature's planned defeats, which `kept` holds.
    PlannerPage(SpeciesCatalogue& catalogue, KeptCreatures& kept, QWidget* parent);

  public slots:
    // Shows how many defeats of the selected species reach base level 63;
    // with no species selected the counts keep what they show.
    void updateDefeatCounts();
    void addDefeat();
    void deleteDefeat();
    void clearDefeats();
    void sumDefeats();

  protected:
    void buildControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void defeatListKeyPressed(QKeyEvent* event);
    // A width of 0 sizes the label to its text.
    QLabel* addLabel(const PageControls& controls, const std::string& name, int x, int y, int w,
                     bool bold = false);
    QPushButton* addButton(const PageControls& controls, const char* name, int y);

    void updateSumButton();

    SpeciesCatalogue& catalogue_;
    KeptCreatures& kept_;
    QLabel* hpDefeatCountLabel_ = nullptr;
    QLabel* attackDefeatCountLabel_ = nullptr;
    QLabel* defenseDefeatCountLabel_ = nullptr;
    QLabel* specialDefeatCountLabel_ = nullptr;
    QLabel* speedDefeatCountLabel_ = nullptr;
    QLabel* hpDopedDefeatCountLabel_ = nullptr;
    QLabel* attackDopedDefeatCountLabel_ = nullptr;
    QLabel* defenseDopedDefeatCountLabel_ = nullptr;
    QLabel* specialDopedDefeatCountLabel_ = nullptr;
    QLabel* speedDopedDefeatCountLabel_ = nullptr;
    QLabel* hpKisoTotalLabel_ = nullptr;
    QLabel* attackKisoTotalLabel_ = nullptr;
    QLabel* defenseKisoTotalLabel_ = nullptr;
    QLabel* specialKisoTotalLabel_ = nullptr;
    QLabel* speedKisoTotalLabel_ = nullptr;
    QPushButton* sumDefeatsButton_ = nullptr;
    QPushButton* addDefeatButton_ = nullptr;
    QPushButton* deleteDefeatButton_ = nullptr;
    QPushButton* clearDefeatsButton_ = nullptr;
    QListView* defeatList_ = nullptr;
};
