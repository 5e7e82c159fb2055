#pragma once
// The window 「手持ちのケルナド」: every creature the player keeps, with its
// species, latest level, the candidates its rows leave and the level to look
// at next. A creature is opened into the program check's list and the
// planner's list; made, renamed, copied, deleted (and taken back), given a
// memo; all of them saved to one file and read back (the way between the
// desktop and the page), or one of them copied as text and pasted. One per
// main window, not modal, beside it; the main window makes it on first use.

#include <QWidget>

class HelpDesk;
class KeptCreatures;
class QLabel;
class QPushButton;
class QTableView;
class RosterModel;
class SpeciesCatalogue;

class RosterWindow : public QWidget {
    Q_OBJECT
  public:
    RosterWindow(HelpDesk& helpDesk, QWidget* mainWindow, KeptCreatures& kept, const SpeciesCatalogue& catalogue);

    // Shows the window beside the main one the first time, and brings it up.
    void showBeside();

  public slots:
    void openChosen();
    void newCreature();
    void renameChosen();
    void editMemo();
    void duplicateChosen();
    void deleteChosen();
    void undoDelete();
    void saveAll();
    void loadFile();
    void copyChosen();
    void pasteText();

  private:
    // The id of the creature chosen in the table, or empty.
    std::string chosenId() const;
    void showImport(const std::string& text);
    void rosterChanged();

    HelpDesk& help_;
    KeptCreatures& kept_;
    const SpeciesCatalogue& catalogue_;
    RosterModel* model_;
    QTableView* table_;
    QLabel* emptyLabel_;
    QLabel* memoLabel_;
    QPushButton* undoButton_ = nullptr;
    bool placed_ = false;
};
