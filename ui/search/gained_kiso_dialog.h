#pragma once
// The base points an observation row carries as gained by defeats, edited in
// a dialog of its own so that the page keeps the controls it always had.

#include "core/pages/planner_page.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QLineEdit;

class GainedKisoDialog : public QDialog {
    Q_OBJECT

  public:
    // `row` is the observation row; `defeatTotals` gives the planner's defeat
    // list totals for the fill command.
    GainedKisoDialog(const QString& row, std::function<korvale::DefeatListSum()> defeatTotals, QWidget* parent);

    // The row with the base points the fields hold, once the dialog is accepted.
    QString row() const { return row_; }

    void fillFromDefeatList();
    void accept() override;

  private:
    QString row_;
    std::function<korvale::DefeatListSum()> defeatTotals_;
    std::array<QLineEdit*, 5> fields_{};
};
