#pragma once
// The group box with the seven base-stat bars of the selected species.

#include <QGroupBox>

#include <array>

class QLabel;
class QPainter;
class TMain;

namespace korvale {
struct SpeciesRecord;
}

class GraphBox : public QGroupBox {
    Q_OBJECT
  public:
    GraphBox(TMain& main, QWidget* parent);

    static constexpr int RowCount = 7;

    // Draws all seven bars again, synchronously, in row order; each box's paint
    // handler has written its number label before the next box is drawn.
    void RepaintGraph();

    // The paint handlers of the seven boxes, top to bottom.
    void PaintBoxHPPaint(QPainter& canvas);
    void PaintBoxATPaint(QPainter& canvas);
    void PaintBoxDFPaint(QPainter& canvas);
    void PaintBoxSAPaint(QPainter& canvas);
    void PaintBoxSDPaint(QPainter& canvas);
    void PaintBoxAGPaint(QPainter& canvas);
    void PaintBoxSUMPaint(QPainter& canvas);

  private:
    struct Row {
        QLabel* name = nullptr;
        QLabel* number = nullptr;
        QWidget* box = nullptr;
    };

    void paintRow(int row, QPainter& canvas);
    void writeNumber(int row);

    TMain& main_;
    std::array<Row, RowCount> rows_;
    int paintCount_ = 0; // tells RepaintGraph whether a box was really drawn
};
