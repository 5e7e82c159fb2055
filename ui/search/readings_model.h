#pragma once
// The readings at a chosen level as a table model: a view asks for the cells
// it paints, so a level with hundreds of readings shows at once.

#include "core/pages/candidates_page.h"

#include <QAbstractTableModel>

class ReadingsModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void show(std::vector<std::array<std::string, 8>> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<std::array<std::string, 8>> rows_;
};
