#include "catalogue/graph_box.h"

#include "app/main_window.h"

GraphBox::GraphBox(TMain& main, QWidget* parent) : QGroupBox(QStringLiteral("ケルナドの成長率"), parent), main_(main) {
    setObjectName("GBGraph");
    setToolTip(QStringLiteral("ケルナドの成長率をグラフィカルに表示"));
}

void GraphBox::RepaintGraph() {}
