/*
 * Gives a list's rows tool tips through a callback that passes each row's display text to the core
 * for its description.
 */
#include "ui/search/observation_tool_tip.h"

#include "core/pages/observation_fields.h"
#include "ui/row_tool_tips.h"

#include <QAbstractItemView>

QString ObservationToolTip(const QString& row) {
    return QString::fromStdString(korvale::ObservationRowToolTip(row.toStdString()));
}

void ShowObservationToolTips(QAbstractItemView* list) {
    SetRowToolTips(list, [](const QModelIndex& row) { return ObservationToolTip(row.data().toString()); });
}
