#pragma once
// The window 「候補の内訳」: for the rows of a result list, how many words
// remain, which values each individual value still takes, and at which level
// one more observation tells them apart. One per main window, beside it and
// not modal; it follows the list it was last opened from, so a new check
// there shows at once. The main window makes it on first use.

#include <QPointer>
#include <QWidget>
#include <array>

class HelpDesk;
class QGroupBox;
class QLabel;
class ResultListActions;

class CandidatesWindow : public QWidget {
    Q_OBJECT
  public:
    CandidatesWindow(HelpDesk& helpDesk, QWidget* mainWindow);

    // Shows the candidates of `source`'s list from now on, and brings the window up.
    void follow(ResultListActions* source);
    const ResultListActions* source() const { return source_; }

  private:
    void refresh();
    void showEmpty(const QString& countText);
    void fitContents();
    void placeBesideMainWindow();

    HelpDesk& help_;
    QPointer<ResultListActions> source_;
    QMetaObject::Connection following_;
    bool placed_ = false;

    QLabel* sourceLabel_;
    QLabel* countLabel_;
    QGroupBox* remainingBox_;
    std::array<QLabel*, 5> remainingLabels_{};
    QGroupBox* splitBox_;
    QLabel* assumptionLabel_;
    std::array<QLabel*, 5> splitLabels_{};
};
