#include "ui/page_controls.h"

#include "core/pages/controls.h"
#include "ui/control_rows.h"
#include "ui/help_context.h"
#include "ui/up_down.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>

void PageControls::place(QWidget* control, std::string_view name, const QRect& place) const {
    TakeRow(control, name);
    control->setGeometry(place);
    SetHelpContext(control, helpContext_);
}

QLineEdit* PageControls::edit(std::string_view name, const QRect& place) const {
    auto* edit = new QLineEdit(page_);
    this->place(edit, name, place);
    return edit;
}

QLineEdit* PageControls::numberEdit(std::string_view name, const QRect& place) const {
    QLineEdit* field = edit(name, place);
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    return field;
}

QPushButton* PageControls::button(std::string_view name, const QRect& place) const {
    auto* button = new QPushButton(page_);
    this->place(button, name, place);
    return button;
}

QCheckBox* PageControls::checkBox(std::string_view name, const QRect& place) const {
    auto* box = new QCheckBox(page_);
    this->place(box, name, place);
    return box;
}

QProgressBar* PageControls::progressBar(std::string_view name, const QRect& place) const {
    // A bar has no help context of its own: F1 there gives its page's.
    auto* bar = new QProgressBar(page_);
    TakeRow(bar, name);
    bar->setGeometry(place);
    return bar;
}

UpDown* PageControls::upDown(std::string_view name, const QRect& place) const {
    const korvale::Control& field = korvale::UpDownField(korvale::ControlNamed(name));
    auto* buddy = page_->findChild<QLineEdit*>(QString::fromLatin1(field.name), Qt::FindDirectChildrenOnly);
    Q_ASSERT(buddy);
    auto* upDown =
        new UpDown(buddy, field.group->min, field.group->max, QString::fromUtf8(field.text).toInt(), page_);
    this->place(upDown, name, place);
    return upDown;
}

QLabel* PageControls::label(std::string_view name, const QPoint& at) const {
    auto* label = new QLabel(page_);
    TakeRow(label, name);
    label->move(at);
    label->resize(label->sizeHint());
    return label;
}

QLabel* PageControls::label(std::string_view name, const QRect& place, bool centred) const {
    auto* label = new QLabel(page_);
    TakeRow(label, name);
    label->setGeometry(place);
    if (centred)
        label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* PageControls::glyph(const QString& name, const QRect& place, const QString& text) const {
    auto* label = new QLabel(text, page_);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

namespace {
// Replaces only the height of a row; the width still comes from the base class, so it follows the
// row's text.
class FixedRowHeight : public QStyledItemDelegate {
  public:
    FixedRowHeight(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

  private:
    int height_;
};
} // namespace

void SetRowHeight(QAbstractItemView* list, int height) {
    // A view does not own its delegate, so the list is also made its parent and deletes it.
    list->setItemDelegate(new FixedRowHeight(height, list));
}
