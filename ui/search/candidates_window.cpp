#include "ui/search/candidates_window.h"

#include "core/search/candidate_rows.h"
#include "core/search/candidate_summary.h"
#include "core/search/split_level.h"
#include "ui/fonts.h"
#include "ui/help/help_desk.h"
#include "ui/help_context.h"
#include "ui/search/kotai_result_view.h"
#include "ui/search/result_list_actions.h"
#include "ui/sjis_text.h"
#include "ui/window_placement.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Object names of the rows, in KotaiStatOrder.
constexpr const char* StatKeys[] = {"attack", "defense", "special", "speed", "hp"};

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

QLabel* AddLabel(QWidget* parent, QLayout* layout, const QString& name, const QString& heading) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The text is what a screen reader speaks; the heading says what it is.
    label->setAccessibleDescription(heading);
    layout->addWidget(label);
    return label;
}

} // namespace

CandidatesWindow::CandidatesWindow(HelpDesk& helpDesk, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window), help_(helpDesk) {
    setObjectName("candidatesWindow");
    setWindowTitle(QStringLiteral("候補の内訳"));
    setFont(PGothicFont(12));
    SetHelpContext(this, HelpTopic::Candidates);

    auto* layout = new QVBoxLayout(this);
    sourceLabel_ = AddLabel(this, layout, "candidatesSourceLabel", QStringLiteral("結果の出どころ"));
    countLabel_ = AddLabel(this, layout, "candidateCountLabel", QStringLiteral("候補の数"));
    QFont strong = countLabel_->font();
    strong.setBold(true);
    countLabel_->setFont(strong);

    remainingBox_ = new QGroupBox(QStringLiteral("残っている個体値"), this);
    remainingBox_->setObjectName("remainingValuesBox");
    auto* remaining = new QVBoxLayout(remainingBox_);
    splitBox_ = new QGroupBox(QStringLiteral("次に観察するレベル"), this);
    splitBox_->setObjectName("splitLevelsBox");
    auto* split = new QVBoxLayout(splitBox_);
    assumptionLabel_ = AddLabel(splitBox_, split, "splitAssumptionLabel", QStringLiteral("計算の前提"));
    for (std::size_t i = 0; i < korvale::KotaiStatOrder.size(); ++i) {
        const QString stat = QString::fromUtf8(korvale::StatName(korvale::KotaiStatOrder[i]));
        const QString key = QString::fromLatin1(StatKeys[i]);
        remainingLabels_[i] = AddLabel(remainingBox_, remaining, key + "RemainingLabel",
                                       stat + QStringLiteral(" 残っている値"));
        splitLabels_[i] =
            AddLabel(splitBox_, split, key + "SplitLabel", stat + QStringLiteral(" 次のレベル"));
    }
    layout->addWidget(remainingBox_);
    layout->addWidget(splitBox_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    close->setObjectName("closeCandidatesButton");
    QPushButton* help = buttons->addButton(QStringLiteral("ヘルプ"), QDialogButtonBox::HelpRole);
    help->setObjectName("candidatesHelpButton");
    layout->addWidget(buttons);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto showHelp = [this] { help_.showContext(HelpTopic::Candidates); };
    connect(help, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, showHelp);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    showEmpty(QString());
}

void CandidatesWindow::follow(ResultListActions* source) {
    if (source != source_) {
        disconnect(following_);
        source_ = source;
        following_ = connect(source, &ResultListActions::rowsChanged, this, &CandidatesWindow::refresh);
    }
    refresh();
    if (!placed_) {
        adjustSize();
        placeBesideMainWindow();
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

void CandidatesWindow::showEmpty(const QString& countText) {
    countLabel_->setText(countText);
    for (QLabel* label : remainingLabels_) {
        label->clear();
        label->setToolTip(QString());
    }
    assumptionLabel_->clear();
    for (QLabel* label : splitLabels_)
        label->clear();
}

void CandidatesWindow::refresh() {
    if (!source_)
        return;
    const std::optional<CheckConditions>& conditions = source_->conditions();
    if (!conditions) {
        sourceLabel_->setText(QStringLiteral("%1の結果").arg(source_->checkName()));
        showEmpty(QStringLiteral("まだチェックしていません"));
        fitContents();
        return;
    }
    const CheckConditions& c = *conditions;
    sourceLabel_->setText(QStringLiteral("%1の結果: %2、Lv %3")
                              .arg(source_->checkName(), FromShiftJis(c.species.name()))
                              .arg(c.level));
    const korvale::CandidateSummary summary = korvale::SummarizeCandidates(source_->words());
    if (summary.wordCount == 0) {
        showEmpty(QStringLiteral("候補はありません（観察に合う個体値がありません）"));
        fitContents();
        return;
    }
    countLabel_->setText(Utf8(korvale::CandidateCountText(summary.wordCount)));
    const auto splits = korvale::FindSplitLevels(c.species, summary, c.level, c.kiso());
    for (std::size_t i = 0; i < summary.values.size(); ++i) {
        remainingLabels_[i]->setText(Utf8(korvale::RemainingValuesText(summary.values[i])));
        remainingLabels_[i]->setToolTip(Utf8(korvale::WordsPerValueText(summary.values[i])));
        splitLabels_[i]->setText(Utf8(korvale::SplitLevelsText(splits[i])));
    }
    assumptionLabel_->setText(Utf8(korvale::SplitAssumptionText(c.doping)));
    fitContents();
}

void CandidatesWindow::fitContents() {
    // Grows to longer lines, and keeps a size the user widened.
    resize(size().expandedTo(sizeHint()));
}

void CandidatesWindow::placeBesideMainWindow() {
    MoveBeside(this, parentWidget());
}
