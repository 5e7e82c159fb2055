#include "ui/search/candidates_window.h"

#include "core/search/candidate_rows.h"
#include "core/search/candidate_summary.h"
#include "core/search/observation_plan_text.h"
#include "core/search/split_level.h"
#include "ui/catalogue/species_catalogue.h"
#include "ui/fonts.h"
#include "ui/help/help_desk.h"
#include "ui/help_context.h"
#include "ui/search/kotai_result_view.h"
#include "ui/search/result_list_actions.h"
#include "ui/sjis_text.h"
#include "ui/window_placement.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Object names of the rows, in KotaiStatOrder.
constexpr const char* StatKeys[] = {"attack", "defense", "special", "speed", "hp"};

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// The next levels the compact table shows, besides the key levels past them.
constexpr int TableLevels = 10;
// Readings beyond this many are counted but not listed: at a low level a
// large candidate list can give thousands.
constexpr int ListedReadings = 300;
// Words listed per reading; the count says how many there are.
constexpr int ListedWords = 8;

const QColor KeyLevelColour(255, 236, 179);

QTableWidget* AddTable(QWidget* parent, QLayout* layout, const QString& name, const QString& heading,
                       const QStringList& heads) {
    auto* table = new QTableWidget(0, static_cast<int>(heads.size()), parent);
    table->setObjectName(name);
    table->setAccessibleName(heading);
    table->setHorizontalHeaderLabels(heads);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setWordWrap(false);
    // Rows as high as a line of text: the tables are read, not edited.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    layout->addWidget(table);
    return table;
}

QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    return item;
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

