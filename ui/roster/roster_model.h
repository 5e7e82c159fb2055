#pragma once
// The roster as a table model: a row per creature, last changed first, the
// open one in bold; the core says what each cell reads.

#include "core/roster/roster.h"

#include <QAbstractTableModel>
#include <QFont>
#include <vector>

class RosterModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    RosterModel(const korvale::Roster& roster, QObject* parent);

    // Reads the roster again.
    void refresh();
    // The face the open creature's row is shown in, bold.
    void setFont(const QFont& font) { font_ = font; }
    const std::string& idAt(int row) const { return rows_[static_cast<std::size_t>(row)].id; }
    int rowOf(const std::string& id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const korvale::Roster& roster_;
    std::vector<korvale::RosterRow> rows_;
    QFont font_;
};
