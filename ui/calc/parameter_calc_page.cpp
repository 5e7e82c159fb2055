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
    addLabel("calcLevelCaption", 8, 10, 48, 16, "Level:", false);
    levelEdit_ = addEdit("levelEdit", 56, 10, 33, "100", 3, "パラメータを計算するレベル");
    levelEdit_->setAttribute(Qt::WA_InputMethodEnabled, false);
    levelUpDown_ = new UpDown(levelEdit_, 1, 100, 100, this);
    levelUpDown_->setObjectName("levelUpDown");
    levelUpDown_->setGeometry(89, 10, 15, 20);
    SetHelpContext(levelUpDown_, korvale::HelpContext::CalcPage);

    exportButton_ =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("&Save"), this);
    exportButton_->setObjectName("exportButton");
    exportButton_->setGeometry(272, 8, 75, 25);
    SetHelpContext(exportButton_, korvale::HelpContext::CalcPage);
    connect(exportButton_, &QPushButton::clicked, this, &ParameterCalcPage::exportStatTable);

    addLabel("kotaiHeading", 84, 42, 40, 13, "個体値", false);
    addLabel("kisoHeading", 128, 42, 60, 13, "基礎ﾎﾟｲﾝﾄ", false);
    addLabel("kisoLevelHeading", 192, 42, 50, 13, "基礎LV", false);
    addLabel("resultHeading", 248, 42, 60, 13, "計算結果", false);
    const char* rowNames[] = {"calcHpCaption", "calcAttackCaption", "calcDefenseCaption",
                              "calcSpecialCaption", "calcSpeedCaption"};
    const char* rowHeads[] = {"ＨＰ　　：", "こうげき：", "ぼうぎょ：", "とくしゅ：", "すばやさ："};
    for (int i = 0; i < 5; ++i)
        addLabel(rowNames[i], 16, 58 + 24 * i, 65, 13, rowHeads[i], false);

    const char* kotaiHint = "パラメータを計算する個体値";
    attackKotaiEdit_ = addEdit("attackKotaiEdit", 88, 82, 25, "15", 2, kotaiHint);
    defenseKotaiEdit_ = addEdit("defenseKotaiEdit", 88, 106, 25, "15", 2, kotaiHint);
    specialKotaiEdit_ = addEdit("specialKotaiEdit", 88, 130, 25, "15", 2, kotaiHint);
    speedKotaiEdit_ = addEdit("speedKotaiEdit", 88, 154, 25, "15", 2, kotaiHint);
    const char* kisoHint = "パラメータを計算する基礎ポイント";
    hpKisoEdit_ = addEdit("hpKisoEdit", 132, 58, 41, "65535", 5, kisoHint);
    attackKisoEdit_ = addEdit("attackKisoEdit", 132, 82, 41, "65535", 5, kisoHint);
    defenseKisoEdit_ = addEdit("defenseKisoEdit", 132, 106, 41, "65535", 5, kisoHint);
    specialKisoEdit_ = addEdit("specialKisoEdit", 132, 130, 41, "65535", 5, kisoHint);
    speedKisoEdit_ = addEdit("speedKisoEdit", 132, 154, 41, "65535", 5, kisoHint);

    hpKotaiLabel_ = addLabel("hpKotaiLabel", 88, 61, 25, 12, "15", true);
    hpKisoLevelLabel_ = addLabel("hpKisoLevelLabel", 199, 61, 24, 12, "63", true);
    attackKisoLevelLabel_ = addLabel("attackKisoLevelLabel", 199, 85, 24, 12, "63", true);
    defenseKisoLevelLabel_ = addLabel("defenseKisoLevelLabel", 199, 109, 24, 12, "63", true);
    specialKisoLevelLabel_ = addLabel("specialKisoLevelLabel", 199, 133, 24, 12, "63", true);
    speedKisoLevelLabel_ = addLabel("speedKisoLevelLabel", 199, 157, 24, 12, "63", true);
    hpParameterLabel_ = addLabel("hpParameterLabel", 252, 61, 39, 12, "0", true);
    attackParameterLabel_ = addLabel("attackParameterLabel", 252, 85, 39, 12, "0", true);
    defenseParameterLabel_ = addLabel("defenseParameterLabel", 252, 109, 39, 12, "0", true);
    speedParameterLabel_ = addLabel("speedParameterLabel", 252, 157, 39, 12, "0", true);
    specialAttackParameterLabel_ = addLabel("specialAttackParameterLabel", 252, 140, 39, 12, "0", true);
    specialDefenseParameterLabel_ = addLabel("specialDefenseParameterLabel", 308, 140, 39, 12, "0", true);
    addLabel("specialAttackCaption", 250, 127, 56, 13, "(とくこう)", false);
    addLabel("specialDefenseCaption", 306, 127, 56, 13, "(とくぼう)", false);

    // Down each column of entry fields, then the button.
    QWidget* order[] = {levelEdit_,       attackKotaiEdit_, defenseKotaiEdit_, specialKotaiEdit_,
                        speedKotaiEdit_,  hpKisoEdit_,      attackKisoEdit_,   defenseKisoEdit_,
                        specialKisoEdit_, speedKisoEdit_,   exportButton_};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The level is checked on every change as well, so each valid keystroke
    // and each spinner click recalculates at once.
    fields.attach(levelEdit_, korvale::FieldGroups::Level, CheckOnLeave | CheckOnEnter | CheckOnChange);
    for (QLineEdit* edit : {attackKotaiEdit_, defenseKotaiEdit_, specialKotaiEdit_, speedKotaiEdit_})
        fields.attach(edit, korvale::FieldGroups::Kotai, CheckOnLeave | CheckOnEnter);
    for (QLineEdit* edit : {hpKisoEdit_, attackKisoEdit_, defenseKisoEdit_, specialKisoEdit_, speedKisoEdit_})
        fields.attach(edit, korvale::FieldGroups::Kiso, CheckOnLeave | CheckOnEnter);
}

QLineEdit* ParameterCalcPage::addEdit(const char* name, int x, int y, int w, const char* text, int maxLength,
                                      const char* hint) {
    QLineEdit* edit =
        PageControls(this, korvale::HelpContext::CalcPage).edit(name, {x, y, w, 20}, text, maxLength, hint);
    // The fields are as narrow as the game players know them; the line edit's
    // own inner padding would hide a digit of 65535.
    edit->setTextMargins(-2, 0, -2, 0);
    return edit;
}

QLabel* ParameterCalcPage::addLabel(const char* name, int x, int y, int w, int h, const char* caption,
                                    bool centred) {
    return PageControls(this, korvale::HelpContext::CalcPage)
        .label(name, {x, y, w, h}, QString::fromUtf8(caption), centred);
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
