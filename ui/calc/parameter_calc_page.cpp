#include "ui/calc/parameter_calc_page.h"

#include "core/rules/stat_rules.h"
#include "ui/busy_cursor.h"
#include "ui/calc/stat_table_export.h"
#include "ui/catalogue/species_catalogue.h"
#include "ui/fonts.h"
#include "ui/help_context.h"
#include "ui/input/field_check.h"
#include "ui/page_controls.h"
#include "ui/up_down.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <iterator>
#include <utility>

ParameterCalcPage::ParameterCalcPage(const SpeciesCatalogue& catalogue, FieldChecker& fields, QWidget* parent)
    : QWidget(parent), catalogue_(catalogue) {
    setFont(PGothicFont(12));
    const PageControls controls(this, korvale::HelpContext::CalcPage);
    controls.label("calcLevelCaption", {8, 10, 48, 16}, false);
    levelEdit_ = addEdit(controls, "levelEdit", 56, 10, 33);
    levelEdit_->setAttribute(Qt::WA_InputMethodEnabled, false);
    levelUpDown_ = controls.upDown("levelUpDown", {89, 10, 15, 20});

    exportButton_ = controls.button("exportButton", {272, 8, 75, 25});
    exportButton_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    connect(exportButton_, &QPushButton::clicked, this, &ParameterCalcPage::exportStatTable);

    controls.label("kotaiHeading", {84, 42, 40, 13}, false);
    controls.label("kisoHeading", {128, 42, 60, 13}, false);
    controls.label("kisoLevelHeading", {192, 42, 50, 13}, false);
    controls.label("resultHeading", {248, 42, 60, 13}, false);
    const char* rowNames[] = {"calcHpCaption", "calcAttackCaption", "calcDefenseCaption",
                              "calcSpecialCaption", "calcSpeedCaption"};
    for (int i = 0; i < 5; ++i)
        controls.label(rowNames[i], {16, 58 + 24 * i, 65, 13}, false);

    attackKotaiEdit_ = addEdit(controls, "attackKotaiEdit", 88, 82, 25);
    defenseKotaiEdit_ = addEdit(controls, "defenseKotaiEdit", 88, 106, 25);
    specialKotaiEdit_ = addEdit(controls, "specialKotaiEdit", 88, 130, 25);
    speedKotaiEdit_ = addEdit(controls, "speedKotaiEdit", 88, 154, 25);
    hpKisoEdit_ = addEdit(controls, "hpKisoEdit", 132, 58, 41);
    attackKisoEdit_ = addEdit(controls, "attackKisoEdit", 132, 82, 41);
    defenseKisoEdit_ = addEdit(controls, "defenseKisoEdit", 132, 106, 41);
    specialKisoEdit_ = addEdit(controls, "specialKisoEdit", 132, 130, 41);
    speedKisoEdit_ = addEdit(controls, "speedKisoEdit", 132, 154, 41);

    hpKotaiLabel_ = controls.label("hpKotaiLabel", {88, 61, 25, 12}, true);
    hpKisoLevelLabel_ = controls.label("hpKisoLevelLabel", {199, 61, 24, 12}, true);
    attackKisoLevelLabel_ = controls.label("attackKisoLevelLabel", {199, 85, 24, 12}, true);
    defenseKisoLevelLabel_ = controls.label("defenseKisoLevelLabel", {199, 109, 24, 12}, true);
    specialKisoLevelLabel_ = controls.label("specialKisoLevelLabel", {199, 133, 24, 12}, true);
    speedKisoLevelLabel_ = controls.label("speedKisoLevelLabel", {199, 157, 24, 12}, true);
    hpParameterLabel_ = controls.label("hpParameterLabel", {252, 61, 39, 12}, true);
    attackParameterLabel_ = controls.label("attackParameterLabel", {252, 85, 39, 12}, true);
    defenseParameterLabel_ = controls.label("defenseParameterLabel", {252, 109, 39, 12}, true);
    speedParameterLabel_ = controls.label("speedParameterLabel", {252, 157, 39, 12}, true);
    specialAttackParameterLabel_ = controls.label("specialAttackParameterLabel", {252, 140, 39, 12}, true);
    specialDefenseParameterLabel_ = controls.label("specialDefenseParameterLabel", {308, 140, 39, 12}, true);
    controls.label("specialAttackCaption", {250, 127, 56, 13}, false);
    controls.label("specialDefenseCaption", {306, 127, 56, 13}, false);

    // Down each column of entry fields, then the button.
    QWidget* order[] = {levelEdit_,       attackKotaiEdit_, defenseKotaiEdit_, specialKotaiEdit_,
                        speedKotaiEdit_,  hpKisoEdit_,      attackKisoEdit_,   defenseKisoEdit_,
                        specialKisoEdit_, speedKisoEdit_,   exportButton_};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Each field is checked when its row says: the level on every change as
    // well, so each valid keystroke and each spinner click recalculates at once.
    for (QLineEdit* edit : this->fields())
        fields.attach(edit);
}

