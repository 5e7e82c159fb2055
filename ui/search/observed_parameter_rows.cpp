#include "ui/search/observed_parameter_rows.h"

#include "ui/input/field_check.h"
#include "ui/page_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <string>

namespace {
constexpr const char* StatNames[] = {"Hp", "Attack", "Defense", "SpecialAttack", "SpecialDefense", "Speed"};
constexpr int RowPitch = 24;
} // namespace

std::array<QLineEdit*, 6> AddObservedParameterRows(const PageControls& controls, FieldChecker& fields,
                                                   const ObservedParameterRows& rows) {
    std::array<QLineEdit*, 6> edits{};
    for (int i = 0; i < 6; ++i) {
        const std::string name = std::string(rows.namePrefix) + StatNames[i];
        controls.label(name + "Caption", {rows.captionX, 40 + RowPitch * i});
        const int y = 37 + RowPitch * i;
        QLineEdit* edit = controls.numberEdit(name + "Edit", {rows.fieldX, y, 33, 20});
        fields.attach(edit);
        if (rows.withUpDowns)
            controls.upDown(name + "UpDown", {rows.fieldX + 33, y, 15, 20});
        edits[static_cast<std::size_t>(i)] = edit;
    }
    return edits;
}
