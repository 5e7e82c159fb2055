#pragma once
// What the observation list and the defeat list offer in their context menu:
// copying their rows (Ctrl+C), saving them to a text file and loading them
// back. The file holds exactly the rows the list shows, Shift-JIS with CR LF,
// so that it can also be written by hand; a file the list's own row reader
// refuses changes nothing.

#include "core/files/list_file.h"

#include <QObject>
#include <QString>
#include <functional>
#include <string_view>

class QAction;
class QListWidget;
class QPushButton;

struct ListFileFormat {
    // How the messages and dialog titles name the list, e.g. "プログラム一覧".
    QString listName;
    // Offered in the save dialog the first time.
    QString defaultFileName;
    // Reads a whole file with the list's own row reader.
    std::function<korvale::ListFileResult(std::string_view bytes)> readFile;
};

class ListFileActions : public QObject {
    Q_OBJECT
  public:
    // `computeButton` works on the list's rows: enabled exactly when there are rows, as adding does.
    ListFileActions(QListWidget* list, QPushButton* computeButton, ListFileFormat format);

  public slots:
    // The selected rows, or all rows when none is selected, one per line as shown.
    void copyRows();
    void saveToFile();
    void loadFromFile();

  private:
    QString chooseFile(bool save);

    QListWidget* list_;
    QPushButton* computeButton_;
    ListFileFormat format_;
};
