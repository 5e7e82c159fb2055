#pragma once
// The base-point page: defeat counts of the selected species and a defeat list's totals.

#include <QWidget>

class TMain;

class KisoPage : public QWidget {
    Q_OBJECT
  public:
    KisoPage(TMain& main, QWidget* parent);
    void UpdateKisoCounts();

  private:
    TMain& main_;
};
