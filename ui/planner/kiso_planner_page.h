#pragma once
// The base-point page: defeat counts of the selected species and a defeat list's totals.

#include "ui/lazy_page.h"

class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;
class SpeciesCatalogue;

class KisoPlannerPage : public LazyPage {
    Q_OBJECT
  public:
    KisoPlannerPage(const SpeciesCatalogue& catalogue, QWidget* parent);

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
    QLabel* addLabel(const QString& name, int x, int y, int w, int h, const QString& caption,
                     bool bold = false);
    QPushButton* addButton(const char* name, int y, const char* caption, const char* hint);

    const SpeciesCatalogue& catalogue_;
    QLabel* hpDefeatCountLabel = nullptr;
    QLabel* attackDefeatCountLabel = nullptr;
    QLabel* defenseDefeatCountLabel = nullptr;
    QLabel* specialDefeatCountLabel = nullptr;
    QLabel* speedDefeatCountLabel = nullptr;
    QLabel* hpDopedDefeatCountLabel = nullptr;
    QLabel* attackDopedDefeatCountLabel = nullptr;
    QLabel* defenseDopedDefeatCountLabel = nullptr;
    QLabel* specialDopedDefeatCountLabel = nullptr;
    QLabel* speedDopedDefeatCountLabel = nullptr;
    QLabel* hpKisoTotalLabel = nullptr;
    QLabel* attackKisoTotalLabel = nullptr;
    QLabel* defenseKisoTotalLabel = nullptr;
    QLabel* specialKisoTotalLabel = nullptr;
    QLabel* speedKisoTotalLabel = nullptr;
    QPushButton* sumDefeatsButton = nullptr;
    QPushButton* addDefeatButton = nullptr;
    QPushButton* deleteDefeatButton = nullptr;
    QPushButton* clearDefeatsButton = nullptr;
    QListWidget* defeatList = nullptr;
};
