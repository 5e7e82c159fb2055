#pragma once
// Building blocks of the pages: controls at fixed pixel places, as the window
// was designed, each built from its row in the core (what it says, its tool
// tip, its accessible name, a field's first text and width) and carrying its
// page's help context. Places, faces and colours are the window's own.

#include <QPoint>
#include <QRect>
#include <QString>
#include <string_view>

class QAbstractItemView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;
class UpDown;

class PageControls {
  public:
    PageControls(QWidget* page, int helpContext) : page_(page), helpContext_(helpContext) {}

    QLineEdit* edit(std::string_view name, const QRect& place) const;
    // A field of digits: no input method, whose composing would pass the field checks by.
    QLineEdit* numberEdit(std::string_view name, const QRect& place) const;
    QPushButton* button(std::string_view name, const QRect& place) const;
    QCheckBox* checkBox(std::string_view name, const QRect& place) const;
    QProgressBar* progressBar(std::string_view name, const QRect& place) const;
    // The spinner of its row's field, built already on this page: it steps
    // through the field's range, starting from the field's first text.
    UpDown* upDown(std::string_view name, const QRect& place) const;
    // A label as large as its text.
    QLabel* label(std::string_view name, const QPoint& at) const;
    // A label of fixed size.
    QLabel* label(std::string_view name, const QRect& place, bool centred) const;
    // A glyph of the window's own layout (a brace, brackets): nothing to read or speak.
    QLabel* glyph(const QString& name, const QRect& place, const QString& text) const;
    // A control built by the page (a list), given its row and its place.
    void place(QWidget* control, std::string_view name, const QRect& place) const;

  private:
    QWidget* page_;
    int helpContext_;
};

// Rows of one fixed height, as dense as the design's list boxes.
void SetRowHeight(QAbstractItemView* list, int height);
