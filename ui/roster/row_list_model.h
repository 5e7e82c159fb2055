#pragma once
// A list box's rows, held by the core (korvale::RowList), as a Qt item model:
// the view shows and selects them, the core owns them and says what changed.

#include "core/pages/row_list.h"

#include <QAbstractListModel>
#include <functional>
#include <string>

class QAbstractItemView;

class RowListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    // `shiftJis`: the rows are Shift-JIS bytes (the defeat list's species
    // names), shown converted; observation rows are plain digits.
    RowListModel(korvale::RowList& list, bool shiftJis, QObject* parent);
    ~RowListModel() override;

    korvale::RowList& list() const { return list_; }
    // A row the hint names (a defeat row of a species the table lacks) shows
    // grey, with the hint as its tool tip.
    void setRowHint(std::function<std::string(const std::string& row)> hint) { hint_ = std::move(hint); }
    // The view's selection follows the list's, and the list's the view's.
    void bindSelection(QAbstractItemView* view);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    QString rowText(int row) const;

  signals:
    // The rows changed (added, removed, replaced, edited).
    void rowsChanged();

  private:
    void changed(const korvale::RowListChange& change);

    korvale::RowList& list_;
    bool shiftJis_;
    std::function<std::string(const std::string&)> hint_;
    QAbstractItemView* view_ = nullptr;
    bool following_ = false;
};
