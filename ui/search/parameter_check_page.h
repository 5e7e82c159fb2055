#pragma once
// The parameter check page: which individual values fit one observation.

#include "core/rules/stat_rules.h"
#include "ui/lazy_page.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class KotaiResultView;
class FieldChecker;
class SpeciesCatalogue;

class ParameterCheckPage : public LazyPage {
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

  protected:
    void buildControls() override;

  private:
    QLabel* addLabel(const char* name, int x, int y, const char* caption);
    QLineEdit* addEdit(const char* name, int x, int y, const char* text, const char* hint);

    const SpeciesCatalogue& catalogue_;
    FieldChecker& fields_;
    QLineEdit* checkLevelEdit = nullptr;
    QCheckBox* shinyCheckBox = nullptr;
    QPushButton* startCheckButton = nullptr;
    QLineEdit* checkHpEdit = nullptr;
    QLineEdit* checkAttackEdit = nullptr;
    QLineEdit* checkDefenseEdit = nullptr;
    QLineEdit* checkSpecialAttackEdit = nullptr;
    QLineEdit* checkSpecialDefenseEdit = nullptr;
    QLineEdit* checkSpeedEdit = nullptr;
    KotaiResultView* checkResultList = nullptr;
    QProgressBar* checkProgressBar = nullptr;
};
