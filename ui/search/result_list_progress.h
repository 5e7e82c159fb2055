#pragma once
// A search's progress shown as it runs: the words found into a result list,
// the position into a progress bar.

#include "core/search/individual_search.h"
#include "ui/search/kotai_result_view.h"

class QProgressBar;

// Feeds a search's reports into a result list and a progress bar.
class ResultListProgress : public korvale::SearchProgress {
  public:
    enum class Bar { SetThenRepaint, RepaintThenAdvance };
    ResultListProgress(KotaiResultView* list, QProgressBar* bar, Bar order)
        : list_(list), bar_(bar), order_(order) {}

    void SetMaximum(int maximum) override;
    void PassStarted() override;
    void WordFound(korvale::KotaiWord word) override { list_->words()->append(word); }
    void ProgressAt(int position) override;

  private:
    void repaintList();
    KotaiResultView* list_;
    QProgressBar* bar_;
    Bar order_;
};

// Progress bars of the searches, empty, from 0 to maximum: a classic block
// bar, which also paints without the gradients that make each of the
// search's few hundred repaints costly.
void SetUpSearchBar(QProgressBar* bar, int maximum);
