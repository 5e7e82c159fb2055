/*
 * Shows a result list by computing each row's place from a fixed height instead of using
 * QListView's item layout. The scroll bar counts whole columns in a multi-column list and rows
 * otherwise; painting, hit testing and scrolling all start from that value and from
 * rowsPerColumn(). updateGeometries() keeps the bar's range in step with the published rows and
 * the viewport size. paintEvent() reuses a pixmap of the rows until its recorded state differs, so
 * handlers that alter the look of rows already shown must call contentChanged().
 * SelectedKotaiWord() stands apart and works on any item view.
 */
#include "ui/search/kotai_result_view.h"

#include "ui/fonts.h"
#include "ui/sjis_text.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>
#include <algorithm>

// Columns and row height are raised to at least 1 because the geometry methods divide by them.
KotaiResultView::KotaiResultView(int columns, int itemHeight, QWidget* parent)
    : QListView(parent), model_(new KotaiResultModel(this)), columns_(std::max(1, columns)),
      itemHeight_(std::max(1, itemHeight)) {
    setUniformItemSizes(true);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollMode(ScrollPerItem);
    setVerticalScrollMode(ScrollPerItem);
    if (multiColumn()) {
        // Also lets QListView turn the mouse wheel into sideways scrolling.
        setFlow(TopToBottom);
        setWrapping(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    // Both result lists: fixed-pitch rows, no tab stop, no input method.
    setFont(GothicFont(itemHeight_));
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // setModel() calls reset(), which already uses model_, columns_ and itemHeight_, so the
    // initializer list has to set all three.
    setModel(model_);
    // Every paint covers the whole viewport with the painted rows.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

// A row cut off at the bottom does not count in a multi-column list: a height of 100 with rows of
// 16 gives 6. A single column holds the whole list. The result is at least 1, since callers divide
// by it.
int KotaiResultView::rowsPerColumn() const {
    return multiColumn() ? std::max(1, viewport()->height() / itemHeight_) : std::max(1, rowCount());
}

// Integer division: three columns in 200 pixels get 66 each, and 2 pixels remain at the right.
int KotaiResultView::columnWidth() const {
    return std::max(1, viewport()->width() / columns_);
}

// Counts whole rows only, so a page step or scrollTo() never treats a cut-off row as fully shown.
int KotaiResultView::visibleRows() const {
    return std::max(1, viewport()->height() / itemHeight_);
}

// With 6 rows per column, 3 columns and the bar at 2, this gives first 12 and an end of 30, or the
// row count if that is smaller.
std::pair<int, int> KotaiResultView::visibleRange() const {
    const int n = rowCount();
    int first, count;
    if (multiColumn()) {
        const int perColumn = rowsPerColumn();
        first = horizontalScrollBar()->value() * perColumn;
        // The list scrolls by whole columns and shows exactly its columns;
        // the pixels left over by the division stay empty, without a sliver
        // of a further column.
        count = columns_ * perColumn;
    } else {
        first = verticalScrollBar()->value();
        // The extra row covers the strip left at the bottom: a height of 100 with rows of 16 shows
        // 6 whole rows and part of a seventh.
        count = viewport()->height() / itemHeight_ + 1;
    }
    // The bar may still point past the end after the list has shrunk; the range then comes out
    // empty instead of naming rows that do not exist.
    first = std::clamp(first, 0, n);
    return {first, std::min(n, first + count)};
}

QRect KotaiResultView::rowRect(int row) const {
    if (multiColumn()) {
        const int perColumn = rowsPerColumn();
        const int column = row / perColumn - horizontalScrollBar()->value();
        return QRect(column * columnWidth(), (row % perColumn) * itemHeight_, columnWidth(), itemHeight_);
    }
    return QRect(0, (row - verticalScrollBar()->value()) * itemHeight_, viewport()->width(), itemHeight_);
}

QRect KotaiResultView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model_ || index.row() >= rowCount())
        return {};
    return rowRect(index.row());
}

// The inverse of rowRect(); a point beyond the last row gives an invalid index.
QModelIndex KotaiResultView::indexAt(const QPoint& point) const {
    if (point.x() < 0 || point.y() < 0)
        return {};
    int row;
    if (multiColumn()) {
        const int line = point.y() / itemHeight_;
        if (line >= rowsPerColumn())
            return {};
        row = (horizontalScrollBar()->value() + point.x() / columnWidth()) * rowsPerColumn() + line;
    } else {
        row = verticalScrollBar()->value() + point.y() / itemHeight_;
    }
    return row < rowCount() ? model_->index(row, 0) : QModelIndex();
}

// Ignores the hint and moves the bar no further than needed. With 3 columns shown from column 2
// on, a row in column 5 sets the bar to 5 - 3 + 1 = 3, so columns 3 to 5 show.
void KotaiResultView::scrollTo(const QModelIndex& index, ScrollHint) {
    if (!index.isValid() || index.row() >= rowCount())
        return;
    if (multiColumn()) {
        QScrollBar* bar = horizontalScrollBar();
        const int column = index.row() / rowsPerColumn();
        if (column < bar->value())
            bar->setValue(column);
        else if (column >= bar->value() + columns_)
            bar->setValue(column - columns_ + 1);
    } else {
        QScrollBar* bar = verticalScrollBar();
        const int row = index.row();
        if (row < bar->value())
            bar->setValue(row);
        else if (row >= bar->value() + visibleRows())
            bar->setValue(row - visibleRows() + 1);
    }
}

QModelIndex KotaiResultView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int n = rowCount();
    // Besides having no row to return, an empty list would give std::clamp below an upper bound of
    // -1, which is undefined.
    if (n == 0)
        return {};
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    // Left and right keep the line and change the column: with 6 rows per column, right from row 4
    // goes to row 10. In a single column the step is 0, so they stay on the row.
    const int sideways = multiColumn() ? rowsPerColumn() : 0;
    const int page = multiColumn() ? rowsPerColumn() * columns_ : visibleRows();
    int next = row;
    switch (action) {
    case MoveUp:
    case MovePrevious:
        next = row - 1;
        break;
    case MoveDown:
    case MoveNext:
        next = row + 1;
        break;
    case MoveLeft:
        next = row - sideways;
        break;
    case MoveRight:
        next = row + sideways;
        break;
    case MovePageUp:
        next = row - page;
        break;
    case MovePageDown:
        next = row + page;
        break;
    case MoveHome:
        next = 0;
        break;
    case MoveEnd:
        next = n - 1;
        break;
    }
    // Without a current row, whichever key was pressed starts at the first row, even End.
    if (!current.isValid())
        next = 0;
    // Steps past either end stop at the first or last row.
    return model_->index(std::clamp(next, 0, n - 1), 0);
}

