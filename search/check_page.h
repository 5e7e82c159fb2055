#pragma once
// The parameter check page: which individual values fit one observation.

#include <QWidget>

class TMain;

class CheckPage : public QWidget {
    Q_OBJECT
  public:
    CheckPage(TMain& main, QWidget* parent);

  private:
    TMain& main_;
};
