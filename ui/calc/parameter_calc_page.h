#pragma once
// The parameter calculation page: level, individual values and base points in,
// HP individual value, base levels and the six parameters out.

#include "core/calc/value_preset.h"
#include "core/pages/calc_page.h"
#include "core/rules/stat_rules.h"

#include <QWidget>
#include <array>

class FieldChecker;
class QLabel;
class QLineEdit;
class QPushButton;
class PageControls;
class SpeciesCatalogue;
class UpDown;

class ParameterCalcPage : public QWidget {
    Q_OBJECT
  public:
    ParameterCalcPage(const SpeciesCatalogue& catalogue, FieldChecker& fields, QWidget* parent);

  public slots:
    // Computes the labels from the fields for the selected species (zeros without one).
    void recalculate();
    // Takes a search result's individual values into the fields and
    // recalculates; the active page stays as it is.
    void applyKotaiWord(korvale::KotaiWord word);
    // Writes a preset's values without checking them and recalculates.
    void applyPreset(korvale::ValuePreset preset);
    // Asks for a file and writes every species' parameters at the entered values into it.
    void exportStatTable();

  private:
    // The page's model holding the fields' texts as they are now.
    korvale::CalcPage model() const;
    // The fields in the model's order.
    std::array<QLineEdit*, korvale::CalcFieldCount> fields() const;
    void showFields(const korvale::CalcPage& page);

    QLineEdit* addEdit(const PageControls& controls, const char* name, int x, int y, int w);

    const SpeciesCatalogue& catalogue_;
    QLineEdit* levelEdit_;
    UpDown* levelUpDown_;
    QPushButton* exportButton_;
    QLineEdit* attackKotaiEdit_;
    QLineEdit* defenseKotaiEdit_;
    QLineEdit* specialKotaiEdit_;
    QLineEdit* speedKotaiEdit_;
    QLineEdit* hpKisoEdit_;
    QLineEdit* attackKisoEdit_;
    QLineEdit* defenseKisoEdit_;
    QLineEdit* specialKisoEdit_;
    QLineEdit* speedKisoEdit_;
    QLabel* hpKotaiLabel_;
    QLabel* hpKisoLevelLabel_;
    QLabel* attackKisoLevelLabel_;
    QLabel* defenseKisoLevelLabel_;
    QLabel* specialKisoLevelLabel_;
    QLabel* speedKisoLevelLabel_;
    QLabel* hpParameterLabel_;
    QLabel* attackParameterLabel_;
    QLabel* defenseParameterLabel_;
    QLabel* specialAttackParameterLabel_;
    QLabel* specialDefenseParameterLabel_;
    QLabel* speedParameterLabel_;
};
