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
#include <algorithm>
#include <utility>

namespace {

// The grid's places as the window was designed: a column's left edge, the
// width of a field and of a label in it; rows 24 pixels apart.
constexpr int ColumnX[korvale::CalcGridColumns] = {88, 132, 199, 252};
constexpr int FieldWidth[korvale::CalcGridColumns] = {25, 41, 0, 0};
constexpr int LabelWidth[korvale::CalcGridColumns] = {25, 0, 24, 39};
constexpr int HeadingX[korvale::CalcGridColumns] = {84, 128, 192, 248};
constexpr int HeadingWidth[korvale::CalcGridColumns] = {40, 60, 50, 60};
constexpr int FirstRowY = 58;
constexpr int RowPitch = 24;
// A cell of two results (とくしゅ's): each under its own caption, side by side, 56 pixels apart.
constexpr int PairPitch = 56;

int RowY(int row) {
    return FirstRowY + RowPitch * row;
}

} // namespace

ParameterCalcPage::ParameterCalcPage(const SpeciesCatalogue& catalogue, FieldChecker& fields, QWidget* parent)
    : QWidget(parent), catalogue_(catalogue) {
    setFont(PGothicFont(12));
    const PageControls controls(this, korvale::HelpContext::CalcPage);
    controls.label("calcLevelCaption", {8, 10, 48, 16}, false);
    fields_.push_back(addEdit(controls, "levelEdit", {56, 10, 33, 20}));
    fields_.back()->setAttribute(Qt::WA_InputMethodEnabled, false);
    controls.upDown("levelUpDown", {89, 10, 15, 20});

    exportButton_ = controls.button("exportButton", {272, 8, 75, 25});
    exportButton_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    connect(exportButton_, &QPushButton::clicked, this, &ParameterCalcPage::exportStatTable);

    // The grid of stats and columns, each control where its row puts it.
    for (int column = 0; column < korvale::CalcGridColumns; ++column)
        for (const korvale::Control* c : korvale::CalcGridCell(-1, column))
            controls.label(c->name, {HeadingX[column], 42, HeadingWidth[column], 13}, false);
    for (int row = 0; row < korvale::CalcGridRows; ++row) {
        for (const korvale::Control* c : korvale::CalcGridCell(row, -1))
            controls.label(c->name, {16, RowY(row), 65, 13}, false);
        for (int column = 0; column < korvale::CalcGridColumns; ++column) {
            const std::vector<const korvale::Control*> cell = korvale::CalcGridCell(row, column);
            const bool pair = cell.size() > 1;
            int captions = 0, results = 0;
            for (const korvale::Control* c : cell) {
                const int x = ColumnX[column];
                if (c->kind == korvale::ControlKind::Field)
                    fields_.push_back(addEdit(controls, c->name, {x, RowY(row), FieldWidth[column], 20}));
                else if (c->kind == korvale::ControlKind::Caption)
                    controls.label(c->name, {x - 2 + PairPitch * captions++, RowY(row) - 3, PairPitch, 13},
                                   false);
                else
                    labels_.push_back(controls.label(
                        c->name,
                        {x + PairPitch * results++, RowY(row) + (pair ? 10 : 3), LabelWidth[column], 12},
                        true));
            }
        }
    }
    // The model numbers its fields in their tab order.
    std::sort(fields_.begin(), fields_.end(), [](const QLineEdit* a, const QLineEdit* b) {
        return *korvale::CalcFieldNamed(a->objectName().toStdString()) <
               *korvale::CalcFieldNamed(b->objectName().toStdString());
    });

    // Down each column of entry fields, then the button.
    for (std::size_t i = 1; i < fields_.size(); ++i)
        setTabOrder(fields_[i - 1], fields_[i]);
    setTabOrder(fields_.back(), exportButton_);

    // Each field is checked when its row says: the level on every change as
    // well, so each valid keystroke and each spinner click recalculates at once.
    for (QLineEdit* edit : fields_)
        fields.attach(edit);
}

QLineEdit* ParameterCalcPage::addEdit(const PageControls& controls, std::string_view name,
                                      const QRect& place) {
    QLineEdit* edit = controls.edit(name, place);
    // The fields are as narrow as the game players know them; the line edit's
    // own inner padding would hide a digit of 65535.
    edit->setTextMargins(-2, 0, -2, 0);
    return edit;
}

QLabel* ParameterCalcPage::label(std::string_view name) const {
    for (QLabel* l : labels_)
        if (l->objectName() == QLatin1StringView(name.data(), static_cast<qsizetype>(name.size())))
            return l;
    return nullptr;
}

korvale::CalcPage ParameterCalcPage::model() const {
    korvale::CalcPage page;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        page.setText(static_cast<korvale::CalcField>(i), fields_[i]->text().toStdString());
    return page;
}

void ParameterCalcPage::showFields(const korvale::CalcPage& page) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const QString text = QString::fromStdString(page.text(static_cast<korvale::CalcField>(i)));
        if (fields_[i]->text() != text)
            fields_[i]->setText(text);
    }
}

void ParameterCalcPage::showTexts(const std::vector<korvale::ShownText>& texts) {
    for (const korvale::ShownText& t : texts)
        if (QLabel* shown = label(t.label))
            shown->setText(QString::fromStdString(t.text));
}

void ParameterCalcPage::recalculate() {
    showTexts(model().shownResults(catalogue_.selectedSpecies()));
}

void ParameterCalcPage::applyKotaiWord(korvale::KotaiWord word) {
    korvale::CalcPage page = model();
    page.applyKotaiWord(word);
    // The fields must be written first, because recalculate() builds its own model from them and
    // would otherwise compute with the old values.
    showFields(page);
    recalculate();
}

void ParameterCalcPage::applyPreset(korvale::ValuePreset preset) {
    // Starting from the current texts lets any field the preset does not touch keep its entry.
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
    showTexts(table.shown);
    WriteExportFile(path, table.bytes);
}
