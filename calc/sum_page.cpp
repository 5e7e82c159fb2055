/*
 * Builds the parameter calculation page and keeps its result labels in step with its entry fields.
 * The fields' texts are the page's input state: CalcParameters reads them afresh, adds the species
 * selected in the main window and rewrites the labels. Presets and search results take the same
 * path, filling fields first and then calling CalcParameters. User edits go through the checks
 * that the constructor attaches to each field, and the save button passes the main window on to
 * the export.
 */
#include "calc/sum_page.h"

#include "app/fonts.h"
#include "app/input/field_check.h"
#include "app/input/field_text.h"
#include "app/input/up_down.h"
#include "app/main_window.h"
#include "app/page_controls.h"
#include "app/sjis_text.h"
#include "calc/calc_parameters.h"
#include "calc/export_binding.h"
#include "rules/stat_rules.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <iterator>
#include <utility>

namespace {
constexpr int HelpContextSumPage = 6;
}

SumPage::SumPage(TMain& main, QWidget* parent) : QWidget(parent), main_(main) {
    setFont(PGothicFont(12));
    addLabel("Label1", 8, 10, 48, 16, "Level:", false);
    EdLevel = addEdit("EdLevel", 56, 10, 33, "100", 3, "パラメータを計算するレベル");
    EdLevel->setAttribute(Qt::WA_InputMethodEnabled, false);
    UpDown1 = new UpDown(EdLevel, 1, 100, 100, this);
    UpDown1->setObjectName("UpDown1");
    UpDown1->setGeometry(89, 10, 15, 20);
    SetHelpContext(UpDown1, HelpContextSumPage);

    BitBtn1 =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("&Save"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(272, 8, 75, 25);
    SetHelpContext(BitBtn1, HelpContextSumPage);
    connect(BitBtn1, &QPushButton::clicked, this, &SumPage::BitBtn1Click);

    addLabel("Label7", 84, 42, 40, 13, "個体値", false);
    addLabel("Label8", 128, 42, 60, 13, "基礎ﾎﾟｲﾝﾄ", false);
    addLabel("Label9", 192, 42, 50, 13, "基礎LV", false);
    addLabel("Label10", 248, 42, 60, 13, "計算結果", false);
    const char* rowHeads[] = {"ＨＰ　　：", "こうげき：", "ぼうぎょ：", "とくしゅ：", "すばやさ："};
    // Makes Label2 to Label6 at y 58, 82, 106, 130 and 154. The entry fields below repeat these
    // positions as plain numbers, so a change to the 24-pixel step has to be made in both places.
    for (int i = 0; i < 5; ++i)
        addLabel(QStringLiteral("Label%1").arg(i + 2).toUtf8().constData(), 16, 58 + 24 * i, 65, 13,
                 rowHeads[i], false);

    const char* kotaiHint = "パラメータを計算する個体値";
    // This column has no field for HP: its individual value is a result, not an input, and appears
    // in the label LbHP_Kotai on the first row.
    EdAT_Kotai = addEdit("EdAT_Kotai", 88, 82, 25, "15", 2, kotaiHint);
    EdDF_Kotai = addEdit("EdDF_Kotai", 88, 106, 25, "15", 2, kotaiHint);
    EdSP_Kotai = addEdit("EdSP_Kotai", 88, 130, 25, "15", 2, kotaiHint);
    EdAG_Kotai = addEdit("EdAG_Kotai", 88, 154, 25, "15", 2, kotaiHint);
    const char* kisoHint = "パラメータを計算する基礎ポイント";
    EdHP_Kiso = addEdit("EdHP_Kiso", 132, 58, 41, "65535", 5, kisoHint);
    EdAT_Kiso = addEdit("EdAT_Kiso", 132, 82, 41, "65535", 5, kisoHint);
    EdDF_Kiso = addEdit("EdDF_Kiso", 132, 106, 41, "65535", 5, kisoHint);
    EdSP_Kiso = addEdit("EdSP_Kiso", 132, 130, 41, "65535", 5, kisoHint);
    EdAG_Kiso = addEdit("EdAG_Kiso", 132, 154, 41, "65535", 5, kisoHint);

    // These start texts stand until CalcParameters replaces them. 15 and 63 go with the fields'
    // start values of 15 and 65535, while the sums start at 0 because they also depend on the
    // selected species.
    LbHP_Kotai = addLabel("LbHP_Kotai", 88, 61, 25, 12, "15", true);
    LbHP_Kiso = addLabel("LbHP_Kiso", 199, 61, 24, 12, "63", true);
    LbAT_Kiso = addLabel("LbAT_Kiso", 199, 85, 24, 12, "63", true);
    LbDF_Kiso = addLabel("LbDF_Kiso", 199, 109, 24, 12, "63", true);
    LbSP_Kiso = addLabel("LbSP_Kiso", 199, 133, 24, 12, "63", true);
    LbAG_Kiso = addLabel("LbAG_Kiso", 199, 157, 24, 12, "63", true);
    LbHPSum = addLabel("LbHPSum", 252, 61, 39, 12, "0", true);
    LbATSum = addLabel("LbATSum", 252, 85, 39, 12, "0", true);
    LbDFSum = addLabel("LbDFSum", 252, 109, 39, 12, "0", true);
    LbAGSum = addLabel("LbAGSum", 252, 157, 39, 12, "0", true);
    // とくしゅ has one individual value and one base point field but two results, so its row holds two
    // sums side by side, each under its own small heading, at y 140 instead of 133.
    LbSASum = addLabel("LbSASum", 252, 140, 39, 12, "0", true);
    LbSDSum = addLabel("LbSDSum", 308, 140, 39, 12, "0", true);
    addLabel("Label23", 250, 127, 56, 13, "(とくこう)", false);
    addLabel("Label24", 306, 127, 56, 13, "(とくぼう)", false);

    // Down each column of entry fields, then the button.
    QWidget* order[] = {EdLevel,   EdAT_Kotai, EdDF_Kotai, EdSP_Kotai, EdAG_Kotai, EdHP_Kiso,
                        EdAT_Kiso, EdDF_Kiso,  EdSP_Kiso,  EdAG_Kiso,  BitBtn1};
    // Links each control to the one before it, hence the start at 1. Without this chain the
    // button, created before most of the fields, would come ahead of them in the tab order.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The level is checked on every change as well, so each valid keystroke
    // and each spinner click recalculates at once.
    AttachFieldCheck(main_, EdLevel, korvale::FieldGroups::Level,
                     CheckOnLeave | CheckOnEnter | CheckOnChange);
    // Without CheckOnChange a half-typed number is left alone until the user leaves the field or
    // presses Enter. It also means that setText from code starts no check here, so code that fills
    // these fields must call CalcParameters itself.
    for (QLineEdit* edit : {EdAT_Kotai, EdDF_Kotai, EdSP_Kotai, EdAG_Kotai})
        AttachFieldCheck(main_, edit, korvale::FieldGroups::Kotai, CheckOnLeave | CheckOnEnter);
    for (QLineEdit* edit : {EdHP_Kiso, EdAT_Kiso, EdDF_Kiso, EdSP_Kiso, EdAG_Kiso})
        AttachFieldCheck(main_, edit, korvale::FieldGroups::Kiso, CheckOnLeave | CheckOnEnter);
}

QLineEdit* SumPage::addEdit(const char* name, int x, int y, int w, const char* text, int maxLength,
                            const char* hint) {
    QLineEdit* edit = PageControls(this, HelpContextSumPage).edit(name, {x, y, w, 20}, text, maxLength, hint);
    // The fields are as narrow as the game players know them; the line edit's
    // own inner padding would hide a digit of 65535.
    edit->setTextMargins(-2, 0, -2, 0);
    return edit;
}

// The name may point into a temporary, as in the row loop of the constructor, so it is valid only
// during this call. The caption has to be UTF-8, as the Japanese literals are.
QLabel* SumPage::addLabel(const char* name, int x, int y, int w, int h, const char* caption, bool centred) {
    return PageControls(this, HelpContextSumPage)
        .label(name, {x, y, w, h}, QString::fromUtf8(caption), centred);
}

void SumPage::CalcParameters() {
    using namespace korvale;
    // The values are matched by position: level, then individual values AT, DF, SP, AG, then base
    // points HP, AT, DF, SP, AG. Two swapped entries would still compile and give wrong results,
    // so keep this order in step with CalcInputTexts.
    const CalcInputTexts input{
        ReadFieldText(EdLevel, LevelReadBuffer),    ReadFieldText(EdAT_Kotai, KotaiReadBuffer),
        ReadFieldText(EdDF_Kotai, KotaiReadBuffer), ReadFieldText(EdSP_Kotai, KotaiReadBuffer),
        ReadFieldText(EdAG_Kotai, KotaiReadBuffer), ReadFieldText(EdHP_Kiso, KisoReadBuffer),
        ReadFieldText(EdAT_Kiso, KisoReadBuffer),   ReadFieldText(EdDF_Kiso, KisoReadBuffer),
        ReadFieldText(EdSP_Kiso, KisoReadBuffer),   ReadFieldText(EdAG_Kiso, KisoReadBuffer),
    };
    const CalcOutputTexts out = CalcParameterTexts(input, main_.selectedSpecies());
    // The pointers refer to strings inside out, which therefore has to outlive the loop below. A
    // new result needs an entry here, or its label keeps the start text.
    const std::pair<QLabel*, const std::string*> labels[] = {
        {LbHP_Kotai, &out.hpKotai},    {LbHP_Kiso, &out.hpKisoLevel}, {LbAT_Kiso, &out.atKisoLevel},
        {LbDF_Kiso, &out.dfKisoLevel}, {LbSP_Kiso, &out.spKisoLevel}, {LbAG_Kiso, &out.agKisoLevel},
        {LbHPSum, &out.hpSum},         {LbATSum, &out.atSum},         {LbDFSum, &out.dfSum},
        {LbSASum, &out.saSum},         {LbSDSum, &out.sdSum},         {LbAGSum, &out.agSum},
    };
    for (const auto& [label, text] : labels)
        label->setText(QString::fromStdString(*text));
}

// Without a list, a selection model or a selected row it returns early and leaves the fields and
// results untouched.
void SumPage::ApplyKotaiResult(QAbstractItemView* list) {
    QItemSelectionModel* selection = list ? list->selectionModel() : nullptr;
    if (!selection)
        return;
    // The selected row: the current one when it is selected, else the first selected.
    QModelIndex row = selection->currentIndex();
    // In Qt the current row and the selection are separate: a row can stay current after it has
    // been deselected. Its values must not be taken then, so the first selected index is used.
    if (!row.isValid() || !selection->isSelected(row)) {
        const QModelIndexList selected = selection->selectedIndexes();
        if (selected.isEmpty())
            return;
        row = selected.first();
    }
    const QString text = row.data(Qt::DisplayRole).toString();
    // The row's displayed text is the data source: it is converted to Shift-JIS, parsed into one
    // packed word and split into four values. A change to how the list shows its rows therefore
    // affects this step too.
    const korvale::KotaiValues values = korvale::UnpackKotaiWord(korvale::ParseKotaiWord(ToShiftJis(text)));
    EdAT_Kotai->setText(QString::number(values.AT));
    EdDF_Kotai->setText(QString::number(values.DF));
    EdSP_Kotai->setText(QString::number(values.SP));
    EdAG_Kotai->setText(QString::number(values.AG));
    CalcParameters();
}

// The two flags work independently: a preset with only setKiso leaves the individual values as the
// user entered them, and the other way round. The level is not touched by either.
void SumPage::SetPresetValues(korvale::ValuePreset preset) {
    if (preset.setKotai) {
        EdAT_Kotai->setText(QString::number(preset.atKotai));
        EdDF_Kotai->setText(QString::number(preset.dfKotai));
        EdSP_Kotai->setText(QString::number(preset.spKotai));
        EdAG_Kotai->setText(QString::number(preset.agKotai));
    }
    if (preset.setKiso) {
        EdHP_Kiso->setText(QString::number(preset.hpKiso));
        EdAT_Kiso->setText(QString::number(preset.atKiso));
        EdDF_Kiso->setText(QString::number(preset.dfKiso));
        EdSP_Kiso->setText(QString::number(preset.spKiso));
        EdAG_Kiso->setText(QString::number(preset.agKiso));
    }
    // Runs once, after the last field is written, so this call never works from a half-applied
    // preset. It also runs when neither flag is set.
    CalcParameters();
}

void SumPage::BitBtn1Click() {
    ExportStatTable(main_);
}
// This slot and the seven below differ only in the preset they pass. Which fields change is
// decided by the flags in the preset, not here.
void SumPage::mnKMaxClick() {
    SetPresetValues(korvale::ValuePresets::KotaiHighest);
}
void SumPage::mnKMinClick() {
    SetPresetValues(korvale::ValuePresets::KotaiLowest);
}
void SumPage::mnPMaxClick() {
    SetPresetValues(korvale::ValuePresets::KisoHighest);
}
void SumPage::mnPMinClick() {
    SetPresetValues(korvale::ValuePresets::KisoLowest);
}
void SumPage::mnPDMaxClick() {
    SetPresetValues(korvale::ValuePresets::KisoFullDoping);
}
void SumPage::mnAllMaxClick() {
    SetPresetValues(korvale::ValuePresets::AllHighest);
}
void SumPage::mnAllMinClick() {
    SetPresetValues(korvale::ValuePresets::AllLowest);
}
void SumPage::mnKOnlyClick() {
    SetPresetValues(korvale::ValuePresets::KotaiOnlyHighest);
}
