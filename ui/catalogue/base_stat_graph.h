#pragma once
// The group box with the seven base-stat bars of the selected species, each
// scaled against the largest value of its column in the loaded table.

#include <QGroupBox>

#include <array>

class QLabel;
class QPainter;
class SpeciesCatalogue;

class BaseStatGraph : public QGroupBox {
    Q_OBJECT
  public:
    BaseStatGraph(const SpeciesCatalogue& catalogue, QWidget* parent);

    static constexpr int RowCount = 7;

    // Draws all seven bars again, synchronously, top to bottom; each bar has
    // written its number label before the next one is drawn.
    void repaintBars();

    // Draws bar `row` (0 = ＨＰ ... 6 = 合計) and writes its number label.
    void paintBar(int row, QPainter& canvas);

  private:
    struct Row {
        QLabel* caption = nullptr;
        QLabel* number = nullptr;
        QWidget* bar = nullptr;
    };

    void writeNumber(int row);

    const SpeciesCatalogue& catalogue_;
    std::array<Row, RowCount> rows_;
    int paintCount_ = 0; // tells repaintBars whether a bar was really drawn
};