// The base class expects pixels while the bar counts columns, hence the factor; verticalOffset()
// does the same for rows.
int KotaiResultView::horizontalOffset() const {
    return multiColumn() ? horizontalScrollBar()->value() * columnWidth() : 0;
}

int KotaiResultView::verticalOffset() const {
    return multiColumn() ? 0 : verticalScrollBar()->value() * itemHeight_;
}

void KotaiResultView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) {
    // Only rows in the viewport can meet a rectangle drawn in it.
    const QRect area = rect.normalized();
    QItemSelection selection;
    const auto [first, last] = visibleRange();
    for (int row = first; row < last; ++row)
        if (rowRect(row).intersects(area))
            selection.select(model_->index(row, 0), model_->index(row, 0));
    // Applied even when no row was met: with a clearing flag, a rectangle over empty space then
    // removes the selection.
    selectionModel()->select(selection, flags);
}

QRegion KotaiResultView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const auto [first, last] = visibleRange();
    for (const QItemSelectionRange& range : selection) {
        // Cutting each range to the visible rows keeps the work independent of the selection's
        // size. A range's bottom is inclusive while `last` is not, hence the - 1 below.
        const int top = std::max(range.top(), first);
        const int bottom = std::min(range.bottom(), last - 1);
        for (int row = top; row <= bottom; ++row)
            region += rowRect(row);
    }
    return region;
}

