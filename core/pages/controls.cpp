#include "core/pages/controls.h"

#include "core/pages/dialog_texts.h"

#include <array>
#include <stdexcept>

namespace korvale {

namespace {

constexpr Control Field(const char* name, const char* text, const char* accessibleName, const char* hint,
                        const FieldGroup& group, unsigned checks, int maxLength) {
    return {.name = name,
            .kind = ControlKind::Field,
            .text = text,
            .accessibleName = accessibleName,
            .hint = hint,
            .group = &group,
            .checks = checks,
            .maxLength = maxLength};
}
constexpr Control UpDown(const char* name, const char* accessibleName, const char* buddy) {
    return {.name = name, .kind = ControlKind::UpDown, .accessibleName = accessibleName, .buddy = buddy};
}
constexpr Control Output(const char* name, const char* text, const char* accessibleName,
                         const char* hint = "") {
    return {.name = name,
            .kind = ControlKind::Output,
            .text = text,
            .accessibleName = accessibleName,
            .hint = hint};
}
constexpr Control Caption(const char* name, const char* text) {
    return {.name = name, .kind = ControlKind::Caption, .text = text};
}
constexpr Control Button(const char* name, const char* text, const char* hint = "",
                         const char* accessibleName = "") {
    return {.name = name,
            .kind = ControlKind::Button,
            .text = text,
            .accessibleName = accessibleName,
            .hint = hint};
}
constexpr Control CheckBox(const char* name, const char* text, const char* hint = "") {
    return {.name = name, .kind = ControlKind::CheckBox, .text = text, .hint = hint};
}
constexpr Control List(const char* name, const char* accessibleName, const char* hint = "") {
    return {.name = name, .kind = ControlKind::List, .accessibleName = accessibleName, .hint = hint};
}
constexpr Control Progress(const char* name, const char* accessibleName, const char* hint = "") {
    return {.name = name, .kind = ControlKind::Progress, .accessibleName = accessibleName, .hint = hint};
}
constexpr Control Bar(const char* name, const char* accessibleName) {
    return {.name = name, .kind = ControlKind::Bar, .accessibleName = accessibleName};
}
constexpr Control Group(const char* name, const char* text, const char* hint = "") {
    return {.name = name, .kind = ControlKind::Group, .text = text, .hint = hint};
}
constexpr Control Title(const char* name, const char* text) {
    return {.name = name, .kind = ControlKind::Title, .text = text};
}

// The control at a cell of the calculation page's grid.
constexpr Control At(Control c, int row, int column) {
    c.gridRow = row;
    c.gridColumn = column;
    return c;
}

constexpr unsigned Leave = CheckOnLeave;
constexpr unsigned LeaveOrEnter = CheckOnLeave | CheckOnEnter;
// The level recalculates on every change as well, so each spinner step shows its result.
constexpr unsigned EveryChange = CheckOnLeave | CheckOnEnter | CheckOnChange;

using namespace FieldGroups;

constexpr Control MainWindowControls[] = {
    Title("mainWindow", "ケルナド パラメータ計算プログラム"),
};

constexpr Control SpeciesPanelControls[] = {
    Group("sortGroup", "ソート方式", "リストの並び順を選択します"),
    List("speciesList", "ケルナド一覧", "パラメータを調べたいケルナドを選択してください"),
};

constexpr Control GraphControls[] = {
    Group("graph", "ケルナドの成長率", "ケルナドの成長率をグラフィカルに表示"),
    // Top to bottom; すばやさ comes after とくこう and とくぼう here, unlike in the record.
    Caption("hpBarCaption", "　ＨＰ　："),
    Output("hpBarValue", "0000", "ＨＰ 成長率"),
    Bar("hpBar", "ＨＰ 成長率グラフ"),
    Caption("attackBarCaption", "こうげき："),
    Output("attackBarValue", "0000", "こうげき 成長率"),
    Bar("attackBar", "こうげき 成長率グラフ"),
    Caption("defenseBarCaption", "ぼうぎょ："),
    Output("defenseBarValue", "0000", "ぼうぎょ 成長率"),
    Bar("defenseBar", "ぼうぎょ 成長率グラフ"),
    Caption("specialAttackBarCaption", "とくこう："),
    Output("specialAttackBarValue", "0000", "とくこう 成長率"),
    Bar("specialAttackBar", "とくこう 成長率グラフ"),
    Caption("specialDefenseBarCaption", "とくぼう："),
    Output("specialDefenseBarValue", "0000", "とくぼう 成長率"),
    Bar("specialDefenseBar", "とくぼう 成長率グラフ"),
    Caption("speedBarCaption", "すばやさ："),
    Output("speedBarValue", "0000", "すばやさ 成長率"),
    Bar("speedBar", "すばやさ 成長率グラフ"),
    Caption("totalBarCaption", "　合計　："),
    Output("totalBarValue", "0000", "合計 成長率"),
    Bar("totalBar", "合計 成長率グラフ"),
};

constexpr const char* CalcKotaiHint = "パラメータを計算する個体値";
constexpr const char* CalcKisoHint = "パラメータを計算する基礎ポイント";

constexpr Control CalcPageControls[] = {
    Field("levelEdit", "100", "レベル", "パラメータを計算するレベル", Level, EveryChange, 3),
    At(Field("attackKotaiEdit", "15", "こうげき 個体値", CalcKotaiHint, Kotai, LeaveOrEnter, 2), 1, 0),
    At(Field("defenseKotaiEdit", "15", "ぼうぎょ 個体値", CalcKotaiHint, Kotai, LeaveOrEnter, 2), 2, 0),
    At(Field("specialKotaiEdit", "15", "とくしゅ 個体値", CalcKotaiHint, Kotai, LeaveOrEnter, 2), 3, 0),
    At(Field("speedKotaiEdit", "15", "すばやさ 個体値", CalcKotaiHint, Kotai, LeaveOrEnter, 2), 4, 0),
    At(Field("hpKisoEdit", "65535", "ＨＰ 基礎ポイント", CalcKisoHint, Kiso, LeaveOrEnter, 5), 0, 1),
    At(Field("attackKisoEdit", "65535", "こうげき 基礎ポイント", CalcKisoHint, Kiso, LeaveOrEnter, 5), 1, 1),
    At(Field("defenseKisoEdit", "65535", "ぼうぎょ 基礎ポイント", CalcKisoHint, Kiso, LeaveOrEnter, 5), 2, 1),
    At(Field("specialKisoEdit", "65535", "とくしゅ 基礎ポイント", CalcKisoHint, Kiso, LeaveOrEnter, 5), 3, 1),
    At(Field("speedKisoEdit", "65535", "すばやさ 基礎ポイント", CalcKisoHint, Kiso, LeaveOrEnter, 5), 4, 1),
    Caption("calcLevelCaption", "Level:"),
    UpDown("levelUpDown", "レベル 増減", "levelEdit"),
    Button("exportButton", "&Save", "", "一覧をファイルに出力"),
    At(Caption("kotaiHeading", "個体値"), -1, 0),
    At(Caption("kisoHeading", "基礎ﾎﾟｲﾝﾄ"), -1, 1),
    At(Caption("kisoLevelHeading", "基礎LV"), -1, 2),
    At(Caption("resultHeading", "計算結果"), -1, 3),
    At(Caption("calcHpCaption", "ＨＰ　　："), 0, -1),
    At(Caption("calcAttackCaption", "こうげき："), 1, -1),
    At(Caption("calcDefenseCaption", "ぼうぎょ："), 2, -1),
    At(Caption("calcSpecialCaption", "とくしゅ："), 3, -1),
    At(Caption("calcSpeedCaption", "すばやさ："), 4, -1),
    // What the labels show before the first calculation: the fields' first texts give these.
    At(Output("hpKotaiLabel", "15", "ＨＰ 個体値"), 0, 0),
    At(Output("hpKisoLevelLabel", "63", "ＨＰ 基礎LV"), 0, 2),
    At(Output("attackKisoLevelLabel", "63", "こうげき 基礎LV"), 1, 2),
    At(Output("defenseKisoLevelLabel", "63", "ぼうぎょ 基礎LV"), 2, 2),
    At(Output("specialKisoLevelLabel", "63", "とくしゅ 基礎LV"), 3, 2),
    At(Output("speedKisoLevelLabel", "63", "すばやさ 基礎LV"), 4, 2),
    At(Output("hpParameterLabel", "0", "ＨＰ 計算結果"), 0, 3),
    At(Output("attackParameterLabel", "0", "こうげき 計算結果"), 1, 3),
    At(Output("defenseParameterLabel", "0", "ぼうぎょ 計算結果"), 2, 3),
    // The two results of とくしゅ, each under its own caption.
    At(Caption("specialAttackCaption", "(とくこう)"), 3, 3),
    At(Output("specialAttackParameterLabel", "0", "とくこう 計算結果"), 3, 3),
    At(Caption("specialDefenseCaption", "(とくぼう)"), 3, 3),
    At(Output("specialDefenseParameterLabel", "0", "とくぼう 計算結果"), 3, 3),
    At(Output("speedParameterLabel", "0", "すばやさ 計算結果"), 4, 3),
};

constexpr const char* CaughtLevelHint = "捕まえたケルナドのレベル";
constexpr const char* CaughtParameterHint = "捕まえたケルナドのパラメータ";
constexpr const char* CaughtDopingHint = "捕まえたケルナドのドーピング回数";

constexpr Control CheckPageControls[] = {
    Field("checkLevelEdit", "100", "捕まえたレベル", CaughtLevelHint, ObservedLevel, Leave, 3),
    Field("checkHpEdit", "999", "ＨＰ パラメータ", CaughtParameterHint, ObservedParam, Leave, 3),
    Field("checkAttackEdit", "999", "こうげき パラメータ", CaughtParameterHint, ObservedParam, Leave, 3),
    Field("checkDefenseEdit", "999", "ぼうぎょ パラメータ", CaughtParameterHint, ObservedParam, Leave, 3),
    Field("checkSpecialAttackEdit", "999", "とくこう パラメータ", CaughtParameterHint, ObservedParam, Leave,
          3),
    Field("checkSpecialDefenseEdit", "999", "とくぼう パラメータ", CaughtParameterHint, ObservedParam, Leave,
          3),
    Field("checkSpeedEdit", "999", "すばやさ パラメータ", CaughtParameterHint, ObservedParam, Leave, 3),
    Caption("checkLevelCaption", "Level："),
    Caption("checkHpCaption", "ＨＰ　　："),
    Caption("checkAttackCaption", "こうげき："),
    Caption("checkDefenseCaption", "ぼうぎょ："),
    Caption("checkSpecialAttackCaption", "とくこう："),
    Caption("checkSpecialDefenseCaption", "とくぼう："),
    Caption("checkSpeedCaption", "すばやさ"),
    CheckBox("shinyCheckBox", "光るケルナド", "捕まえたケルナドが光るケルナドならチェックしてください"),
    Button("startCheckButton", "チェック開始", "入力されたパラメータで個体値を計算します"),
    List("checkResultList", "個体値の候補", "入力したパラメータの可能性のある個体値一覧"),
    Progress("checkProgressBar", "チェック進行度", "チェック進行度"),
};

constexpr Control ProgramPageControls[] = {
    Field("observationLevelEdit", "100", "観察レベル", CaughtLevelHint, ObservedLevel, Leave, 0),
    Field("observationHpEdit", "999", "ＨＰ 観察パラメータ", CaughtParameterHint, ObservedParam, Leave, 3),
    Field("observationAttackEdit", "999", "こうげき 観察パラメータ", CaughtParameterHint, ObservedParam,
          Leave, 3),
    Field("observationDefenseEdit", "999", "ぼうぎょ 観察パラメータ", CaughtParameterHint, ObservedParam,
          Leave, 3),
    Field("observationSpecialAttackEdit", "999", "とくこう 観察パラメータ", CaughtParameterHint,
          ObservedParam, Leave, 3),
    Field("observationSpecialDefenseEdit", "999", "とくぼう 観察パラメータ", CaughtParameterHint,
          ObservedParam, Leave, 3),
    Field("observationSpeedEdit", "999", "すばやさ 観察パラメータ", CaughtParameterHint, ObservedParam, Leave,
          3),
    Field("hpDopingEdit", "0", "ＨＰ ドーピング回数", CaughtDopingHint, Doping, Leave, 2),
    Field("attackDopingEdit", "0", "こうげき ドーピング回数", CaughtDopingHint, Doping, Leave, 2),
    Field("defenseDopingEdit", "0", "ぼうぎょ ドーピング回数", CaughtDopingHint, Doping, Leave, 2),
    Field("specialDopingEdit", "0", "とくしゅ ドーピング回数", CaughtDopingHint, Doping, Leave, 2),
    Field("speedDopingEdit", "0", "すばやさ ドーピング回数", CaughtDopingHint, Doping, Leave, 2),
    Caption("observationLevelCaption", "Level   ："),
    UpDown("observationLevelUpDown", "観察レベル 増減", "observationLevelEdit"),
    Caption("parameterHeading", "ﾊﾟﾗﾒｰﾀ"),
    Caption("dopingHeading", "ﾄﾞｰﾋﾟﾝｸﾞ回数"),
    Caption("observationHpCaption", "ＨＰ　　："),
    Caption("observationAttackCaption", "こうげき："),
    Caption("observationDefenseCaption", "ぼうぎょ："),
    Caption("observationSpecialAttackCaption", "とくこう："),
    Caption("observationSpecialDefenseCaption", "とくぼう："),
    Caption("observationSpeedCaption", "すばやさ："),
    UpDown("observationHpUpDown", "ＨＰ 観察パラメータ 増減", "observationHpEdit"),
    UpDown("observationAttackUpDown", "こうげき 観察パラメータ 増減", "observationAttackEdit"),
    UpDown("observationDefenseUpDown", "ぼうぎょ 観察パラメータ 増減", "observationDefenseEdit"),
    UpDown("observationSpecialAttackUpDown", "とくこう 観察パラメータ 増減", "observationSpecialAttackEdit"),
    UpDown("observationSpecialDefenseUpDown", "とくぼう 観察パラメータ 増減",
           "observationSpecialDefenseEdit"),
    UpDown("observationSpeedUpDown", "すばやさ 観察パラメータ 増減", "observationSpeedEdit"),
    UpDown("hpDopingUpDown", "ＨＰ ドーピング回数 増減", "hpDopingEdit"),
    UpDown("attackDopingUpDown", "こうげき ドーピング回数 増減", "attackDopingEdit"),
    UpDown("defenseDopingUpDown", "ぼうぎょ ドーピング回数 増減", "defenseDopingEdit"),
    UpDown("specialDopingUpDown", "とくしゅ ドーピング回数 増減", "specialDopingEdit"),
    UpDown("speedDopingUpDown", "すばやさ ドーピング回数 増減", "speedDopingEdit"),
    Button("addObservationButton", "追加 >", "プログラムチェックに追加"),
    Button("deleteObservationButton", "削除", "リストのプログラムを削除"),
    Button("clearObservationsButton", "全消去", "すべてのプログラムを消去"),
    Button("startProgramCheckButton", "チェック開始", "プログラムチェック開始"),
    List("observationList", "プログラム一覧", "プログラム一覧"),
    List("programResultList", "プログラムチェック結果", "プログラムチェック結果一覧"),
    Progress("programProgressBar", "プログラムチェック進行度"),
};

constexpr const char* DefeatCountHint = "選択したケルナドを倒しつづけて基礎LVを63にするのに必要な回数";
constexpr const char* DopedDefeatCountHint =
    "フルドーピング済みで選択したケルナドを倒しつづけて基礎LVを63にするのに必要な回数";
constexpr const char* DefeatTotalHint = "リストに登録されたケルナドを倒した時に入手できる基礎ポイントの合計";

constexpr Control PlannerPageControls[] = {
    Caption("countHeading", "回数"),
    Caption("totalHeading", "合計"),
    Caption("plannerHpCaption", "ＨＰ　　："),
    Caption("plannerAttackCaption", "こうげき："),
    Caption("plannerDefenseCaption", "ぼうぎょ："),
    Caption("plannerSpecialCaption", "とくしゅ："),
    Caption("plannerSpeedCaption", "すばやさ："),
    Output("hpDefeatCountLabel", "9999", "ＨＰ 回数", DefeatCountHint),
    Output("attackDefeatCountLabel", "9999", "こうげき 回数", DefeatCountHint),
    Output("defenseDefeatCountLabel", "9999", "ぼうぎょ 回数", DefeatCountHint),
    Output("specialDefeatCountLabel", "9999", "とくしゅ 回数", DefeatCountHint),
    Output("speedDefeatCountLabel", "9999", "すばやさ 回数", DefeatCountHint),
    Output("hpDopedDefeatCountLabel", "9999", "ＨＰ フルドーピング後の回数", DopedDefeatCountHint),
    Output("attackDopedDefeatCountLabel", "9999", "こうげき フルドーピング後の回数", DopedDefeatCountHint),
    Output("defenseDopedDefeatCountLabel", "9999", "ぼうぎょ フルドーピング後の回数", DopedDefeatCountHint),
    Output("specialDopedDefeatCountLabel", "9999", "とくしゅ フルドーピング後の回数", DopedDefeatCountHint),
    Output("speedDopedDefeatCountLabel", "9999", "すばやさ フルドーピング後の回数", DopedDefeatCountHint),
    Output("hpKisoTotalLabel", "0", "ＨＰ 合計", DefeatTotalHint),
    Output("attackKisoTotalLabel", "0", "こうげき 合計", DefeatTotalHint),
    Output("defenseKisoTotalLabel", "0", "ぼうぎょ 合計", DefeatTotalHint),
    Output("specialKisoTotalLabel", "0", "とくしゅ 合計", DefeatTotalHint),
    Output("speedKisoTotalLabel", "0", "すばやさ 合計", DefeatTotalHint),
    Button("sumDefeatsButton", "計算",
           "基礎ポイント計算リストに登録されたケルナドをすべて倒した時の獲得できる基礎ポイントを計算します"),
    Button("addDefeatButton", "追加", "選択したケルナドを基礎ポイント計算リストへ追加します"),
    Button("deleteDefeatButton", "削除", "基礎ポイント計算リストで選択したケルナドをリストから削除します"),
    Button("clearDefeatsButton", "全消去", "基礎ポイント計算リストに登録されたケルナドをすべて削除します"),
    List("defeatList", "基礎ポイント計算リスト", "基礎ポイント計算リスト"),
};

// The base points an observation gained by defeats: HP AT DF SP AG.
constexpr Control GainedDialogControls[] = {
    Field("gainedHPEdit", "0", "ＨＰ 倒したケルナドの基礎ポイント", "", GainedKiso, 0, 5),
    Field("gainedATEdit", "0", "こうげき 倒したケルナドの基礎ポイント", "", GainedKiso, 0, 5),
    Field("gainedDFEdit", "0", "ぼうぎょ 倒したケルナドの基礎ポイント", "", GainedKiso, 0, 5),
    Field("gainedSPEdit", "0", "とくしゅ 倒したケルナドの基礎ポイント", "", GainedKiso, 0, 5),
    Field("gainedAGEdit", "0", "すばやさ 倒したケルナドの基礎ポイント", "", GainedKiso, 0, 5),
    Title("gainedKisoDialog", "倒したケルナドの基礎ポイント"),
    Caption("gainedKisoHint", "この観察までに（ドーピングのほかに）ケルナドを倒して得た基礎ポイントです。"
                              "捕まえてからの合計を入れてください。"),
    Caption("gainedHPCaption", "ＨＰ"),
    Caption("gainedATCaption", "こうげき"),
    Caption("gainedDFCaption", "ぼうぎょ"),
    Caption("gainedSPCaption", "とくしゅ"),
    Caption("gainedAGCaption", "すばやさ"),
    Button("gainedFromDefeatListButton", "基礎ポイント計算リストの合計を入れる"),
    Button("gainedKisoOk", OkText),
    Button("gainedKisoCancel", CancelText),
};

constexpr Control CandidatesWindowControls[] = {
    Title("candidatesWindow", "候補の内訳"),
    Output("candidatesSourceLabel", "", "結果の出どころ"),
    Output("candidateCountLabel", "", "候補の数"),
    Output("defeatsCautionLabel", "", "結果についての注意"),
    Output("noCandidateCausesLabel", "", "候補がないときの原因"),
    Group("remainingValuesBox", "残っている個体値"),
    Group("splitLevelsBox", "次に観察するレベル"),
    Output("splitAssumptionLabel", "", "計算の前提"),
    Group("observationPlanBox", "次の観察でわかること（6つのパラメータをまとめて見たとき）"),
    Output("observationPlanLabel", "", "次の観察の見通し"),
    Output("everyLevelPlanLabel", "", "レベルが上がるたびに観察したとき"),
    List("levelOutlookTable", "レベルごとの見通し",
         "行を選ぶと、そのレベルで見えるパラメータと残る候補を表示します"),
    Caption("readingsLevelCaption", "見え方を見るレベル:"),
    {.name = "readingsLevelSpin",
     .kind = ControlKind::Field,
     .accessibleName = "見え方を見るレベル",
     .hint = "次のレベルから 100 まで、どのレベルの見え方でも表示します",
     .group = &ObservedLevel,
     .maxLength = 3},
    Output("readingsLabel", "", "選んだレベルの見え方"),
    List("readingsTable", "選んだレベルの見え方"),
    Output("readingMeaningLabel", "", "パラメータごとの意味"),
    Group("defeatsBeforeNextBox", "次の観察までに倒すケルナド"),
    CheckBox("countDefeatsCheck", "基礎ポイント計算リストのケルナドを倒してから観察する"),
    Output("defeatsGainLabel", "", "倒して得る基礎ポイント"),
    Output("defeatsWarningLabel", "", "注意"),
    Output("candidatesRowLabel", "", "選んだ行"),
    Button("closeCandidatesButton", CloseText),
    Button("candidatesHelpButton", HelpButtonText),
};

constexpr Control HelpWindowControls[] = {
    Title("helpWindow", "KORVALE ヘルプ"),
    Button("helpContentsTab", "目次(&C)"),
    Button("helpKeywordTab", "キーワード(&I)"),
    Caption("helpKeywordCaption", "キーワードを入力してください(&W):"),
    {.name = "helpKeywordFilter", .kind = ControlKind::TextBox, .accessibleName = "キーワード"},
    List("helpKeywordList", "キーワード"),
    Caption("helpTopicsCaption", "トピック(&T):"),
    List("helpTopicList", "トピック"),
    Button("closeHelpButton", CloseText),
};

constexpr Control AboutBoxControls[] = {
    Title("aboutBox", "バージョン情報"),
    Caption("editionLabel", "ケルナドワールド用"),
    Caption("titleLabel", "パラメータ計算プログラム"),
    Caption("versionLabel", "Version" KORVALE_VERSION),
    Caption("copyrightLabel", "Copyright (C) 2026"),
    Caption("creditLabel", "KORVALE開発チーム"),
};

struct SurfaceTable {
    const char* name;
    std::span<const Control> controls;
};

constexpr std::array<SurfaceTable, SurfaceCount> Surfaces = {{
    {"mainWindow", MainWindowControls},
    {"speciesPanel", SpeciesPanelControls},
    {"graph", GraphControls},
    {"calcPage", CalcPageControls},
    {"checkPage", CheckPageControls},
    {"programPage", ProgramPageControls},
    {"plannerPage", PlannerPageControls},
    {"gainedDialog", GainedDialogControls},
    {"candidatesWindow", CandidatesWindowControls},
    {"helpWindow", HelpWindowControls},
    {"aboutBox", AboutBoxControls},
}};

} // namespace

std::span<const Control> SurfaceControls(Surface surface) {
    return Surfaces[static_cast<std::size_t>(surface)].controls;
}

std::vector<const Control*> SurfaceFields(Surface surface) {
    std::vector<const Control*> fields;
    for (const Control& c : SurfaceControls(surface))
        if (c.kind == ControlKind::Field)
            fields.push_back(&c);
    return fields;
}

const Control& ControlNamed(std::string_view name) {
    for (const SurfaceTable& s : Surfaces)
        for (const Control& c : s.controls)
            if (name == c.name)
                return c;
    throw std::out_of_range("no control is named " + std::string(name));
}

const Control& UpDownField(const Control& upDown) {
    return ControlNamed(upDown.buddy);
}

std::vector<const Control*> CalcGridCell(int row, int column) {
    std::vector<const Control*> cell;
    for (const Control& c : SurfaceControls(Surface::CalcPage))
        if (c.gridRow == row && c.gridColumn == column)
            cell.push_back(&c);
    return cell;
}

const char* SurfaceName(Surface surface) {
    return Surfaces[static_cast<std::size_t>(surface)].name;
}

std::string PlainCaption(std::string_view caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // "(&C)" after a Japanese caption names the key alone: it goes whole.
        if (caption[i] == '(' && i + 3 < caption.size() && caption[i + 1] == '&' && caption[i + 3] == ')') {
            i += 3;
            continue;
        }
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&')
                out += '&';
            ++i;
            if (i < caption.size() && caption[i] != '&')
                out += caption[i];
            continue;
        }
        out += caption[i];
    }
    return out;
}

std::string GraphCaption(std::string_view speciesNameUtf8) {
    if (speciesNameUtf8.empty())
        return ControlNamed("graph").text;
    return "No." + std::string(speciesNameUtf8) + "の成長率";
}

std::string HelpWindowTitle(std::string_view topicTitle) {
    const std::string title = ControlNamed("helpWindow").text;
    return topicTitle.empty() ? title : title + " - " + std::string(topicTitle);
}

} // namespace korvale
