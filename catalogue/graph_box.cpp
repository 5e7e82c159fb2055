/*
 * Draws seven bars for the selected species, each with its number beside it. RepaintGraph repaints
 * the boxes one by one; each PaintBox calls its handler on the GraphBox, which passes a fixed row
 * index to paintRow. That draws the bar, writes the number and raises paintCount_, the shared
 * counter by which RepaintGraph tells whether a box was really painted. The species is fetched
 * from the main window at every paint, so no copy here can go stale.
 */
#include "catalogue/graph_box.h"

#include "app/fonts.h"
#include "app/main_window.h"
#include "catalogue/graph_bar.h"
#include "catalogue/species_table.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace {

using Field = std::uint16_t korvale::SpeciesRecord::*;
using Handler = void (GraphBox::*)(QPainter&);

// Ties one row's labels to its data. The same member pointer reads the value from the species and
// from the maxima record. The handler must pass paintRow the entry's own position in Rows, so
// reordering the table means changing those indices too.
struct RowLayout {
    const char* suffix; // of the control names: LabelHP, LbHP, PaintBoxHP
    const char* caption;
    Field field;
    Handler handler;
};

// Top to bottom; すばやさ comes after とくこう and とくぼう here, unlike in the record.
const std::array<RowLayout, GraphBox::RowCount> Rows = {{
    {"HP", "　ＨＰ　：", &korvale::SpeciesRecord::HP, &GraphBox::PaintBoxHPPaint},
    {"AT", "こうげき：", &korvale::SpeciesRecord::AT, &GraphBox::PaintBoxATPaint},
    {"DF", "ぼうぎょ：", &korvale::SpeciesRecord::DF, &GraphBox::PaintBoxDFPaint},
    {"SA", "とくこう：", &korvale::SpeciesRecord::SA, &GraphBox::PaintBoxSAPaint},
    {"SD", "とくぼう：", &korvale::SpeciesRecord::SD, &GraphBox::PaintBoxSDPaint},
    {"AG", "すばやさ：", &korvale::SpeciesRecord::AG, &GraphBox::PaintBoxAGPaint},
    {"SUM", "　合計　：", &korvale::SpeciesRecord::SUM, &GraphBox::PaintBoxSUMPaint},
}};

constexpr int FirstRowY = 16;
constexpr int RowStep = 16;
constexpr int NameX = 8;
constexpr int NumberX = 75;
constexpr int BoxX = 113;
constexpr int BoxWidth = 256;
constexpr int BoxHeight = 12;
// The white background leaves the box's last column alone.
constexpr int PaintedWidth = 255;

const QColor EmptyBar(255, 255, 255);
const QColor FilledBar(255, 0, 255);

// A paint box: no background of its own, drawn only by its handler.
class PaintBox : public QWidget {
  public:
    // The handler is a member of graph, not of the box, so the box holds a reference to graph,
    // which must outlive it. Here graph is also the parent, which deletes its child boxes.
    PaintBox(GraphBox& graph, Handler handler, QWidget* parent)
        : QWidget(parent), graph_(graph), handler_(handler) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter canvas(this);
        (graph_.*handler_)(canvas);
    }

  private:
    GraphBox& graph_;
    Handler handler_;
};

} // namespace

