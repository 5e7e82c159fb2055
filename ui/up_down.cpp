#include "ui/up_down.h"

#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

UpDown::UpDown(QLineEdit* buddy, int min, int max, int position, QWidget* parent)
    : QWidget(parent), buddy_(buddy), min_(min), max_(max), position_(position), up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setObjectName("up");
    down_->setObjectName("down");
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDown::stepDown);
}

void UpDown::step(int delta) {
    // Like a spinner bound to its edit box: a number the user typed there is
    // where the next step starts from.
    // From a number out of the range, the first step lands on the nearest end
    // of it: the value the user came nearest to is the one to correct to.
    bool ok = false;
    const int typed = buddy_->text().trimmed().toInt(&ok);
    if (ok && (typed < min_ || typed > max_))
        position_ = std::clamp(typed, min_, max_);
    else
        position_ = std::clamp((ok ? typed : position_) + delta, min_, max_);
    const QString text = QString::number(position_);
    if (buddy_->text() != text)
        buddy_->setText(text);
}

void UpDown::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}
