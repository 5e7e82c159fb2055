/*
 * Hands assistive technology a Japanese text for controls that it finds by Qt object name. A
 * constant table pairs object names with texts, and one function walks that table over the widget
 * tree of a window. The controls must already exist and carry their object names when it runs,
 * because each entry is looked up once and later additions are not noticed.
 */
#include "app/accessible_names.h"

#include <QLabel>
#include <QWidget>

namespace {

struct AccessibleName {
    // Has to equal the widget's objectName exactly, upper and lower case included. It is decoded
    // as Latin-1, so Japanese characters would not work here.
    const char* objectName;
    // Decoded as UTF-8, unlike the object name.
    const char* name;
};

// Captions of buttons, check boxes and group boxes already name them; these are
// the controls whose meaning a sighted user takes from the labels around them.
constexpr AccessibleName Names[] = {
    {"LstKNList", "ケルナド一覧"},
    {"LbHP", "ＨＰ 成長率"},
    {"LbAT", "こうげき 成長率"},
    {"LbDF", "ぼうぎょ 成長率"},
    {"LbSA", "とくこう 成長率"},
    {"LbSD", "とくぼう 成長率"},
    {"LbAG", "すばやさ 成長率"},
    {"LbSUM", "合計 成長率"},
    {"PaintBoxHP", "ＨＰ 成長率グラフ"},
    {"PaintBoxAT", "こうげき 成長率グラフ"},
    {"PaintBoxDF", "ぼうぎょ 成長率グラフ"},
    {"PaintBoxSA", "とくこう 成長率グラフ"},
    {"PaintBoxSD", "とくぼう 成長率グラフ"},
    {"PaintBoxAG", "すばやさ 成長率グラフ"},
    {"PaintBoxSUM", "合計 成長率グラフ"},
    // Parameter calculation
    {"EdLevel", "レベル"},
    {"UpDown1", "レベル 増減"},
    {"BitBtn1", "一覧をファイルに出力"},
    {"LbHP_Kotai", "ＨＰ 個体値"},
    {"EdAT_Kotai", "こうげき 個体値"},
    {"EdDF_Kotai", "ぼうぎょ 個体値"},
    {"EdSP_Kotai", "とくしゅ 個体値"},
    {"EdAG_Kotai", "すばやさ 個体値"},
    {"EdHP_Kiso", "ＨＰ 基礎ポイント"},
    {"EdAT_Kiso", "こうげき 基礎ポイント"},
    {"EdDF_Kiso", "ぼうぎょ 基礎ポイント"},
    {"EdSP_Kiso", "とくしゅ 基礎ポイント"},
    {"EdAG_Kiso", "すばやさ 基礎ポイント"},
    {"LbHP_Kiso", "ＨＰ 基礎LV"},
    {"LbAT_Kiso", "こうげき 基礎LV"},
    {"LbDF_Kiso", "ぼうぎょ 基礎LV"},
    {"LbSP_Kiso", "とくしゅ 基礎LV"},
    {"LbAG_Kiso", "すばやさ 基礎LV"},
    {"LbHPSum", "ＨＰ 計算結果"},
    {"LbATSum", "こうげき 計算結果"},
    {"LbDFSum", "ぼうぎょ 計算結果"},
    {"LbSASum", "とくこう 計算結果"},
    {"LbSDSum", "とくぼう 計算結果"},
    {"LbAGSum", "すばやさ 計算結果"},
    // Parameter check
    {"EdLV", "捕まえたレベル"},
    {"EdHP", "ＨＰ パラメータ"},
    {"EdAT", "こうげき パラメータ"},
    {"EdDF", "ぼうぎょ パラメータ"},
    {"EdSA", "とくこう パラメータ"},
    {"EdSD", "とくぼう パラメータ"},
    {"EdAG", "すばやさ パラメータ"},
    {"LBoxChk", "個体値の候補"},
    {"PBar", "チェック進行度"},
    // Program check
    {"EdPLV", "観察レベル"},
    {"UpDown7", "観察レベル 増減"},
    {"EdPHP", "ＨＰ 観察パラメータ"},
    {"EdPAT", "こうげき 観察パラメータ"},
    {"EdPDF", "ぼうぎょ 観察パラメータ"},
    {"EdPSA", "とくこう 観察パラメータ"},
    {"EdPSD", "とくぼう 観察パラメータ"},
    {"EdPAG", "すばやさ 観察パラメータ"},
    {"UpDown8", "ＨＰ 観察パラメータ 増減"},
    {"UpDown9", "こうげき 観察パラメータ 増減"},
    {"UpDown10", "ぼうぎょ 観察パラメータ 増減"},
    {"UpDown11", "とくこう 観察パラメータ 増減"},
    {"UpDown12", "とくぼう 観察パラメータ 増減"},
    {"UpDown13", "すばやさ 観察パラメータ 増減"},
    {"EdDHP", "ＨＰ ドーピング回数"},
    {"EdDAT", "こうげき ドーピング回数"},
    {"EdDDF", "ぼうぎょ ドーピング回数"},
    {"EdDSP", "とくしゅ ドーピング回数"},
    {"EdDAG", "すばやさ ドーピング回数"},
    {"UpDown2", "ＨＰ ドーピング回数 増減"},
    {"UpDown3", "こうげき ドーピング回数 増減"},
    {"UpDown4", "ぼうぎょ ドーピング回数 増減"},
    {"UpDown5", "とくしゅ ドーピング回数 増減"},
    {"UpDown6", "すばやさ ドーピング回数 増減"},
    {"LBProgram", "プログラム一覧"},
    {"LBPResult", "プログラムチェック結果"},
    {"PBarPCheck", "プログラムチェック進行度"},
    // Base-point planner
    {"LbSKHP1", "ＨＰ 回数"},
    {"LbSKAT1", "こうげき 回数"},
    {"LbSKDF1", "ぼうぎょ 回数"},
    {"LbSKSP1", "とくしゅ 回数"},
    {"LbSKAG1", "すばやさ 回数"},
    {"LbSKHP2", "ＨＰ フルドーピング後の回数"},
    {"LbSKAT2", "こうげき フルドーピング後の回数"},
    {"LbSKDF2", "ぼうぎょ フルドーピング後の回数"},
    {"LbSKSP2", "とくしゅ フルドーピング後の回数"},
    {"LbSKAG2", "すばやさ フルドーピング後の回数"},
    {"LbSKHP3", "ＨＰ 合計"},
    {"LbSKAT3", "こうげき 合計"},
    {"LbSKDF3", "ぼうぎょ 合計"},
    {"LbSKSP3", "とくしゅ 合計"},
    {"LbSKAG3", "すばやさ 合計"},
    {"LBSUMKiso", "基礎ポイント計算リスト"},
};

} // namespace

// Searches below the window, so the window itself is never matched, and it must not be null. A
// second call sets the same texts again and does no harm.
void NameControlsForAssistiveTechnology(QWidget* window) {
    for (const AccessibleName& entry : Names) {
        // The search goes through all levels, so a control nested in a page or group box is found
        // too. One widget is returned per name: if two controls shared a name, only one of them
        // would get the text.
        auto* widget = window->findChild<QWidget*>(QString::fromLatin1(entry.objectName));
        // An entry without a matching control is passed over silently. Renaming a control
        // therefore loses its text with no error unless the table is changed along with it.
        if (!widget)
            continue;
        // A label's name is its text, the value a screen reader has to speak;
        // a fixed name would hide every result behind its heading. Its
        // heading goes into the description instead.
        if (qobject_cast<QLabel*>(widget))
            widget->setAccessibleDescription(QString::fromUtf8(entry.name));
        else
            widget->setAccessibleName(QString::fromUtf8(entry.name));
    }
}
