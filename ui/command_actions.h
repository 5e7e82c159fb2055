#pragma once
// Menus built from the core's commands. A list's context menu holds one
// action per command of its menu, named after the list and the command
// (checkResultList and copy: checkResultListCopyAction), with the command's
// caption and key, a separator where the core puts one, and each action
// enabled as the command asks for the list's rows and selection.

#include "core/pages/commands.h"

#include <QObject>
#include <QString>
#include <string_view>
#include <vector>

class QAbstractItemView;
class QAction;

// The command's action, named `objectName`: its caption, its key and its hint.
QAction* CommandAction(const korvale::Command& command, const QString& objectName, QObject* parent);

class ListCommands : public QObject {
    Q_OBJECT
  public:
    // The list's model and selection model must be set already.
    ListCommands(QAbstractItemView* list, korvale::Menu menu);

    // The command's action; throws std::out_of_range for a command the menu lacks.
    QAction* action(std::string_view command) const;

  private:
    void enable();

    QAbstractItemView* list_;
    korvale::Menu menu_;
    std::vector<std::pair<const korvale::Command*, QAction*>> actions_;
};