GraphBox::GraphBox(TMain& main, QWidget* parent)
    : QGroupBox(QStringLiteral("ケルナドの成長率"), parent), main_(main) {
    setObjectName("GBGraph");
    setToolTip(QStringLiteral("ケルナドの成長率をグラフィカルに表示"));
    setFont(GothicFont(12));

    QPalette namePalette;
    namePalette.setColor(QPalette::WindowText, Qt::blue);
    for (int i = 0; i < RowCount; ++i) {
        const RowLayout& rowLayout = Rows[static_cast<std::size_t>(i)];
        const QString suffix = QString::fromLatin1(rowLayout.suffix);
        // Rows start 16 pixels apart: the first is at y 16 and the last, index 6, at 16 + 6 * 16 =
        // 112. Boxes 12 high leave a gap of 4.
        const int y = FirstRowY + i * RowStep;
        Row& row = rows_[static_cast<std::size_t>(i)];

        row.name = new QLabel(QString::fromUtf8(rowLayout.caption), this);
        row.name->setObjectName("Label" + suffix);
        row.name->setGeometry(NameX, y, 66, 12);
        row.name->setFont(GothicFont(12, true));
        row.name->setPalette(namePalette);

        row.number = new QLabel(QStringLiteral("0000"), this);
        row.number->setObjectName("Lb" + suffix);
        row.number->setGeometry(NumberX, y, 28, 13);
        row.number->setFont(GothicFont(13));

        row.box = new PaintBox(*this, rowLayout.handler, this);
        row.box->setObjectName("PaintBox" + suffix);
        row.box->setGeometry(BoxX, y, BoxWidth, BoxHeight);
    }
}

void GraphBox::RepaintGraph() {
    for (int i = 0; i < RowCount; ++i) {
        // Works because repaint() paints before it returns. With update() the paint would come
        // later, the counter would still be unchanged, and the comparison would say nothing about
        // the box.
        const int painted = paintCount_;
        rows_[static_cast<std::size_t>(i)].box->repaint();
        // A hidden or minimised window draws nothing; its numbers must still follow
        // the selection, as every caller reads them right afterwards.
        if (paintCount_ == painted)
            writeNumber(i);
    }
}

void GraphBox::PaintBoxHPPaint(QPainter& canvas) {
    paintRow(0, canvas);
}
void GraphBox::PaintBoxATPaint(QPainter& canvas) {
    paintRow(1, canvas);
}
void GraphBox::PaintBoxDFPaint(QPainter& canvas) {
    paintRow(2, canvas);
}
void GraphBox::PaintBoxSAPaint(QPainter& canvas) {
    paintRow(3, canvas);
}
void GraphBox::PaintBoxSDPaint(QPainter& canvas) {
    paintRow(4, canvas);
}
void GraphBox::PaintBoxAGPaint(QPainter& canvas) {
    paintRow(5, canvas);
}
void GraphBox::PaintBoxSUMPaint(QPainter& canvas) {
    paintRow(6, canvas);
}

// Without a selected species only the white background is drawn, which wipes the previous bar, and
// writeNumber clears the number.
void GraphBox::paintRow(int row, QPainter& canvas) {
    ++paintCount_;
    canvas.fillRect(0, 0, PaintedWidth, BoxHeight, EmptyBar);
    if (const korvale::SpeciesRecord* species = main_.selectedSpecies()) {
        const Field field = Rows[static_cast<std::size_t>(row)].field;
        const std::int32_t w =
            korvale::GraphBarLength(species->*field, main_.speciesTable().MaximaRecord.*field);
        // A bar longer than the box is cut at its edge.
        const int shown = std::min<std::int32_t>(w, BoxWidth);
        // A length of 300 is drawn as 256, filling the box to its last column; a length of 0
        // leaves the row white.
        if (shown > 0)
            canvas.fillRect(0, 0, shown, BoxHeight, FilledBar);
    }
    writeNumber(row);
}

// Called from paintRow and, when no paint took place, from RepaintGraph, so it fetches the species
// itself and relies on nothing from a paint.
void GraphBox::writeNumber(int row) {
    QLabel* label = rows_[static_cast<std::size_t>(row)].number;
    const korvale::SpeciesRecord* species = main_.selectedSpecies();
    if (!species) {
        label->setText(QString());
        return;
    }
    const Field field = Rows[static_cast<std::size_t>(row)].field;
    // Pads to four places, so 45 gets two leading spaces; a longer number would not be shortened.
    label->setText(QString::asprintf("%4d", static_cast<int>(species->*field)));
}
