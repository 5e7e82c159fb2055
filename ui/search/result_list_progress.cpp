/*
 * Throttles a search's reports to about one repaint a frame. Words go straight into the list's
 * model, or into a buffer once passes have begun, and show() brings list and bar up to date in the
 * chosen order. A position that comes too soon stays pending until a later one is shown, so
 * finish() has to be called last.
 */
#include "ui/search/result_list_progress.h"

#include "ui/search/kotai_result_view.h"

#include <QApplication>
#include <QProgressBar>
#include <QStyle>
#include <QStyleFactory>

namespace {
// About one frame of a 60 Hz screen.
constexpr qint64 FrameMilliseconds = 16;
} // namespace

void ResultListProgress::SetMaximum(int maximum) {
    bar_->setMaximum(maximum);
    bar_->setValue(0);
}

void ResultListProgress::PassStarted() {
    if (!inPasses_) {
        inPasses_ = true;
        // Only the first pass empties the list at once; later ones leave the rows last shown
        // standing until show() replaces them.
        list_->words()->clear();
    }
    pass_.clear();
}

void ResultListProgress::WordFound(korvale::KotaiWord word) {
    if (inPasses_)
        pass_.push_back(word);
    else
        list_->words()->append(word);
}

void ResultListProgress::ProgressAt(int position) {
    pending_ = position;
    // The timer is invalid until the first show(), so the first point is shown at once.
    if (!sinceShown_.isValid() || sinceShown_.elapsed() >= FrameMilliseconds)
        show(position);
}

void ResultListProgress::finish() {
    if (pending_ >= 0)
        show(pending_);
}

void ResultListProgress::show(int position) {
    pending_ = -1;
    auto repaintList = [this] {
        KotaiResultModel* words = list_->words();
        if (inPasses_) {
            words->clear();
            for (korvale::KotaiWord word : pass_)
                words->append(word);
        }
        words->publish();
        list_->repaintRows();
    };
    if (order_ == Bar::SetThenRepaint) {
        bar_->setValue(position);
        repaintList();
    } else {
        repaintList();
        bar_->setValue(position);
    }
    sinceShown_.start();
}

void SetUpSearchBar(QProgressBar* bar, int maximum) {
    bar->setRange(0, maximum);
    bar->setValue(0);
    bar->setTextVisible(false);
    static QStyle* const classic = [] {
        QStyle* style = QStyleFactory::create(QStringLiteral("Windows"));
        // QWidget::setStyle takes no ownership, so the application owns the shared style.
        if (style)
            style->setParent(qApp);
        return style;
    }();
    if (classic)
        bar->setStyle(classic);
}
