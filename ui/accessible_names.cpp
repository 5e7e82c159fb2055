/*
 * Gives widgets the texts that assistive technology reads, taken from one fixed table keyed by
 * object name. The table is turned into a hash on the first call, and each call then walks the
 * widgets below a given root and looks each one up. What is found becomes the accessible
 * description of a label and the accessible name of anything else. Widgets without an entry keep
 * what they have, so renaming a control without changing its entry here silently drops its text.
 */
#include "ui/accessible_names.h"

#include <QHash>
#include <QLabel>
#include <QWidget>

#include <iterator>

namespace {

// One table row. Both members point to string literals, which live as long as the program, so the
// table can be constexpr and owns nothing.
struct AccessibleName {
    // Must equal the widget's objectName exactly, case included: hpBar and hpBarValue are separate
    // entries for separate controls.
    const char* objectName;
    // Decoded as UTF-8 when the hash is built, so the literals must be compiled as UTF-8.
    const char* name;
};

// Captions of buttons, check boxes and group boxes already name them; these are
// the controls whose meaning a sighted user takes from the labels around them.
constexpr AccessibleName Names[] = {
    {"speciesList", "ケルナド一覧"},
    {"hpBarValue", "ＨＰ 成長率"},
    {"attackBarValue", "こうげき 成長率"},
    {"defenseBarValue", "ぼうぎょ 成長率"},
    {"specialAttackBarValue", "とくこう 成長率"},
    {"specialDefenseBarValue", "とくぼう 成長率"},
    {"speedBarValue", "すばやさ 成長率"},
    {"totalBarValue", "合計 成長率"},
    {"hpBar", "ＨＰ 成長率グラフ"},
    {"attackBar", "こうげき 成長率グラフ"},
    {"defenseBar", "ぼうぎょ 成長率グラフ"},
    {"specialAttackBar", "とくこう 成長率グラフ"},
    {"specialDefenseBar", "とくぼう 成長率グラフ"},
    {"speedBar", "すばやさ 成長率グラフ"},
    {"totalBar", "合計 成長率グラフ"},
    // Parameter calculation
    {"levelEdit", "レベル"},
    {"levelUpDown", "レベル 増減"},
    {"exportButton", "一覧をファイルに出力"},
    {"hpKotaiLabel", "ＨＰ 個体値"},
    {"attackKotaiEdit", "こうげき 個体値"},
    {"defenseKotaiEdit", "ぼうぎょ 個体値"},
    {"specialKotaiEdit", "とくしゅ 個体値"},
    {"speedKotaiEdit", "すばやさ 個体値"},
    {"hpKisoEdit", "ＨＰ 基礎ポイント"},
    {"attackKisoEdit", "こうげき 基礎ポイント"},
    {"defenseKisoEdit", "ぼうぎょ 基礎ポイント"},
    {"specialKisoEdit", "とくしゅ 基礎ポイント"},
    {"speedKisoEdit", "すばやさ 基礎ポイント"},
    {"hpKisoLevelLabel", "ＨＰ 基礎LV"},
    {"attackKisoLevelLabel", "こうげき 基礎LV"},
    {"defenseKisoLevelLabel", "ぼうぎょ 基礎LV"},
    {"specialKisoLevelLabel", "とくしゅ 基礎LV"},
    {"speedKisoLevelLabel", "すばやさ 基礎LV"},
    {"hpParameterLabel", "ＨＰ 計算結果"},
    {"attackParameterLabel", "こうげき 計算結果"},
    {"defenseParameterLabel", "ぼうぎょ 計算結果"},
    {"specialAttackParameterLabel", "とくこう 計算結果"},
    {"specialDefenseParameterLabel", "とくぼう 計算結果"},
    {"speedParameterLabel", "すばやさ 計算結果"},
    // Parameter check
    {"checkLevelEdit", "捕まえたレベル"},
    {"checkHpEdit", "ＨＰ パラメータ"},
    {"checkAttackEdit", "こうげき パラメータ"},
    {"checkDefenseEdit", "ぼうぎょ パラメータ"},
    {"checkSpecialAttackEdit", "とくこう パラメータ"},
    {"checkSpecialDefenseEdit", "とくぼう パラメータ"},
    {"checkSpeedEdit", "すばやさ パラメータ"},
    {"checkResultList", "個体値の候補"},
    {"checkProgressBar", "チェック進行度"},
    // Program check
    {"observationLevelEdit", "観察レベル"},
    {"observationLevelUpDown", "観察レベル 増減"},
    {"observationHpEdit", "ＨＰ 観察パラメータ"},
    {"observationAttackEdit", "こうげき 観察パラメータ"},
    {"observationDefenseEdit", "ぼうぎょ 観察パラメータ"},
    {"observationSpecialAttackEdit", "とくこう 観察パラメータ"},
    {"observationSpecialDefenseEdit", "とくぼう 観察パラメータ"},
    {"observationSpeedEdit", "すばやさ 観察パラメータ"},
    {"observationHpUpDown", "ＨＰ 観察パラメータ 増減"},
    {"observationAttackUpDown", "こうげき 観察パラメータ 増減"},
    {"observationDefenseUpDown", "ぼうぎょ 観察パラメータ 増減"},
    {"observationSpecialAttackUpDown", "とくこう 観察パラメータ 増減"},
    {"observationSpecialDefenseUpDown", "とくぼう 観察パラメータ 増減"},
    {"observationSpeedUpDown", "すばやさ 観察パラメータ 増減"},
    {"hpDopingEdit", "ＨＰ ドーピング回数"},
    {"attackDopingEdit", "こうげき ドーピング回数"},
    {"defenseDopingEdit", "ぼうぎょ ドーピング回数"},
    {"specialDopingEdit", "とくしゅ ドーピング回数"},
    {"speedDopingEdit", "すばやさ ドーピング回数"},
    {"hpDopingUpDown", "ＨＰ ドーピング回数 増減"},
    {"attackDopingUpDown", "こうげき ドーピング回数 増減"},
    {"defenseDopingUpDown", "ぼうぎょ ドーピング回数 増減"},
    {"specialDopingUpDown", "とくしゅ ドーピング回数 増減"},
    {"speedDopingUpDown", "すばやさ ドーピング回数 増減"},
    {"observationList", "プログラム一覧"},
    {"programResultList", "プログラムチェック結果"},
    {"programProgressBar", "プログラムチェック進行度"},
    // Base-point planner
    {"hpDefeatCountLabel", "ＨＰ 回数"},
    {"attackDefeatCountLabel", "こうげき 回数"},
    {"defenseDefeatCountLabel", "ぼうぎょ 回数"},
    {"specialDefeatCountLabel", "とくしゅ 回数"},
    {"speedDefeatCountLabel", "すばやさ 回数"},
    {"hpDopedDefeatCountLabel", "ＨＰ フルドーピング後の回数"},
    {"attackDopedDefeatCountLabel", "こうげき フルドーピング後の回数"},
    {"defenseDopedDefeatCountLabel", "ぼうぎょ フルドーピング後の回数"},
    {"specialDopedDefeatCountLabel", "とくしゅ フルドーピング後の回数"},
    {"speedDopedDefeatCountLabel", "すばやさ フルドーピング後の回数"},
    {"hpKisoTotalLabel", "ＨＰ 合計"},
    {"attackKisoTotalLabel", "こうげき 合計"},
    {"defenseKisoTotalLabel", "ぼうぎょ 合計"},
    {"specialKisoTotalLabel", "とくしゅ 合計"},
    {"speedKisoTotalLabel", "すばやさ 合計"},
    {"defeatList", "基礎ポイント計算リスト"},
};

} // namespace

