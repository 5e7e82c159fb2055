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
class ResultListActions;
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
    // The user asked for the candidates window to follow this page's result list.
    void candidatesWanted(ResultListActions* source);

  protected:
    void buildControls() override;

  private:
    QLabel* addLabel(const char* name, int x, int y, const char* caption);
    QLineEdit* addEdit(const char* name, int x, int y, const char* text, const char* hint);

    const SpeciesCatalogue& catalogue_;
    FieldChecker& fields_;
    QLineEdit* checkLevelEdit_ = nullptr;
    QCheckBox* shinyCheckBox_ = nullptr;
    QPushButton* startCheckButton_ = nullptr;
    QLineEdit* checkHpEdit_ = nullptr;
    QLineEdit* checkAttackEdit_ = nullptr;
    QLineEdit* checkDefenseEdit_ = nullptr;
    QLineEdit* checkSpecialAttackEdit_ = nullptr;
    QLineEdit* checkSpecialDefenseEdit_ = nullptr;
    QLineEdit* checkSpeedEdit_ = nullptr;
    KotaiResultView* checkResultList_ = nullptr;
    QProgressBar* checkProgressBar_ = nullptr;
};
