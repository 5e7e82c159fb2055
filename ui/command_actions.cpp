#include "ui/command_actions.h"

#include <QAbstractItemView>
#include <QAction>
#include <QItemSelectionModel>
#include <cctype>
#include <stdexcept>
#include <string>

QAction* CommandAction(const korvale::Command& command, const QString& objectName, QObject* parent) {
    auto* action = new QAction(QString::fromUtf8(command.caption), parent);
    action->setObjectName(objectName);
    if (*command.shortcut)
        action->setShortcut(QKeySequence(QString::fromLatin1(command.shortcut)));
    if (*command.hint) {
        action->setStatusTip(QString::fromUtf8(command.hint));
        action->setToolTip(QString::fromUtf8(command.hint));
    }
    return action;
}

ListCommands::ListCommands(QAbstractItemView* list, korvale::Menu menu)
    : QObject(list), list_(list), menu_(menu) {
    for (const korvale::Command& command : korvale::MenuCommands(menu)) {
        if (!(command.faces & korvale::OnDesktop))
            continue;
        if (command.separatorBefore) {
            auto* separator = new QAction(list);
            separator->setSeparator(true);
            list->addAction(separator);
        }
        std::string name = command.name;
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        QAction* action = CommandAction(
            command, list->objectName() + QString::fromLatin1(name) + QStringLiteral("Action"), list);
        // Keys that work while the list has the focus, and are shown in its menu.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setShortcutVisibleInContextMenu(true);
        list->addAction(action);
        actions_.emplace_back(&command, action);
    }
    list->setContextMenuPolicy(Qt::ActionsContextMenu);

    const QAbstractItemModel* rows = list->model();
    connect(rows, &QAbstractItemModel::modelReset, this, &ListCommands::enable);
    connect(rows, &QAbstractItemModel::layoutChanged, this, &ListCommands::enable);
    connect(rows, &QAbstractItemModel::rowsInserted, this, &ListCommands::enable);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &ListCommands::enable);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListCommands::enable);
    enable();
}

QAction* ListCommands::action(std::string_view command) const {
    for (const auto& [row, action] : actions_)
        if (command == row->name)
            return action;
    throw std::out_of_range("the menu " + std::string(korvale::MenuName(menu_)) + " has no command " +
                            std::string(command));
}

void ListCommands::enable() {
    const int rows = list_->model()->rowCount();
    const QModelIndexList selected = list_->selectionModel()->selectedRows();
    const int row = selected.isEmpty() ? -1 : selected.first().row();
    for (const auto& [command, action] : actions_)
        action->setEnabled(korvale::CommandAvailable(*command, rows, row));
}