// The root must not be null, and the widgets must already exist with their object names set: those
// created later are missed until another call. Calling again is harmless, as it sets the same
// texts. The root itself is not among the widgets visited.
void NameControlsForAssistiveTechnology(QWidget* root) {
    // One walk over the widgets, each looked up by its object name.
    static const QHash<QString, QString> names = [] {
        // Built inside the initializer of a static local, so this runs once, on the first call,
        // and later calls share the finished constant hash.
        QHash<QString, QString> byObjectName;
        // Makes room for the whole table up front, so the inserts below do not rehash as it grows.
        byObjectName.reserve(static_cast<qsizetype>(std::size(Names)));
        // Inserting an existing key replaces its value, so if an object name were listed twice,
        // the later entry would win. Keys are read as Latin-1, which suffices for their plain
        // ASCII; the Japanese texts need UTF-8.
        for (const AccessibleName& entry : Names)
            byObjectName.insert(QString::fromLatin1(entry.objectName), QString::fromUtf8(entry.name));
        // Returned by value and moved or elided into the static, so no second copy of the table is
        // made.
        return byObjectName;
    }();
    // The search is recursive, so controls nested in pages and group boxes are reached from the
    // top widget. The list is complete before the loop starts, and setting texts does not alter
    // it.
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // A widget without an object name looks up the empty string, which is no key in the table,
        // and is skipped like any other unlisted widget. For a listed label such as hpKotaiLabel,
        // the iterator yields ＨＰ 個体値, which goes into its description while its number stays the
        // spoken name.
        const auto name = names.constFind(widget->objectName());
        // The iterator may be dereferenced only after this test, because the end iterator has no
        // value.
        if (name == names.cend())
            continue;
        // A label's name is its text, the value a screen reader has to speak;
        // a fixed name would hide every result behind its heading. Its
        // heading goes into the description instead.
        if (qobject_cast<QLabel*>(widget))
            widget->setAccessibleDescription(*name);
        else
            widget->setAccessibleName(*name);
    }
}
