#pragma once
// The parameter check page: which individual values fit one observation.

#include "core/pages/observation_fields.h"
#include "core/rules/stat_rules.h"
#include "ui/lazy_page.h"

#include <array>
#include <string>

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
    // The observation in the fields becomes a creature the player keeps.
    void keepAsCreature();

  signals:
    // A result row was chosen (by a double click) to be taken into the parameter calculation page.
    void kotaiWordChosen(korvale::KotaiWord word);
    // The user asked for the candidates window to follow this page's result list.
    void candidatesWanted(ResultListActions* source);
    // The observation in the fields, as the first row of a new creature to keep.
    void creatureWanted(const std::string& row);

  protected:
    void buildControls() override;

  private:
    // The fields' texts as the core reads them: the level, then ＨＰ to すばやさ.
    korvale::CheckTexts fieldTexts() const;

    const SpeciesCatalogue& catalogue_;
    FieldChecker& fields_;
    QLineEdit* checkLevelEdit_ = nullptr;
    QCheckBox* shinyCheckBox_ = nullptr;
    QPushButton* startCheckButton_ = nullptr;
    std::array<QLineEdit*, 6> parameterEdits_{}; // ＨＰ first
    KotaiResultView* checkResultList_ = nullptr;
    QProgressBar* checkProgressBar_ = nullptr;
};
