#pragma once
// What the observation list and the defeat list offer in their context menu,
// as the core lists its commands: copying their rows (Ctrl+C, all of them
// Ctrl+Shift+C), saving them to a text file and loading them back; the
// page ties the menu's other commands. The file holds the rows the list shows,
// Shift-JIS with CR LF, so that it can also be written by hand; a file the
// list's own row reader refuses changes nothing, and a list that holds rows
// is replaced or added to only when the user says so.

#include "core/pages/list_files.h"

#include <QObject>
#include <QString>
#include <vector>

class QAbstractItemView;
class KeptCreatures;
class ListCommands;
class RowListModel;
class SpeciesCatalogue;

class ListFileActions : public QObject {
    Q_OBJECT
  public:
    // The list shows the open creature's rows of `kind`, which `kept` holds; a
    // loaded observation file selects the species it names in `catalogue`.
    ListFileActions(QAbstractItemView* list, RowListModel* rows, korvale::ListKind kind, KeptCreatures& kept,
                    SpeciesCatalogue& catalogue);

    // The list's context menu.
    const ListCommands& commands() const { return *commands_; }

  public slots:
    // The selected rows, or all rows when none is selected, one per line as shown.
    void copyRows();
    // Every row, whatever is selected: the list selects one row at a time.
    void copyAllRows();
    void saveToFile();
    void loadFromFile();

  private:
    QString chooseFile(bool save);
    void copy(const std::vector<int>& rows);

    QAbstractItemView* list_;
    RowListModel* rows_;
    korvale::ListKind kind_;
    KeptCreatures& kept_;
    SpeciesCatalogue& catalogue_;
    ListCommands* commands_;
};