void KotaiResultView::paintEvent(QPaintEvent*) {
    const auto [first, last] = visibleRange();
    // Holds what the drawing depends on. Appended rows that come into view show up as a larger
    // `last`; changes to selection, focus or content have no value of their own here and are told
    // apart by generation_. The initial first of -1 matches no real range, so the first paint
    // always draws.
    const PaintedState now{first,
                           last,
                           multiColumn() ? horizontalScrollBar()->value() : verticalScrollBar()->value(),
                           viewport()->size(),
                           viewport()->devicePixelRatioF(),
                           palette().cacheKey(),
                           static_cast<int>(palette().currentColorGroup()),
                           font(),
                           generation_};
    if (!(now == painted_) || paintedRows_.isNull()) {
        // Allocated in device pixels and tagged with the ratio, so the drawing code keeps using
        // viewport coordinates: 200 by 100 at a ratio of 1.5 takes 300 by 150.
        paintedRows_ = QPixmap(now.size * now.pixelRatio);
        paintedRows_.setDevicePixelRatio(now.pixelRatio);
        // The viewport is marked opaque, so Qt does not erase it; this fill supplies the
        // background around the rows and in the pixels the columns leave over.
        paintedRows_.fill(palette().color(QPalette::Base));
        QPainter painter(&paintedRows_);
        painter.setFont(font());
        paintRows(painter);
        painted_ = now;
    }
    QPainter painter(viewport());
    painter.drawPixmap(0, 0, paintedRows_);
}

void KotaiResultView::paintRows(QPainter& painter) {
    const QPalette& pal = palette();
    const QColor text = pal.color(QPalette::Text);
    const QColor highlight = pal.color(QPalette::Highlight);
    const QColor highlightedText = pal.color(QPalette::HighlightedText);
    // drawText() takes the baseline, not the top. A row of 16 with a font height of 14 and an
    // ascent of 12 puts it at 1 + 12 = 13.
    const int baseline = (itemHeight_ - fontMetrics().height()) / 2 + fontMetrics().ascent();
    const QModelIndex current = currentIndex();
    QItemSelectionModel* selection = selectionModel();
    // Asked once, so that without a selection the lookup for each row is skipped.
    const bool anySelected = selection->hasSelection();

    painter.setPen(text);
    const auto [first, last] = visibleRange();
    for (int row = first; row < last; ++row) {
        const QRect r = rowRect(row);
        const bool selected = anySelected && selection->isRowSelected(row, QModelIndex());
        if (selected) {
            painter.fillRect(r, highlight);
            painter.setPen(highlightedText);
        }
        painter.drawText(r.x() + 2, r.y() + baseline, model_->rowText(row));
        if (selected)
            painter.setPen(text);
        // The focus frame depends on the current row and on having focus, which is why
        // currentChanged() and both focus handlers call contentChanged().
        if (current.isValid() && current.row() == row && hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = r;
            option.backgroundColor = selected ? highlight : pal.color(QPalette::Base);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    }
}

void KotaiResultView::repaintRows() {
    viewport()->repaint();
    // The scroll bar is repainted only when its slider moved or changed size:
    // once a search has filled many columns the slider is at its shortest and
    // further rows change nothing on it.
    QScrollBar* bar = multiColumn() ? horizontalScrollBar() : verticalScrollBar();
    // Filled by hand because QScrollBar's initStyleOption() is protected. The style needs these
    // values to work out the slider's rectangle.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    // The slider is compared in pixels, so a range that grows without changing its rectangle
    // counts as unchanged. A hidden bar is recorded but not painted; once shown, its visible flag
    // differs and it is painted.
    const PaintedBar now{
        bar->isVisible(), bar->value(), bar->maximum() > 0,
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar)};
    if (!(now == paintedBar_)) {
        paintedBar_ = now;
        if (now.visible)
            bar->repaint();
    }
}

void KotaiResultView::updateGeometries() {
    const int n = rowCount();
    if (multiColumn()) {
        const int perColumn = rowsPerColumn();
        // Rounded up so that a partly filled column counts: 13 rows at 6 per column make 3
        // columns, and a list showing 2 of them scrolls from 0 to 1.
        const int columns = (n + perColumn - 1) / perColumn;
        QScrollBar* bar = horizontalScrollBar();
        bar->setSingleStep(1);
        bar->setPageStep(columns_);
        bar->setRange(0, std::max(0, columns - columns_));
    } else {
        const int shown = visibleRows();
        QScrollBar* bar = verticalScrollBar();
        bar->setSingleStep(1);
        bar->setPageStep(shown);
        bar->setRange(0, std::max(0, n - shown));
    }
    // The scroll area shows or hides a scroll bar only when the event loop
    // runs again; a search repaints before that, so lay it out at once.
    QScrollBar* bar = multiColumn() ? horizontalScrollBar() : verticalScrollBar();
    // Setting the policy it already has makes a visible scroll area lay out its children again.
    // This is done only while the bar's visibility disagrees with its range. A viewport resized by
    // it comes back here through viewportEvent(), with the new height.
    if (isVisible() && (bar->maximum() > 0) != bar->isVisible()) {
        if (multiColumn())
            setHorizontalScrollBarPolicy(horizontalScrollBarPolicy());
        else
            setVerticalScrollBarPolicy(verticalScrollBarPolicy());
    }
    // Skips QListView's own item layout, which grows with the row count.
    QAbstractItemView::updateGeometries();
}