QLineEdit* ParameterCalcPage::addEdit(const PageControls& controls, const char* name, int x, int y, int w) {
    QLineEdit* edit = controls.edit(name, {x, y, w, 20});
    // The fields are as narrow as the game players know them; the line edit's
    // own inner padding would hide a digit of 65535.
    edit->setTextMargins(-2, 0, -2, 0);
    return edit;
}

std::array<QLineEdit*, korvale::CalcFieldCount> ParameterCalcPage::fields() const {
    return {levelEdit_,  attackKotaiEdit_, defenseKotaiEdit_, specialKotaiEdit_, speedKotaiEdit_,
            hpKisoEdit_, attackKisoEdit_,  defenseKisoEdit_,  specialKisoEdit_,  speedKisoEdit_};
}

korvale::CalcPage ParameterCalcPage::model() const {
    korvale::CalcPage page;
    const auto edits = fields();
    for (std::size_t i = 0; i < edits.size(); ++i)
        page.setText(static_cast<korvale::CalcField>(i), edits[i]->text().toStdString());
    return page;
}

void ParameterCalcPage::showFields(const korvale::CalcPage& page) {
    const auto edits = fields();
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const QString text = QString::fromStdString(page.text(static_cast<korvale::CalcField>(i)));
        if (edits[i]->text() != text)
            edits[i]->setText(text);
    }
}

void ParameterCalcPage::recalculate() {
    const korvale::CalcOutputTexts out = model().results(catalogue_.selectedSpecies());
    const std::pair<QLabel*, const std::string*> labels[] = {
        {hpKotaiLabel_, &out.hpKotai},
        {hpKisoLevelLabel_, &out.hpKisoLevel},
        {attackKisoLevelLabel_, &out.atKisoLevel},
        {defenseKisoLevelLabel_, &out.dfKisoLevel},
        {specialKisoLevelLabel_, &out.spKisoLevel},
        {speedKisoLevelLabel_, &out.agKisoLevel},
        {hpParameterLabel_, &out.hpParameter},
        {attackParameterLabel_, &out.atParameter},
        {defenseParameterLabel_, &out.dfParameter},
        {specialAttackParameterLabel_, &out.saParameter},
        {specialDefenseParameterLabel_, &out.sdParameter},
        {speedParameterLabel_, &out.agParameter},
    };
    for (const auto& [label, text] : labels)
        label->setText(QString::fromStdString(*text));
}

void ParameterCalcPage::applyKotaiWord(korvale::KotaiWord word) {
    korvale::CalcPage page = model();
    page.applyKotaiWord(word);
    showFields(page);
    recalculate();
}

void ParameterCalcPage::applyPreset(korvale::ValuePreset preset) {
    korvale::CalcPage page = model();
    page.applyPreset(preset);
    showFields(page);
    recalculate();
}

void ParameterCalcPage::exportStatTable() {
    const QString path = ChooseExportFile(window());
    if (path.isEmpty())
        return;
    const BusyCursor busy;
    const korvale::StatTableExport table = model().exportFile(catalogue_.state());
    // The page shows the values the file is written with; the parameters stay as they are.
    QLabel* shown[] = {hpKotaiLabel_,          hpKisoLevelLabel_,      attackKisoLevelLabel_,
                       defenseKisoLevelLabel_, specialKisoLevelLabel_, speedKisoLevelLabel_};
    for (std::size_t i = 0; i < table.shown.size(); ++i)
        shown[i]->setText(QString::fromStdString(table.shown[i]));
    WriteExportFile(path, table.bytes);
}
