#pragma once
// What the observation list and the defeat list offer in their context menu:
// copying their rows (Ctrl+C, all of them Ctrl+Shift+C), saving them to a
// text file and loading them back. The file holds the rows the list shows,
// Shift-JIS with CR LF, so that it can also be written by hand; a file the
// list's own row reader refuses changes nothing, and a list that holds rows
// is replaced or added to only when the user says so.

#include "core/files/list_file.h"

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
    // How the messages and dialog titles name the list, e.g. "プログラム一覧".
    QString listName;
    // Offered in the save dialog the first time.
    QString defaultFileName;
    // Reads a whole file with the list's own row reader.
    std::function<korvale::ListFileResult(std::string_view bytes)> readFile;
    // The file of the rows; the rows alone (korvale::ListFileBytes) when not given.
    std::function<std::string(const std::vector<std::string>& rows)> fileBytes;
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
