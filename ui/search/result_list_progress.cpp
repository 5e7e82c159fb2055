#include "ui/search/result_list_progress.h"

#include "ui/search/kotai_result_view.h"

#include <QApplication>
#include <QProgressBar>
#include <QStyle>
#include <QStyleFactory>

void ResultListProgress::SetMaximum(int maximum) {
    bar_->setMaximum(maximum);
    bar_->setValue(0);
}

void ResultListProgress::PassStarted() {
    list_->words()->clear();
}

void ResultListProgress::repaintList() {
    list_->words()->publish();
    list_->repaintRows();
}

void ResultListProgress::ProgressAt(int position) {
    if (order_ == Bar::SetThenRepaint) {
        bar_->setValue(position);
        repaintList();
    } else {
        repaintList();
        bar_->setValue(position);
    }
}

void SetUpSearchBar(QProgressBar* bar, int maximum) {
    bar->setRange(0, maximum);
    bar->setValue(0);
    bar->setTextVisible(false);
    static QStyle* const classic = [] {
        QStyle* style = QStyleFactory::create(QStringLiteral("Windows"));
        if (style)
            style->setParent(qApp);
        return style;
    }();
    if (classic)
        bar->setStyle(classic);
}
