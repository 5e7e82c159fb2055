#pragma once
// The group box with the seven base-stat bars of the selected species.

#include <QGroupBox>

class TMain;

class GraphBox : public QGroupBox {
    Q_OBJECT
  public:
    GraphBox(TMain& main, QWidget* parent);

    // Draws all seven bars again, synchronously, in row order.
    void RepaintGraph();

  private:
    TMain& main_;
};