CandidatesWindow::CandidatesWindow(HelpDesk& helpDesk, QWidget* mainWindow, const SpeciesCatalogue& catalogue,
                                   QListWidget* defeatList)
    : QWidget(mainWindow, Qt::Window), help_(helpDesk), catalogue_(catalogue), defeatList_(defeatList) {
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
    cautionLabel_ = AddLabel(this, layout, "defeatsCautionLabel", QStringLiteral("結果についての注意"));
    cautionLabel_->setWordWrap(true);
    cautionLabel_->hide();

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
    causesLabel_ = AddLabel(this, layout, "noCandidateCausesLabel", QStringLiteral("候補がないときの原因"));
    layout->addWidget(remainingBox_);
    layout->addWidget(splitBox_);

    // Six parameters read at once: what the next look can tell.
    planBox_ =
        new QGroupBox(QStringLiteral("次の観察でわかること（6つのパラメータをまとめて見たとき）"), this);
    planBox_->setObjectName("observationPlanBox");
    auto* plan = new QVBoxLayout(planBox_);
    planLabel_ = AddLabel(planBox_, plan, "observationPlanLabel", QStringLiteral("次の観察の見通し"));
    everyLevelLabel_ =
        AddLabel(planBox_, plan, "everyLevelPlanLabel", QStringLiteral("レベルが上がるたびに観察したとき"));
    // The levels on the left, what the chosen one shows on the right.
    auto* sideBySide = new QHBoxLayout;
    plan->addLayout(sideBySide);
    levelTable_ = AddTable(planBox_, sideBySide, "levelOutlookTable", QStringLiteral("レベルごとの見通し"),
                           {QStringLiteral("Lv"), QStringLiteral("見え方"), QStringLiteral("最大で残る"),
                            QStringLiteral("平均で残る")});
    levelTable_->setToolTip(
        QStringLiteral("行を選ぶと、そのレベルで見えるパラメータと残る候補を右に表示します"));
    levelTable_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    levelTable_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sideBySide->setAlignment(levelTable_, Qt::AlignTop);
    auto* chosen = new QVBoxLayout;
    sideBySide->addLayout(chosen, 1);
    readingsLabel_ = AddLabel(planBox_, chosen, "readingsLabel", QStringLiteral("選んだレベルの見え方"));
    readingsTable_ =
        AddTable(planBox_, chosen, "readingsTable", QStringLiteral("選んだレベルの見え方"),
                 {QStringLiteral("ＨＰ"), QStringLiteral("こうげき"), QStringLiteral("ぼうぎょ"),
                  QStringLiteral("とくこう"), QStringLiteral("とくぼう"), QStringLiteral("すばやさ"),
                  QStringLiteral("残る候補"), QStringLiteral("個体値")});
    readingsTable_->setSelectionMode(QAbstractItemView::NoSelection);
    readingsTable_->horizontalHeader()->setStretchLastSection(true);
    readingsTable_->setMinimumWidth(420);
    meaningLabel_ = AddLabel(planBox_, chosen, "readingMeaningLabel", QStringLiteral("パラメータごとの意味"));

    auto* defeats = new QGroupBox(QStringLiteral("次の観察までに倒すケルナド"), planBox_);
    defeats->setObjectName("defeatsBeforeNextBox");
    auto* defeatsLayout = new QVBoxLayout(defeats);
    defeatsCheck_ =
        new QCheckBox(QStringLiteral("基礎ポイント計算リストのケルナドを倒してから観察する"), defeats);
    defeatsCheck_->setObjectName("countDefeatsCheck");
    defeatsLayout->addWidget(defeatsCheck_);
    defeatsLabel_ =
        AddLabel(defeats, defeatsLayout, "defeatsGainLabel", QStringLiteral("倒して得る基礎ポイント"));
    defeatsWarning_ = AddLabel(defeats, defeatsLayout, "defeatsWarningLabel", QStringLiteral("注意"));
    defeatsWarning_->setWordWrap(true);
    defeatsWarning_->setText(QStringLiteral("観察までに倒すケルナドを入れないと、この見通しは当たりません。"
                                            "倒すたびに基礎ポイントが増え、パラメータが上がります。"));
    plan->addWidget(defeats);
    layout->addWidget(planBox_);
    connect(defeatsCheck_, &QCheckBox::toggled, this, &CandidatesWindow::refresh);
    // Told after the change, from the event loop: a list being torn down
    // with the main window resets its model on the way.
    if (defeatList_) {
        QAbstractItemModel* model = defeatList_->model();
        auto changed = [this] { QTimer::singleShot(0, this, &CandidatesWindow::defeatsChanged); };
        connect(model, &QAbstractItemModel::rowsInserted, this, changed);
        connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(model, &QAbstractItemModel::modelReset, this, changed);
    }
    connect(levelTable_, &QTableWidget::itemSelectionChanged, this, [this] {
        const QList<QTableWidgetItem*> chosen = levelTable_->selectedItems();
        if (!chosen.isEmpty())
            showReadings(static_cast<std::uint16_t>(
                levelTable_->item(chosen.first()->row(), 0)->data(Qt::UserRole).toInt()));
    });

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
        // A closed window is brought up to date when it is opened again.
        following_ = connect(source, &ResultListActions::rowsChanged, this, [this] {
            if (isVisible())
                refresh();
        });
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
    causesLabel_->clear();
    causesLabel_->hide();
    words_.clear();
    species_.reset();
    showPlan({});
}

