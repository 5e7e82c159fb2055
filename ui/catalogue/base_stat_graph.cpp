#include "ui/catalogue/base_stat_graph.h"

#include "core/catalogue/graph_bar.h"
#include "ui/catalogue/species_catalogue.h"
#include "ui/control_rows.h"
#include "ui/fonts.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

using Field = std::uint16_t korvale::SpeciesRecord::*;

struct RowLayout {
    const char* name; // heads the object names: hpBarCaption, hpBarValue, hpBar
    // A pointer to member, so one entry picks the same column from both the selected species and
    // the record of maxima; value and scale cannot drift apart.
    Field field;
};

// Top to bottom; すばやさ comes after とくこう and とくぼう here, unlike in the record.
const std::array<RowLayout, BaseStatGraph::RowCount> Rows = {{
    {"hp", &korvale::SpeciesRecord::HP},
    {"attack", &korvale::SpeciesRecord::AT},
    {"defense", &korvale::SpeciesRecord::DF},
    {"specialAttack", &korvale::SpeciesRecord::SA},
    {"specialDefense", &korvale::SpeciesRecord::SD},
    {"speed", &korvale::SpeciesRecord::AG},
    {"total", &korvale::SpeciesRecord::SUM},
}};

constexpr int FirstRowY = 16;
// Row i starts at 16 + 16 * i, so the last of the seven is at 112. Bars are 12 high, which leaves
// a gap of 4.
constexpr int RowStep = 16;
constexpr int CaptionX = 8;
constexpr int NumberX = 75;
constexpr int BoxX = 113;
constexpr int BoxWidth = 256;
constexpr int BoxHeight = 12;
// The white background leaves the box's last column alone.
constexpr int PaintedWidth = 255;

const QColor EmptyBar(255, 255, 255);
const QColor FilledBar(255, 0, 255);

// A bar's box: no background of its own, drawn only by the graph.
class BarBox : public QWidget {
  public:
    // The box is made inside the graph's constructor, so it may only store the reference here and
    // not use the graph yet. As a child of the graph it does not outlive it.
    BarBox(BaseStatGraph& graph, int row, QWidget* parent) : QWidget(parent), graph_(graph), row_(row) {}

  protected:
    // Qt allows painting on a widget only during its paint event, so the painter is made here and
    // lent to the graph for one call.
    void paintEvent(QPaintEvent*) override {
        QPainter canvas(this);
        graph_.paintBar(row_, canvas);
    }

  private:
    BaseStatGraph& graph_;
    int row_;
};

} // namespace

BaseStatGraph::BaseStatGraph(const SpeciesCatalogue& catalogue, QWidget* parent)
    : QGroupBox(parent), catalogue_(catalogue) {
    TakeRow(this, "graph");
    setFont(GothicFont(12));

    QPalette captionPalette;
    captionPalette.setColor(QPalette::WindowText, Qt::blue);
    for (int i = 0; i < RowCount; ++i) {
        const RowLayout& rowLayout = Rows[static_cast<std::size_t>(i)];
        const std::string name = rowLayout.name;
        const int y = FirstRowY + i * RowStep;
        Row& row = rows_[static_cast<std::size_t>(i)];

        row.caption = new QLabel(this);
        TakeRow(row.caption, name + "BarCaption");
        row.caption->setGeometry(CaptionX, y, 66, 12);
        row.caption->setFont(GothicFont(12, true));
        row.caption->setPalette(captionPalette);

        // Its row's design text, until the bars are first drawn.
        row.number = new QLabel(this);
        TakeRow(row.number, name + "BarValue");
        row.number->setGeometry(NumberX, y, 28, 13);
        row.number->setFont(GothicFont(13));

        row.bar = new BarBox(*this, i, this);
        TakeRow(row.bar, name + "Bar");
        row.bar->setGeometry(BoxX, y, BoxWidth, BoxHeight);
    }
}

void BaseStatGraph::repaintBars() {
    for (int i = 0; i < RowCount; ++i) {
        // If the count is 5 before the repaint and 6 after it, paintBar() ran and has written the
        // number; if it is still 5, no paint event came.
        const int painted = paintCount_;
        rows_[static_cast<std::size_t>(i)].bar->repaint();
        // A hidden or minimised window draws nothing; its numbers must still follow
        // the selection, as every caller reads them right afterwards.
        if (paintCount_ == painted)
            writeNumber(i);
    }
}

void BaseStatGraph::paintBar(int row, QPainter& canvas) {
    ++paintCount_;
    // White goes first, so a shorter bar leaves no rest of a longer one, and without a selected
    // species the box stays empty.
    canvas.fillRect(0, 0, PaintedWidth, BoxHeight, EmptyBar);
    if (const korvale::SpeciesRecord* species = catalogue_.selectedSpecies()) {
        const Field field = Rows[static_cast<std::size_t>(row)].field;
        const std::int32_t w =
            korvale::GraphBarLength(species->*field, catalogue_.table().MaximaRecord.*field);
        // A bar longer than the box is cut at its edge.
        const int shown = std::min<std::int32_t>(w, BoxWidth);
        // A length of 300 was cut to 256 above; a length of 0 leaves just the white.
        if (shown > 0)
            canvas.fillRect(0, 0, shown, BoxHeight, FilledBar);
    }
    writeNumber(row);
}

void BaseStatGraph::writeNumber(int row) {
    QLabel* label = rows_[static_cast<std::size_t>(row)].number;
    const korvale::SpeciesRecord* species = catalogue_.selectedSpecies();
    if (!species) {
        // Blank rather than 0, so that no selection cannot be mistaken for a stat of zero.
        label->setText(QString());
        return;
    }
    const Field field = Rows[static_cast<std::size_t>(row)].field;
    // Pads to four places on the left, so 85 gets two leading spaces and units line up in a
    // fixed-pitch face. Five digits would not be cut.
    label->setText(QString::asprintf("%4d", static_cast<int>(species->*field)));
}
