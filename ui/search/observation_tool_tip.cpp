#include "ui/search/observation_tool_tip.h"

#include "core/search/candidate_rows.h"
#include "core/search/program_entry.h"
#include "ui/row_tool_tips.h"

#include <QListWidget>
#include <QStringList>

namespace {

QString Named(korvale::StatCode stat, std::uint16_t value) {
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(korvale::StatName(stat))).arg(value);
}

} // namespace

QString ObservationToolTip(const QString& row) {
    const korvale::ProgramEntry e = korvale::ParseProgramEntry(row.toStdString());
    using korvale::StatCode;
    const QStringList parameters{Named(StatCode::HP, e.observed.HP), Named(StatCode::AT, e.observed.AT),
                                 Named(StatCode::DF, e.observed.DF), Named(StatCode::SA, e.observed.SA),
                                 Named(StatCode::SD, e.observed.SD), Named(StatCode::AG, e.observed.AG)};
    const QStringList doping{Named(StatCode::HP, e.doping.HP), Named(StatCode::AT, e.doping.AT),
                             Named(StatCode::DF, e.doping.DF), Named(StatCode::SP, e.doping.SP),
                             Named(StatCode::AG, e.doping.AG)};
    const QString comma = QStringLiteral("、");
    return QStringLiteral("Lv %1\nパラメータ: %2\nドーピング回数: %3")
        .arg(e.level)
        .arg(parameters.join(comma), doping.join(comma));
}

void ShowObservationToolTips(QListWidget* list) {
    SetRowToolTips(list, [](const QModelIndex& row) { return ObservationToolTip(row.data().toString()); });
}
