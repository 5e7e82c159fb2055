/*
 * Makes a page's child widgets at fixed pixel places. Each helper creates its widget as a child of
 * page_, so Qt deletes it along with the page and callers hold plain pointers they must not
 * delete. Fields, buttons and up-downs also get the page's help context, while labels do not.
 * SetRowHeight stands apart from the class and works on a list view through its item delegate.
 */
#include "ui/page_controls.h"

#include "ui/help_context.h"
#include "ui/up_down.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>

QLineEdit* PageControls::edit(const char* name, const QRect& place, const char* text, int maxLength,
                              const char* hint) const {
    auto* edit = new QLineEdit(QString::fromUtf8(text), page_);
    edit->setObjectName(name);
    edit->setGeometry(place);
    // A limit of 0 handed to Qt would let nothing be typed, so 0 skips the call.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setToolTip(QString::fromUtf8(hint));
    SetHelpContext(edit, helpContext_);
    return edit;
}

QLineEdit* PageControls::numberEdit(const char* name, const QRect& place, const char* text, int maxLength,
                                    const char* hint) const {
    QLineEdit* field = edit(name, place, text, maxLength, hint);
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    return field;
}

QPushButton* PageControls::button(const char* name, const QRect& place, const char* caption,
                                  const char* hint) const {
    auto* button = new QPushButton(QString::fromUtf8(caption), page_);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setToolTip(QString::fromUtf8(hint));
    SetHelpContext(button, helpContext_);
    return button;
}

UpDown* PageControls::upDown(const char* name, QLineEdit* buddy, const QRect& place, int min, int max,
                             int position) const {
    auto* upDown = new UpDown(buddy, min, max, position, page_);
    upDown->setObjectName(name);
    upDown->setGeometry(place);
    SetHelpContext(upDown, helpContext_);
    return upDown;
}

QLabel* PageControls::label(const QString& name, const QPoint& at, const QString& caption) const {
    auto* label = new QLabel(caption, page_);
    label->setObjectName(name);
    label->move(at);
    // The size comes from the font in force now. A caller that sets another font afterwards has to
    // size the label again, as KisoPlannerPage::addLabel does.
    label->resize(label->sizeHint());
    return label;
}

QLabel* PageControls::label(const QString& name, const QRect& place, const QString& caption,
                            bool centred) const {
    auto* label = new QLabel(caption, page_);
    label->setObjectName(name);
    label->setGeometry(place);
    if (centred)
        label->setAlignment(Qt::AlignCenter);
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
