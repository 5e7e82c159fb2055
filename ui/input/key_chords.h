#pragma once
// Keys on one window's controls as the desktop has them: Return presses a
// focused push button as Space does, and an Alt chord that no access key takes
// types nothing into a field.

#include <QObject>

class QWidget;

class KeyChords : public QObject {
    Q_OBJECT
  public:
    // Acts on the controls of `window`, which owns it.
    explicit KeyChords(QWidget* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
};
