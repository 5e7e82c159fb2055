#include "ui/search/result_list_actions.h"

#include "ui/command_actions.h"
#include "ui/row_tool_tips.h"
#include "ui/search/kotai_result_view.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>

ResultListActions::ResultListActions(KotaiResultView* list, korvale::Menu menu, QString checkName,
                                     ConditionsReader readConditions)
    : QObject(list), list_(list), checkName_(std::move(checkName)),
      readConditions_(std::move(readConditions)), commands_(new ListCommands(list, menu)) {
    connect(commands_->action("candidates"), &QAction::triggered, this,
            [this] { emit candidatesWanted(this); });
    // The list selects one row at a time: once a row is clicked, Ctrl+C copies that row alone.
    connect(commands_->action("copy"), &QAction::triggered, this, &ResultListActions::copyRows);
    connect(commands_->action("copyAll"), &QAction::triggered, this, &ResultListActions::copyAllRows);

    KotaiResultModel* model = list->words();
    connect(model, &QAbstractItemModel::modelReset, this, &ResultListActions::checkStarted);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ResultListActions::scheduleRowsChanged);
    SetRowToolTips(list, [this](const QModelIndex& row) { return rowToolTip(row.row()); });
}

void ResultListActions::checkStarted() {
    conditions_ = readConditions_();
    scheduleRowsChanged();
}

void ResultListActions::scheduleRowsChanged() {
    // A check appends rows in many steps without returning to the event
    // loop; the listeners hear of it once, when it has ended.
    if (changePending_)
        return;
    changePending_ = true;
    // A zero timer fires on the return to the event loop. A reset followed by 300 insertions thus
    // gives one signal. The flag is cleared before emitting, so a change made by a listener can
    // schedule the next one.
    QTimer::singleShot(0, this, [this] {
        changePending_ = false;
        emit rowsChanged();
    });
}

std::vector<korvale::KotaiWord> ResultListActions::words() const {
    const KotaiResultModel* model = list_->words();
    std::vector<korvale::KotaiWord> words(static_cast<std::size_t>(model->rowCount()));
    for (int row = 0; row < model->rowCount(); ++row)
        words[static_cast<std::size_t>(row)] = model->word(row);
    return words;
}

// Without a selection the whole list is taken, so plain copying works before a row has been
// clicked.
std::vector<korvale::KotaiWord> ResultListActions::wordsToCopy() const {
    QModelIndexList selected = list_->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return words();
    // Qt does not promise selectedRows in row order; sorting makes the copied text follow the list
    // from top to bottom.
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<korvale::KotaiWord> words;
    words.reserve(static_cast<std::size_t>(selected.size()));
    for (const QModelIndex& row : selected)
        words.push_back(list_->words()->word(row.row()));
    return words;
}

// Empty until a first check has set the conditions, and for a row number outside the list.
QString ResultListActions::rowToolTip(int row) const {
    if (!conditions_ || row < 0 || row >= list_->words()->rowCount())
        return {};
    return QString::fromStdString(korvale::ResultRowToolTip(list_->words()->word(row), *conditions_));
}

void ResultListActions::copyRows() {
    copy(wordsToCopy());
}

void ResultListActions::copyAllRows() {
    copy(words());
}

// With no conditions or no words it returns early, which leaves the clipboard's present content
// untouched.
void ResultListActions::copy(const std::vector<korvale::KotaiWord>& words) {
    if (!conditions_ || words.empty())
        return;
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(korvale::ResultRowsCopyText(words, *conditions_)));
}
