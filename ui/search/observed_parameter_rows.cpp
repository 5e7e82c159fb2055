/*
 * Builds, reads and fills six parameter fields that the functions share as an array in one fixed
 * order: HP, attack, defense, special attack, special defense, speed. Control names, captions and
 * values are all matched to a field by that position, so a change of order has to be made in each
 * of them.
 */
#include "ui/search/observed_parameter_rows.h"

#include "core/text/field_widths.h"
#include "ui/input/field_check.h"
#include "ui/input/field_text.h"
#include "ui/page_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>

namespace {
constexpr const char* StatNames[] = {"Hp", "Attack", "Defense", "SpecialAttack", "SpecialDefense", "Speed"};
// One entry fewer than StatNames: the speed caption comes from the page, so index 5 must not reach
// this array.
constexpr const char* Captions[] = {"ＨＰ　　：", "こうげき：", "ぼうぎょ：", "とくこう：", "とくぼう："};
constexpr const char* FieldHint = "捕まえたケルナドのパラメータ";
constexpr int RowPitch = 24;
} // namespace

std::array<QLineEdit*, 6> AddObservedParameterRows(const PageControls& controls, FieldChecker& fields,
                                                   const ObservedParameterRows& rows) {
    std::array<QLineEdit*, 6> edits{};
    for (int i = 0; i < 6; ++i) {
        const QString name = QString::fromUtf8(rows.namePrefix) + QString::fromUtf8(StatNames[i]);
        const char* caption = i < 5 ? Captions[i] : rows.speedCaption;
        controls.label(name + QStringLiteral("Caption"), {rows.captionX, 40 + RowPitch * i},
                       QString::fromUtf8(caption));
        // The field sits 3 pixels above its caption: in row 2 the caption is at 40 + 48 = 88 and
        // the field at 85.
        const int y = 37 + RowPitch * i;
        // The temporary byte array lasts until the call ends, so the name pointer is good only
        // during it.
        QLineEdit* edit = controls.numberEdit((name + QStringLiteral("Edit")).toUtf8().constData(),
                                              {rows.fieldX, y, 33, 20}, "999", 3, FieldHint);
        fields.attach(edit, korvale::FieldGroups::ObservedParam, CheckOnLeave);
        // The arrows begin where the 33-pixel field ends: with fieldX 100 they start at 133.
        if (rows.withUpDowns)
            controls.upDown((name + QStringLiteral("UpDown")).toUtf8().constData(), edit,
                            {rows.fieldX + 33, y, 15, 20}, 1, 999, 999);
        edits[static_cast<std::size_t>(i)] = edit;
    }
    return edits;
}

korvale::ObservedParameters ReadObservedParameters(const std::array<QLineEdit*, 6>& edits) {
    const auto read = [&](int i) {
        return ReadFieldNumber(edits[static_cast<std::size_t>(i)], korvale::FieldGroups::ObservedParam);
    };
    // Filled by position, so the struct's members must be declared in the array's order. The
    // braces also make the reads run from the first field to the last.
    return {read(0), read(1), read(2), read(3), read(4), read(5)};
}

void ShowObservedParameters(const std::array<QLineEdit*, 6>& edits,
                            const korvale::ObservedParameters& observed) {
    // Has to list the members in field order, because the loop pairs them with the fields by
    // index.
    const std::uint16_t values[] = {observed.HP, observed.AT, observed.DF,
                                    observed.SA, observed.SD, observed.AG};
    for (std::size_t i = 0; i < edits.size(); ++i)
        edits[i]->setText(QString::number(values[i]));
}
