#pragma once
// The program check page: a list of observations and the words that fit them all.

#include <QWidget>

class TMain;

class ProgramPage : public QWidget {
    Q_OBJECT
  public:
    ProgramPage(TMain& main, QWidget* parent);

  private:
    TMain& main_;
};