// Calls the QAbstractItemView version directly, leaving out the relayout QListView may do on a
// resize.
void KotaiResultView::resizeEvent(QResizeEvent* event) {
    QAbstractItemView::resizeEvent(event);
    updateGeometries();
}

bool KotaiResultView::viewportEvent(QEvent* event) {
    // A scroll bar that comes or goes changes the rows a column holds.
    if (event->type() == QEvent::Resize)
        updateGeometries();
    return QListView::viewportEvent(event);
}

// The distances are in rows or columns, not pixels, so nothing is shifted. The next paint finds a
// different bar value and draws the rows anew.
void KotaiResultView::scrollContentsBy(int, int) {
    viewport()->update();
}

QSize KotaiResultView::viewportSizeHint() const {
    return QAbstractItemView::viewportSizeHint();
}

// The base version refreshes the geometry and schedules a paint, whereas QListView's would lay out
// every item.
void KotaiResultView::doItemsLayout() {
    QAbstractItemView::doItemsLayout();
}

void KotaiResultView::reset() {
    // A list cleared and refilled between two paints can end with the same range and scroll value
    // but other words; only the new generation then forces a redraw.
    contentChanged();
    QAbstractItemView::reset();
    updateGeometries();
    viewport()->update();
}

// Leaves out contentChanged() because publish() only adds rows at the end, so the ones already
// shown keep their look. When the viewport is full, the update costs just a copy of the pixmap.
void KotaiResultView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    viewport()->update();
}

void KotaiResultView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    contentChanged();
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    viewport()->update();
}

void KotaiResultView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                  const QList<int>& roles) {
    contentChanged();
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

// Sends the accessibility focus event itself, since QListView's version is bypassed. The row
// number serves as the child index because the list has one model column and no header.
void KotaiResultView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    contentChanged();
    if (QAccessible::isActive() && current.isValid()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(current.row());
        QAccessible::updateAccessibility(&focus);
    }
    QAbstractItemView::currentChanged(current, previous);
}

// Reports just the first added and first removed row, which suffices for single selection.
// value(0) gives an invalid index when a list is empty, so that event is left out.
void KotaiResultView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    contentChanged();
    if (QAccessible::isActive()) {
        if (const QModelIndex added = selected.indexes().value(0); added.isValid()) {
            QAccessibleEvent event(this, QAccessible::SelectionAdd);
            event.setChild(added.row());
            QAccessible::updateAccessibility(&event);
        }
        if (const QModelIndex removed = deselected.indexes().value(0); removed.isValid()) {
            QAccessibleEvent event(this, QAccessible::SelectionRemove);
            event.setChild(removed.row());
            QAccessible::updateAccessibility(&event);
        }
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

void KotaiResultView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class goes first, so a row's own doubleClicked() signal is emitted before this one.
    QAbstractItemView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClickedInList();
}

void KotaiResultView::focusInEvent(QFocusEvent* event) {
    contentChanged();
    QListView::focusInEvent(event);
    viewport()->update();
}

void KotaiResultView::focusOutEvent(QFocusEvent* event) {
    contentChanged();
    QListView::focusOutEvent(event);
    viewport()->update();
}

void KotaiResultView::changeEvent(QEvent* event) {
    // Style, enabled state and the like change how rows are drawn.
    contentChanged();
    QListView::changeEvent(event);
}

// Parses the word back from the displayed text, so the list may use a model other than
// KotaiResultModel. A null list or one without a selection model gives nothing.
std::optional<korvale::KotaiWord> SelectedKotaiWord(const QAbstractItemView* list) {
    const QItemSelectionModel* selection = list ? list->selectionModel() : nullptr;
    if (!selection)
        return std::nullopt;
    QModelIndex row = selection->currentIndex();
    // The current row can be unselected, for instance after the selection was cleared, so being
    // current is not enough.
    if (!row.isValid() || !selection->isSelected(row)) {
        const QModelIndexList selected = selection->selectedIndexes();
        if (selected.isEmpty())
            return std::nullopt;
        row = selected.first();
    }
    return korvale::ParseKotaiWord(ToShiftJis(row.data(Qt::DisplayRole).toString()));
}
