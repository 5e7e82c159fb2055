#pragma once
// The base-point page: defeat counts of the selected species and a defeat list's totals.

#include <QWidget>

class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;
class SpeciesCatalogue;

class KisoPlannerPage : public QWidget {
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
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void defeatListKeyPressed(QKeyEvent* event);
    // A width of 0 sizes the label to its text.
    QLabel* addLabel(const QString& name, int x, int y, int w, int h, const QString& caption,
                     bool bold = false);
    QPushButton* addButton(const char* name, int y, const char* caption, const char* hint);

    const SpeciesCatalogue& catalogue_;
    QLabel* hpDefeatCountLabel;
    QLabel* attackDefeatCountLabel;
    QLabel* defenseDefeatCountLabel;
    QLabel* specialDefeatCountLabel;
    QLabel* speedDefeatCountLabel;
    QLabel* hpDopedDefeatCountLabel;
    QLabel* attackDopedDefeatCountLabel;
    QLabel* defenseDopedDefeatCountLabel;
    QLabel* specialDopedDefeatCountLabel;
    QLabel* speedDopedDefeatCountLabel;
    QLabel* hpKisoTotalLabel;
    QLabel* attackKisoTotalLabel;
    QLabel* defenseKisoTotalLabel;
    QLabel* specialKisoTotalLabel;
    QLabel* speedKisoTotalLabel;
    QPushButton* sumDefeatsButton;
    QPushButton* addDefeatButton;
    QPushButton* deleteDefeatButton;
    QPushButton* clearDefeatsButton;
    QListWidget* defeatList;
};
