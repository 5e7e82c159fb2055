#pragma once
// What the observation list and the defeat list offer in their context menu:
// copying their rows (Ctrl+C, all of them Ctrl+Shift+C), saving them to a
// text file and loading them back. The file holds the rows the list shows,
// Shift-JIS with CR LF, so that it can also be written by hand; a file the
// list's own row reader refuses changes nothing, and a list that holds rows
// is replaced or added to only when the user says so.

#include "core/pages/list_files.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QListWidget;
class QListWidgetItem;
class QPushButton;

struct ListFileFormat {
    korvale::ListKind kind;
    // The species table the file's rows are read against.
    std::function<const korvale::SpeciesTable&()> table;
    // The selected species: an observation list's file names it, and its
    // rows are not appended to a list of another species.
    std::function<const korvale::SpeciesRecord*()> selected;
    // Selects the species a loaded file names (its display name, Shift-JIS);
    // called only for a file that names one, before its rows are shown.
    std::function<void(const std::string& species)> selectSpecies;
};

class ListFileActions : public QObject {
    Q_OBJECT
  public:
    // `computeButton` works on the list's rows: enabled exactly when there are rows, as adding does.
    ListFileActions(QListWidget* list, QPushButton* computeButton, ListFileFormat format);

  public slots:
    // The selected rows, or all rows when none is selected, one per line as shown.
    void copyRows();
    // Every row, whatever is selected: the list selects one row at a time.
    void copyAllRows();
    void saveToFile();
    void loadFromFile();

  private:
    QString chooseFile(bool save);
    void copy(const QList<QListWidgetItem*>& items);

    QListWidget* list_;
    QPushButton* computeButton_;
    ListFileFormat format_;
};
