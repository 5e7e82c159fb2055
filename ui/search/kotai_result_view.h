#pragma once
// The result list of the two searches. Up to 65536 rows arrive during a
// search and the list is repainted as they come (up to once a frame), so the view places rows
// by arithmetic (fixed row height, rows flowing down and then into the next
// column) instead of laying every row out on each pass. It stays a QListView
// so that assistive technology reads its rows as list items.

#include "core/rules/stat_rules.h"
#include "core/search/individual_search.h"
#include "ui/search/kotai_result_model.h"

#include <QFont>
#include <QListView>
#include <QPixmap>
#include <optional>
#include <vector>

class QAbstractItemView;
class QWidget;

class KotaiResultView : public QListView {
    Q_OBJECT
  public:
    // `columns` columns share the width; with more than one the rows flow
    // down a column and on into the next, and the list scrolls sideways.
    KotaiResultView(int columns, int itemHeight, QWidget* parent);

    KotaiResultModel* words() const { return model_; }

    // Paints the rows at once, and the scroll bar when its range moved since
    // the last call: what a search shows at each progress point.
    void repaintRows();

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

  signals:
    // A double click anywhere in the list, on a row or not.
    void doubleClickedInList();

  protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    QSize viewportSizeHint() const override;
    void doItemsLayout() override;
    void reset() override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    int rowCount() const { return model_->rowCount(); }
    bool multiColumn() const { return columns_ > 1; }
    int rowsPerColumn() const;
    int columnWidth() const;
    int visibleRows() const;
    // First and one-past-last row that can show in the viewport.
    std::pair<int, int> visibleRange() const;
    QRect rowRect(int row) const;
    void paintRows(QPainter& painter);
    // Anything but appended rows outside the viewport changes what it shows.
    void contentChanged() { ++generation_; }

    KotaiResultModel* model_;
    int columns_;
    int itemHeight_;

    // The viewport as last painted. A search repaints many times while
    // the shown rows seldom change, so unchanged content is copied, not drawn.
    struct PaintedState {
        int first = -1;
        int last = -1;
        int scroll = -1;
        QSize size;
        qreal pixelRatio = 0;
        qint64 palette = 0;
        int colorGroup = -1;
        QFont font;
        quint64 generation = 0;
        bool operator==(const PaintedState&) const = default;
    };
    PaintedState painted_;
    QPixmap paintedRows_;
    quint64 generation_ = 1;
    struct PaintedBar {
        bool visible = false;
        int value = -1;
        bool scrolls = false;
        QRect slider;
        bool operator==(const PaintedBar&) const = default;
    };
    PaintedBar paintedBar_;
};

// The word of a list's selected row: the current row when it is selected,
// else the first selected one; nothing when no row is selected.
std::optional<korvale::KotaiWord> SelectedKotaiWord(const QAbstractItemView* list);
