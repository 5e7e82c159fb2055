#pragma once
// The parameter check page: which individual values fit one observation.

#include "rules/stat_rules.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class KotaiResultView;
class FieldChecker;
class SpeciesCatalogue;

class ParameterCheckPage : public QWidget {
    Q_OBJECT
  public:
    ParameterCheckPage(const SpeciesCatalogue& catalogue, FieldChecker& fields, QWidget* parent);

  public slots:
    void startParameterCheck();
    // Takes the selected result row into the parameter calculation page.
    void applySelectedResult();

  signals:
    // A result row was chosen (by a double click) to be taken into the parameter calculation page.
    void kotaiWordChosen(korvale::KotaiWord word);

  private:
    QLabel* addLabel(const char* name, int x, int y, const char* caption);
    QLineEdit* addEdit(const char* name, int x, int y, const char* text, const char* hint);

    const SpeciesCatalogue& catalogue_;
    QLineEdit* checkLevelEdit;
    QCheckBox* shinyCheckBox;
    QPushButton* startCheckButton;
    QLineEdit* checkHpEdit;
    QLineEdit* checkAttackEdit;
    QLineEdit* checkDefenseEdit;
    QLineEdit* checkSpecialAttackEdit;
    QLineEdit* checkSpecialDefenseEdit;
    QLineEdit* checkSpeedEdit;
    KotaiResultView* checkResultList;
    QProgressBar* checkProgressBar;
};
