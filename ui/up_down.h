#pragma once
// A pair of small arrow buttons attached to an edit box: each click moves the
// position by one within its range (no wrap) and writes it as plain digits
// into the edit box, which still accepts any typed text.

#include <QWidget>

class QLineEdit;
class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
  public:
    UpDown(QLineEdit* buddy, int min, int max, int position, QWidget* parent);

    int position() const { return position_; }
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    QLineEdit* buddy() const { return buddy_; }

  public slots:
    void stepUp() { step(+1); }
    void stepDown() { step(-1); }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void step(int delta);

    QLineEdit* buddy_;
    int min_;
    int max_;
    int position_;
    QToolButton* up_;
    QToolButton* down_;
};
