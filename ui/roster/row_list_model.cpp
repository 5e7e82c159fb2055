/*
 * Presents a row list owned by the core as a Qt model, reading each cell straight from that list
 * instead of keeping a copy. The list reports its changes through one listener, which turns them
 * into the calls and signals Qt views expect. Once a view is bound, selection travels both ways,
 * and following_ marks a change under way so that it does not echo back.
 */
#include "ui/roster/row_list_model.h"

#include "ui/sjis_text.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QItemSelectionModel>
#include <QPalette>

RowListModel::RowListModel(korvale::RowList& list, bool shiftJis, QObject* parent)
    : QAbstractListModel(parent), list_(list), shiftJis_(shiftJis) {
    list_.setListener([this](const korvale::RowListChange& change) { changed(change); });
}

RowListModel::~RowListModel() {
    // The list is held by reference and keeps a callback that captures this model, so the callback
    // is replaced before the model goes. The list must still exist here.
    list_.setListener({});
}

int RowListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : list_.count();
}

QString RowListModel::rowText(int row) const {
    const std::string& text = list_.rows()[static_cast<std::size_t>(row)];
    return shiftJis_ ? FromShiftJis(text) : QString::fromStdString(text);
}

QVariant RowListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= list_.count())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return rowText(index.row());
    case Qt::ForegroundRole:
    case Qt::ToolTipRole: {
        if (!hint_)
            return {};
        // The hint function is given the stored bytes, not the converted text that rowText gives.
        const std::string hint = hint_(list_.rows()[static_cast<std::size_t>(index.row())]);
        if (hint.empty())
            return {};
        if (role == Qt::ToolTipRole)
            return QString::fromStdString(hint);
        return QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
    }
    default:
        return {};
    }
}

// Qt needs a begin call before the rows alter and an end call after, so such a change arrives
// twice, with done false and then true. An insertion at row 3 calls beginInsertRows with 3 and 3,
// then endInsertRows.
void RowListModel::changed(const korvale::RowListChange& change) {
    using Kind = korvale::RowListChange::Kind;
    switch (change.kind) {
    case Kind::Reset:
        if (change.done)
            endResetModel();
        else
            beginResetModel();
        break;
    case Kind::Inserted:
        if (change.done)
            endInsertRows();
        else
            beginInsertRows({}, change.row, change.row);
        break;
    case Kind::Removed:
        if (change.done)
            endRemoveRows();
        else
            beginRemoveRows({}, change.row, change.row);
        break;
    case Kind::Changed:
        emit dataChanged(index(change.row), index(change.row));
        break;
    case Kind::Selected:
        if (view_ && !following_) {
            following_ = true;
            // Like a list box after deleting its selected row: nothing stays
            // selected, so a second Delete does not take the neighbour with it.
            if (change.row < 0) {
                view_->selectionModel()->clearSelection();
                view_->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
            } else {
                view_->selectionModel()->setCurrentIndex(index(change.row), QItemSelectionModel::ClearAndSelect);
            }
            following_ = false;
        }
        // A selection alters no rows, so it leaves before rowsChanged is emitted.
        return;
    }
    if (change.done)
        emit rowsChanged();
}

// The view must already have its model: setModel gives it a new selection model, and this
// connection would stay with the old one.
void RowListModel::bindSelection(QAbstractItemView* view) {
    view_ = view;
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (following_)
            return;
        const QModelIndexList chosen = view_->selectionModel()->selectedIndexes();
        following_ = true;
        list_.select(chosen.isEmpty() ? -1 : chosen.first().row());
        following_ = false;
    });
}
