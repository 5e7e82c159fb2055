#pragma once
// The controls both faces show, surface by surface: what each is called, what
// it says and hints, and for an entry field its first text, its width, its
// range group and when it is checked. The window builds its controls from
// these rows (placing them itself); the page's markup is written from them
// when the page is built. A surface's fields stand in their tab order, which
// is the order its model numbers them in.

#include "core/text/field_widths.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvale {

enum class Surface {
    MainWindow,
    SpeciesPanel,
    Graph,
    CalcPage,
    CheckPage,
    ProgramPage,
    PlannerPage,
    GainedDialog,
    CandidatesWindow,
    HelpWindow,
    AboutBox,
};
inline constexpr int SurfaceCount = 11;

enum class ControlKind {
    Field,    // a numeric entry field
    TextBox,  // a field of any text, not checked
    UpDown,   // the spinner beside a field
    Output,   // a label that shows a result
    Caption,  // a label that says what stands beside it
    Button,   // a push button
    CheckBox, // a check box
    List,     // a list box or table
    Progress, // a progress bar
    Bar,      // a bar of the growth graph
    Group,    // a group box, its text the title
    Title,    // the surface's own title
};

// When a field is checked: on leaving it, on Enter in it, on each change (bits).
enum FieldCheck : unsigned { CheckOnLeave = 1, CheckOnEnter = 2, CheckOnChange = 4 };

struct Control {
    const char* name = ""; // object name and element id: "levelEdit"
    ControlKind kind = ControlKind::Caption;
    const char* text = ""; // what it says: a caption (a desktop access key marked "&"), a field's first text
    const char* accessibleName = "";   // empty where its text names it
    const char* hint = "";             // the tool tip
    const FieldGroup* group = nullptr; // a field's range group
    unsigned checks = 0;               // a field's FieldCheck bits
    int maxLength = 0;                 // the characters a field takes; 0: any
    const char* buddy = "";            // an up-down's field, in whose group's range it steps
    // Where it stands in the calculation page's grid of stats (rows ＨＰ こうげき ぼうぎょ
    // とくしゅ すばやさ) and columns (個体値 基礎ﾎﾟｲﾝﾄ 基礎LV 計算結果), as both faces lay
    // it out: a column's heading has no row, a row's caption no column; -1 for none.
    int gridRow = -1;
    int gridColumn = -1;
};

std::span<const Control> SurfaceControls(Surface surface);
// The field an up-down steps, and with it the range it steps in.
const Control& UpDownField(const Control& upDown);
// The controls of one cell of the calculation page's grid, in their order there.
std::vector<const Control*> CalcGridCell(int row, int column);
inline constexpr int CalcGridRows = 5;
inline constexpr int CalcGridColumns = 4;
// A surface's fields, in tab order.
std::vector<const Control*> SurfaceFields(Surface surface);
// The control of that name on any surface; throws std::out_of_range for a
// name no surface has.
const Control& ControlNamed(std::string_view name);
// The surface's name ("calcPage"), as the page's markup and the tests know it.
const char* SurfaceName(Surface surface);

// A caption as a face without access keys shows it: "目次(&C)" → "目次",
// "&Save" → "Save", "&&" → "&".
std::string PlainCaption(std::string_view caption);

// Texts that change with what is shown (UTF-8).
// The graph's title: "No.001 ペツメの成長率", or the surface's own with no species.
std::string GraphCaption(std::string_view speciesNameUtf8);
// The help window's title with a topic shown.
std::string HelpWindowTitle(std::string_view topicTitle);
// Shown at start-up where code page 932 cannot be converted; nothing else runs.
inline constexpr const char* NoCodePageMessage =
    "このシステムではシフトJIS(コードページ932)の文字を変換できないため、KORVALEを起動できません";

} // namespace korvale
