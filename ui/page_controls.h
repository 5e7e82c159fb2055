#pragma once
// Building blocks of the pages: controls at fixed pixel places, as the window
// was designed, each carrying its page's help context.

#include <QPoint>
#include <QRect>
#include <QString>

class QAbstractItemView;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class UpDown;

class PageControls {
  public:
    PageControls(QWidget* page, int helpContext) : page_(page), helpContext_(helpContext) {}

    // A maxLength of 0 leaves the typed text unlimited.
    QLineEdit* edit(const char* name, const QRect& place, const char* text, int maxLength,
                    const char* hint) const;
    // A field of digits: no input method, whose composing would pass the field checks by.
    QLineEdit* numberEdit(const char* name, const QRect& place, const char* text, int maxLength,
                          const char* hint) const;
    QPushButton* button(const char* name, const QRect& place, const char* caption, const char* hint) const;
    UpDown* upDown(const char* name, QLineEdit* buddy, const QRect& place, int min, int max,
                   int position) const;
    // A label as large as its caption.
    QLabel* label(const QString& name, const QPoint& at, const QString& caption) const;
    // A label of fixed size.
    QLabel* label(const QString& name, const QRect& place, const QString& caption, bool centred) const;

  private:
    QWidget* page_;
    int helpContext_;
};

// Rows of one fixed height, as dense as the design's list boxes.
void SetRowHeight(QAbstractItemView* list, int height);
