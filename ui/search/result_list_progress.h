#pragma once
// A search's progress shown as it runs: the words found into a result list,
// the position into a progress bar.

#include "core/search/individual_search.h"
#include "ui/search/kotai_result_view.h"

#include <QElapsedTimer>
#include <vector>

class QProgressBar;

// Feeds a search's reports into a result list and a progress bar. The list
// and the bar are repainted at most about once a frame: a program check of
// tens of thousands of observations reports a progress point after each of
// them, far more than a screen can show. finish() shows the end.
class ResultListProgress : public korvale::SearchProgress {
  public:
    enum class Bar { SetThenRepaint, RepaintThenAdvance };
    ResultListProgress(KotaiResultView* list, QProgressBar* bar, Bar order)
        : list_(list), bar_(bar), order_(order) {}

    void SetMaximum(int maximum) override;
    void PassStarted() override;
    void WordFound(korvale::KotaiWord word) override;
    void ProgressAt(int position) override;
    // Shows the last progress point, if it was not shown yet.
    void finish();

  private:
    void show(int position);
    KotaiResultView* list_;
    QProgressBar* bar_;
    Bar order_;
    // The program check's passes each start the list anew: the words of the
    // pass under way gather here and replace the list's when it is shown.
    bool inPasses_ = false;
    std::vector<korvale::KotaiWord> pass_;
    int pending_ = -1; // a progress point not yet shown
    QElapsedTimer sinceShown_;
};

// Progress bars of the searches, empty, from 0 to maximum: a classic block
// bar, which also paints without the gradients that make each of the
// search's few hundred repaints costly.
void SetUpSearchBar(QProgressBar* bar, int maximum);
