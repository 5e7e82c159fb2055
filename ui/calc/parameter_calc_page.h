#pragma once
// The parameter calculation page: level, individual values and base points in,
// HP individual value, base levels and the six parameters out.

#include "core/calc/value_preset.h"
#include "core/pages/calc_page.h"
#include "core/rules/stat_rules.h"

#include <QWidget>
#include <string_view>
#include <vector>

class FieldChecker;
class QLabel;
class QLineEdit;
class QPushButton;
class PageControls;
class SpeciesCatalogue;
class QRect;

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
    void showFields(const korvale::CalcPage& page);
    // Texts the model gives, each into the label it names.
    void showTexts(const std::vector<korvale::ShownText>& texts);
    QLabel* label(std::string_view name) const;

    QLineEdit* addEdit(const PageControls& controls, std::string_view name, const QRect& place);

    const SpeciesCatalogue& catalogue_;
    // In the model's order.
    std::vector<QLineEdit*> fields_;
    std::vector<QLabel*> labels_;
    QPushButton* exportButton_;
};
