#pragma once
// What a result list offers besides its rows: a tool tip that decodes each
// row, and the commands of its context menu, as the core lists them: the
// candidates window (Ctrl+I) and copying rows for a spreadsheet (Ctrl+C the
// selected row, Ctrl+Shift+C all of them).
//
// Decoding needs the species, level and doping the rows were found for. They
// are read when a check starts, which is when it empties its list: the page's
// fields then still hold what it checks, whereas later the user may type
// other values or select another species while the rows stay.

#include "core/pages/check_conditions.h"
#include "core/pages/commands.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class KotaiResultView;
class ListCommands;

// What one check was run for.
// What the rows are explained from, as the core decides it.
using CheckConditions = korvale::CheckConditions;

class ResultListActions : public QObject {
    Q_OBJECT
  public:
    // Reads the conditions off the page; nothing when no check could run.
    using ConditionsReader = std::function<std::optional<CheckConditions>()>;

    // `menu` is the list's context menu; `checkName` names the check in the
    // candidates window (the page's caption).
    ResultListActions(KotaiResultView* list, korvale::Menu menu, QString checkName,
                      ConditionsReader readConditions);

    KotaiResultView* list() const { return list_; }
    // The list's context menu, whose other commands the page ties.
    const ListCommands& commands() const { return *commands_; }
    const QString& checkName() const { return checkName_; }
    // The conditions of the check that filled the list; nothing before the first check.
    const std::optional<CheckConditions>& conditions() const { return conditions_; }
    std::vector<korvale::KotaiWord> words() const;
    // The rows to copy: the selected ones, or all when none is selected.
    std::vector<korvale::KotaiWord> wordsToCopy() const;

    QString rowToolTip(int row) const;

  public slots:
    void copyRows();
    void copyAllRows();

  signals:
    // The list shows the rows of a new check; told once the check has ended.
    void rowsChanged();
    // The user asked for the candidates window (context menu or Ctrl+I) to follow this list.
    void candidatesWanted(ResultListActions* source);

  private:
    void checkStarted();
    void scheduleRowsChanged();
    void copy(const std::vector<korvale::KotaiWord>& words);

    KotaiResultView* list_;
    QString checkName_;
    ConditionsReader readConditions_;
    std::optional<CheckConditions> conditions_;
    ListCommands* commands_;
    bool changePending_ = false;
};
