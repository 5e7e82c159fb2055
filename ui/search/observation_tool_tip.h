#pragma once
// The observation list is narrower than its rows and cuts each after ぼうぎょ;
// a row's tool tip shows the whole observation, every number named.

#include <QString>

class QAbstractItemView;

// "Lv 100\nパラメータ: ＨＰ 341、こうげき 218、…\nドーピング回数: ＨＰ 10、…", then the base
// points gained when the row carries them.
QString ObservationToolTip(const QString& row);

void ShowObservationToolTips(QAbstractItemView* list);