void CandidatesWindow::refresh() {
    if (!source_)
        return;
    const std::optional<CheckConditions>& conditions = source_->conditions();
    if (!conditions) {
        sourceLabel_->setText(QStringLiteral("%1の結果").arg(source_->checkName()));
        cautionLabel_->hide();
        showEmpty(QStringLiteral("まだチェックしていません"));
        fitContents();
        return;
    }
    const CheckConditions& c = *conditions;
    sourceLabel_->setText(QStringLiteral("%1の結果: %2、Lv %3")
                              .arg(source_->checkName(), FromShiftJis(c.species.name()))
                              .arg(c.level));
    cautionLabel_->setText(Utf8(c.caution));
    cautionLabel_->setVisible(!c.caution.empty());
    const korvale::KisoTotals defeats = countedDefeats();
    const std::vector<korvale::KotaiWord> words = source_->words();
    const korvale::CandidateSummary summary = korvale::SummarizeCandidates(words);
    if (summary.wordCount == 0) {
        showEmpty(QStringLiteral("候補はありません（観察に合う個体値がありません）"));
        // The program check's observations carry doping counts; the parameter check's do not.
        const bool withDoping = source_->checkName() == QStringLiteral("プログラムチェック");
        causesLabel_->setText(
            Utf8(korvale::NoCandidateCausesText(FromShiftJis(c.species.name()).toStdString(), withDoping)));
        causesLabel_->show();
        fitContents();
        return;
    }
    causesLabel_->hide();
    countLabel_->setText(Utf8(korvale::CandidateCountText(summary.wordCount)));
    kiso_ = c.kisoWithDefeats(defeats);
    const auto splits = korvale::FindSplitLevels(c.species, summary, c.level, kiso_);
    for (std::size_t i = 0; i < summary.values.size(); ++i) {
        remainingLabels_[i]->setText(Utf8(korvale::RemainingValuesText(summary.values[i])));
        remainingLabels_[i]->setToolTip(Utf8(korvale::WordsPerValueText(summary.values[i])));
        splitLabels_[i]->setText(Utf8(korvale::SplitLevelsText(splits[i])));
    }
    assumptionLabel_->setText(
        Utf8(korvale::SplitAssumptionText(c.doping, c.level, c.gained, defeatsCheck_->isChecked())));
    words_ = words;
    species_ = c.species;
    showPlan(korvale::PlanNextObservation(c.species, words_, c.level, kiso_));
    fitContents();
}

void CandidatesWindow::showPlan(const korvale::ObservationPlan& plan) {
    const QSignalBlocker quiet(levelTable_);
    levelTable_->setRowCount(0);
    readingsTable_->setRowCount(0);
    readingsLabel_->clear();
    meaningLabel_->clear();
    planLabel_->setText(Utf8(korvale::ObservationPlanText(plan)));
    everyLevelLabel_->setText(Utf8(korvale::EveryLevelPlanText(plan)));
    // One candidate left needs no plan; nor does a creature at Lv 100.
    planBox_->setVisible(!plan.levels.empty() && plan.candidates > 1);
    if (plan.levels.empty() || plan.candidates < 2)
        return;
    // The next levels, then the key levels past them.
    std::vector<const korvale::LevelOutlook*> rows;
    for (const korvale::LevelOutlook& o : plan.levels) {
        const bool key = o.level == plan.settlesAll || o.level == plan.firstNarrowing;
        if (static_cast<int>(rows.size()) < TableLevels || key)
            rows.push_back(&o);
        if (static_cast<int>(rows.size()) >= TableLevels &&
            (!plan.settlesAll || o.level >= *plan.settlesAll) &&
            (!plan.firstNarrowing || o.level >= *plan.firstNarrowing))
            break;
    }
    levelTable_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const korvale::LevelOutlook& o = *rows[static_cast<std::size_t>(row)];
        const QString cells[] = {QString::number(o.level), QStringLiteral("%1 通り").arg(o.readings),
                                 QStringLiteral("%1 個").arg(o.worstLeft),
                                 QStringLiteral("%1 個").arg(Utf8(korvale::MeanLeftText(o.meanLeft)))};
        QString key;
        if (o.level == plan.settlesAll)
            key = QStringLiteral("このレベルで観察すれば必ず 1 つに決まります");
        else if (o.level == plan.firstNarrowing)
            key = QStringLiteral("このレベルから候補を絞りこめます");
        for (int column = 0; column < 4; ++column) {
            QTableWidgetItem* item = Cell(cells[column]);
            if (!key.isEmpty()) {
                item->setBackground(KeyLevelColour);
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setToolTip(key);
            }
            levelTable_->setItem(row, column, item);
        }
        levelTable_->item(row, 0)->setData(Qt::UserRole, o.level);
    }
    fitLevelTable();
    levelTable_->selectRow(0);
    showReadings(rows.front()->level);
}

void CandidatesWindow::fitLevelTable() {
    // As large as its rows and columns, so that the key levels show without
    // scrolling. Measured again once shown: the window system's font can
    // make rows and header taller than they were measured before.
    QHeaderView* header = levelTable_->horizontalHeader();
    const int frame = 2 * levelTable_->frameWidth();
    levelTable_->setFixedSize(header->length() + frame,
                              std::max(header->height(), header->sizeHint().height()) + frame +
                                  levelTable_->verticalHeader()->length());
}

void CandidatesWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QTimer::singleShot(0, this, [this] {
        fitLevelTable();
        fitContents();
    });
}

void CandidatesWindow::showReadings(std::uint16_t level) {
    if (!species_)
        return;
    const std::vector<korvale::Reading> readings = korvale::ReadingsAt(*species_, words_, level, kiso_);
    std::uint32_t worst = 0;
    for (const korvale::Reading& r : readings)
        worst = std::max(worst, static_cast<std::uint32_t>(r.words.size()));
    QString heading = QStringLiteral("Lv %1 で見えるパラメータ: %2 通り（残る候補は最大 %3 個）")
                          .arg(level)
                          .arg(readings.size())
                          .arg(worst);
    const int listed = std::min(static_cast<int>(readings.size()), ListedReadings);
    if (listed < static_cast<int>(readings.size()))
        heading += QStringLiteral("、多いので初めの %1 通りだけ表示します").arg(listed);
    readingsLabel_->setText(heading);
    readingsTable_->setRowCount(listed);
    for (int row = 0; row < listed; ++row) {
        const korvale::Reading& r = readings[static_cast<std::size_t>(row)];
        const korvale::ObservedParameters& p = r.parameters;
        const std::uint16_t shown[] = {p.HP, p.AT, p.DF, p.SA, p.SD, p.AG};
        for (int column = 0; column < 6; ++column)
            readingsTable_->setItem(row, column, Cell(QString::number(shown[column])));
        readingsTable_->setItem(row, 6, Cell(QStringLiteral("%1 個").arg(r.words.size())));
        QStringList words;
        for (std::size_t i = 0; i < r.words.size() && i < ListedWords; ++i)
            words << QString::fromStdString(korvale::FormatKotaiWord(r.words[i]));
        if (r.words.size() > ListedWords)
            words << QStringLiteral("…");
        readingsTable_->setItem(row, 7, Cell(words.join(QLatin1Char(' ')), Qt::AlignLeft | Qt::AlignVCenter));
    }
    QStringList meanings;
    for (const std::string& line : korvale::ParameterMeaningLines(readings))
        meanings << Utf8(line);
    meaningLabel_->setText(meanings.isEmpty() ? QString()
                                              : QStringLiteral("Lv %1: ").arg(level) +
                                                    meanings.join(QStringLiteral("\nLv %1: ").arg(level)));
}

void CandidatesWindow::defeatsChanged() {
    if (!isVisible())
        return;
    if (defeatsCheck_->isChecked())
        refresh();
    else
        countedDefeats();
}

korvale::KisoTotals CandidatesWindow::countedDefeats() {
    korvale::KisoTotals totals;
    if (defeatList_) {
        std::vector<std::string> rows;
        for (int row = 0; row < defeatList_->count(); ++row)
            rows.push_back(ToShiftJis(defeatList_->item(row)->text()));
        totals = korvale::SumKisoList(rows, catalogue_.table());
    }
    showDefeats(totals);
    return defeatsCheck_->isChecked() ? totals : korvale::KisoTotals{};
}

void CandidatesWindow::showDefeats(const korvale::KisoTotals& t) {
    const int count = defeatList_ ? defeatList_->count() : 0;
    if (count == 0) {
        defeatsLabel_->setText(QStringLiteral(
            "基礎ポイント計算リストは空です（基礎ポイント計算ページで倒すケルナドを追加します）"));
        return;
    }
    defeatsLabel_->setText(
        QStringLiteral("リストの %1 匹で ＨＰ +%2、こうげき +%3、ぼうぎょ +%4、とくしゅ +%5、すばやさ +%6")
            .arg(count)
            .arg(t.HP)
            .arg(t.AT)
            .arg(t.DF)
            .arg(t.SP)
            .arg(t.AG));
}

void CandidatesWindow::fitContents() {
    // Grows to longer lines, and keeps a size the user widened.
    resize(size().expandedTo(sizeHint()));
}

void CandidatesWindow::placeBesideMainWindow() {
    MoveBeside(this, parentWidget());
}
