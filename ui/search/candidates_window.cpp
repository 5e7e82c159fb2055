#include "ui/search/candidates_window.h"

#include "core/search/candidate_rows.h"

#include "ui/catalogue/species_catalogue.h"
#include "ui/control_rows.h"
#include "ui/fonts.h"
#include "ui/help/help_desk.h"
#include "ui/help_context.h"
#include "ui/roster/kept_creatures.h"
#include "ui/roster/row_list_model.h"
#include "ui/search/kotai_result_view.h"
#include "ui/search/readings_model.h"
#include "ui/search/result_list_actions.h"
#include "ui/sjis_text.h"
#include "ui/window_placement.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableView>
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

const QColor KeyLevelColour(255, 236, 179);

template <std::size_t N> QStringList Headings(const std::array<const char*, N>& headings) {
    QStringList out;
    for (const char* h : headings)
        out << QString::fromUtf8(h);
    return out;
}

void SetUpTable(QTableView* table, const char* name) {
    TakeRow(table, name);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setWordWrap(false);
    // Rows as high as a line of text: the tables are read, not edited.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
}

QTableWidget* AddTable(QWidget* parent, QLayout* layout, const char* name, const QStringList& heads) {
    auto* table = new QTableWidget(0, static_cast<int>(heads.size()), parent);
    SetUpTable(table, name);
    table->setHorizontalHeaderLabels(heads);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(table);
    return table;
}

QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    return item;
}

// A label of what the window shows: the text is what a screen reader speaks,
// the heading (its row's, or given) says what it is.
QLabel* AddLabel(QWidget* parent, QLayout* layout, const std::string& name, const QString& heading = {}) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    if (heading.isEmpty()) {
        TakeRow(label, name);
    } else {
        label->setObjectName(QString::fromStdString(name));
        label->setAccessibleDescription(heading);
    }
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Sentences that say what they rest on run long: they wrap at the
    // window's width instead of widening it past the screen.
    label->setWordWrap(true);
    layout->addWidget(label);
    return label;
}

} // namespace

CandidatesWindow::CandidatesWindow(HelpDesk& helpDesk, QWidget* mainWindow, const SpeciesCatalogue& catalogue,
                                   KeptCreatures& kept)
    : QWidget(mainWindow, Qt::Window), help_(helpDesk), catalogue_(catalogue), kept_(kept) {
    TakeRow(this, "candidatesWindow");
    setFont(PGothicFont(12));
    SetHelpContext(this, korvale::HelpContext::Candidates);

    auto* layout = new QVBoxLayout(this);
    sourceLabel_ = AddLabel(this, layout, "candidatesSourceLabel");
    countLabel_ = AddLabel(this, layout, "candidateCountLabel");
    QFont strong = countLabel_->font();
    strong.setBold(true);
    countLabel_->setFont(strong);
    cautionLabel_ = AddLabel(this, layout, "defeatsCautionLabel");
    cautionLabel_->hide();

    remainingBox_ = new QGroupBox(this);
    TakeRow(remainingBox_, "remainingValuesBox");
    auto* remaining = new QVBoxLayout(remainingBox_);
    splitBox_ = new QGroupBox(this);
    TakeRow(splitBox_, "splitLevelsBox");
    auto* split = new QVBoxLayout(splitBox_);
    assumptionLabel_ = AddLabel(splitBox_, split, "splitAssumptionLabel");
    for (std::size_t i = 0; i < korvale::KotaiStatOrder.size(); ++i) {
        const QString stat = QString::fromUtf8(korvale::StatName(korvale::KotaiStatOrder[i]));
        const std::string key = StatKeys[i];
        // One label a stat, named by the stat and its box's meaning.
        remainingLabels_[i] = AddLabel(remainingBox_, remaining, key + "RemainingLabel",
                                       stat + QStringLiteral(" 残っている値"));
        splitLabels_[i] =
            AddLabel(splitBox_, split, key + "SplitLabel", stat + QStringLiteral(" 次のレベル"));
    }
    causesLabel_ = AddLabel(this, layout, "noCandidateCausesLabel");
    layout->addWidget(remainingBox_);
    layout->addWidget(splitBox_);

    // Six parameters read at once: what the next look can tell.
    planBox_ = new QGroupBox(this);
    TakeRow(planBox_, "observationPlanBox");
    auto* plan = new QVBoxLayout(planBox_);
    planLabel_ = AddLabel(planBox_, plan, "observationPlanLabel");
    everyLevelLabel_ = AddLabel(planBox_, plan, "everyLevelPlanLabel");
    // The levels on the left, what the chosen one shows on the right.
    auto* sideBySide = new QHBoxLayout;
    plan->addLayout(sideBySide);
    levelTable_ = AddTable(planBox_, sideBySide, "levelOutlookTable", Headings(korvale::LevelTableHeadings));
    levelTable_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    levelTable_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sideBySide->setAlignment(levelTable_, Qt::AlignTop);
    auto* chosen = new QVBoxLayout;
    sideBySide->addLayout(chosen, 1);
    auto* levelRow = new QHBoxLayout;
    chosen->addLayout(levelRow);
    auto* levelCaption = new QLabel(planBox_);
    TakeRow(levelCaption, "readingsLevelCaption");
    readingsLevelSpin_ = new QSpinBox(planBox_);
    TakeRow(readingsLevelSpin_, "readingsLevelSpin");
    levelCaption->setBuddy(readingsLevelSpin_);
    levelRow->addWidget(levelCaption);
    levelRow->addWidget(readingsLevelSpin_);
    levelRow->addStretch(1);
    readingsLabel_ = AddLabel(planBox_, chosen, "readingsLabel");
    // A model the view asks for the rows it paints: a level can have hundreds.
    readingsModel_ = new ReadingsModel(this);
    readingsTable_ = new QTableView(planBox_);
    SetUpTable(readingsTable_, "readingsTable");
    readingsTable_->setModel(readingsModel_);
    readingsTable_->setSelectionMode(QAbstractItemView::NoSelection);
    // Columns as wide as their heading or the widest value they can hold, set
    // once: sizing them to their contents measured every cell of every row.
    QHeaderView* readingsHeader = readingsTable_->horizontalHeader();
    readingsHeader->setSectionResizeMode(QHeaderView::Interactive);
    const QFontMetrics metrics = readingsTable_->fontMetrics();
    // The widest a cell can hold: a parameter, a count, eight words and more.
    const QString widest[] = {QStringLiteral("99999"), QStringLiteral("99999 個"),
                              QStringLiteral("FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF …")};
    for (int column = 0; column < readingsModel_->columnCount(); ++column) {
        const int heading = readingsHeader->fontMetrics().horizontalAdvance(
            readingsModel_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        const int value = metrics.horizontalAdvance(widest[column < 6 ? 0 : column == 6 ? 1 : 2]);
        readingsHeader->resizeSection(column, std::max(heading, value) + 2 * metrics.averageCharWidth());
    }
    readingsTable_->setMinimumWidth(420);
    chosen->addWidget(readingsTable_);
    meaningLabel_ = AddLabel(planBox_, chosen, "readingMeaningLabel");

    auto* defeats = new QGroupBox(planBox_);
    TakeRow(defeats, "defeatsBeforeNextBox");
    auto* defeatsLayout = new QVBoxLayout(defeats);
    defeatsCheck_ = new QCheckBox(defeats);
    TakeRow(defeatsCheck_, "countDefeatsCheck");
    defeatsLayout->addWidget(defeatsCheck_);
    defeatsLabel_ = AddLabel(defeats, defeatsLayout, "defeatsGainLabel");
    defeatsWarning_ = AddLabel(defeats, defeatsLayout, "defeatsWarningLabel");
    plan->addWidget(defeats);
    layout->addWidget(planBox_);
    connect(defeatsCheck_, &QCheckBox::toggled, this, &CandidatesWindow::refresh);
    // Told after the change, from the event loop: a list being torn down
    // with the main window resets its model on the way.
    connect(kept_.defeats(), &RowListModel::rowsChanged, this,
            [this] { QTimer::singleShot(0, this, &CandidatesWindow::defeatsChanged); });
    connect(readingsLevelSpin_, &QSpinBox::valueChanged, this, [this](int level) {
        // The table's row of that level stays chosen, or none when the table lacks it.
        const QSignalBlocker quiet(levelTable_);
        levelTable_->clearSelection();
        for (int row = 0; row < levelTable_->rowCount(); ++row)
            if (levelTable_->item(row, 0)->data(Qt::UserRole).toInt() == level)
                levelTable_->selectRow(row);
        showReadings(static_cast<std::uint16_t>(level));
    });
    connect(levelTable_, &QTableWidget::itemSelectionChanged, this, [this] {
        const QList<QTableWidgetItem*> chosen = levelTable_->selectedItems();
        if (!chosen.isEmpty())
            showReadings(static_cast<std::uint16_t>(
                levelTable_->item(chosen.first()->row(), 0)->data(Qt::UserRole).toInt()));
    });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(RowText("closeCandidatesButton"), QDialogButtonBox::RejectRole);
    TakeRow(close, "closeCandidatesButton");
    QPushButton* help = buttons->addButton(RowText("candidatesHelpButton"), QDialogButtonBox::HelpRole);
    TakeRow(help, "candidatesHelpButton");
    layout->addWidget(buttons);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto showHelp = [this] { help_.showContext(korvale::HelpContext::Candidates); };
    connect(help, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, showHelp);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    showEmpty(QString());
}

// Called with the source already followed, this refreshes and raises the window without connecting
// a second time. With another source, the old connection is cut first, or changes in the earlier
// list would go on refreshing this window.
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
    // The labels are filled before the window is sized and placed, so that adjustSize measures the
    // real texts. Placing happens once, which leaves the window where the user has moved it on
    // later openings.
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

// Serves both the start, with no page, and a page without candidates. It ends in showPlan, which
// reads page_, so refresh must have stored the new page before calling it.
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
    showPlan();
}

void CandidatesWindow::refresh() {
    // source_ is a QPointer and turns null when the followed object is deleted. The window then
    // keeps what it last showed.
    if (!source_)
        return;
    // Everything shown below is read from this one page, so the labels and the plan agree with
    // each other. Building it also rewrites the defeats label, through listedDefeats. References
    // into the previous page, such as its level rows, end here.
    page_.emplace(source_->checkName().toStdString(), source_->conditions(), source_->words(),
                  listedDefeats(), defeatsCheck_->isChecked());
    sourceLabel_->setText(Utf8(page_->source()));
    cautionLabel_->setText(Utf8(page_->caution()));
    cautionLabel_->setVisible(!page_->caution().empty());
    if (!page_->hasCandidates()) {
        showEmpty(Utf8(page_->count()));
        // Has to follow showEmpty, which clears and hides this label.
        causesLabel_->setText(Utf8(page_->causes()));
        causesLabel_->setVisible(!page_->causes().empty());
        fitContents();
        return;
    }
    causesLabel_->hide();
    countLabel_->setText(Utf8(page_->count()));
    for (std::size_t i = 0; i < remainingLabels_.size(); ++i) {
        remainingLabels_[i]->setText(Utf8(page_->remaining()[i]));
        remainingLabels_[i]->setToolTip(Utf8(page_->wordsPerValue()[i]));
        splitLabels_[i]->setText(Utf8(page_->splits()[i]));
    }
    assumptionLabel_->setText(Utf8(page_->assumption()));
    showPlan();
    fitContents();
}

// Empties the plan's widgets before deciding whether there is a plan, so that the early return
// leaves nothing of the previous page behind. The blocker lasts to the end of the function:
// neither emptying the table nor selecting its first row runs the selection handler.
void CandidatesWindow::showPlan() {
    const QSignalBlocker quiet(levelTable_);
    levelTable_->setRowCount(0);
    readingsModel_->show({});
    readingsLabel_->clear();
    meaningLabel_->clear();
    planLabel_->setText(page_ ? Utf8(page_->planText()) : QString());
    defeatsWarning_->setText(page_ ? Utf8(page_->defeatsNote()) : QString());
    everyLevelLabel_->setText(page_ ? Utf8(page_->everyLevelText()) : QString());
    planBox_->setVisible(page_ && page_->showsPlan());
    if (!page_ || !page_->showsPlan())
        return;
    const std::vector<korvale::LevelRow>& rows = page_->levelRows();
    levelTable_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const korvale::LevelRow& r = rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < 4; ++column) {
            QTableWidgetItem* item = Cell(Utf8(r.cells[static_cast<std::size_t>(column)]));
            // A non-empty key text marks a level that matters: its cells turn bold and coloured,
            // and the text itself becomes their tool tip.
            if (!r.key.empty()) {
                item->setBackground(KeyLevelColour);
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setToolTip(Utf8(r.key));
            }
            levelTable_->setItem(row, column, item);
        }
        // The number is stored beside the text, so the handlers can compare and look up levels
        // without parsing what the cell displays.
        levelTable_->item(row, 0)->setData(Qt::UserRole, r.level);
    }
    fitLevelTable();
    levelTable_->selectRow(0);
    // Called directly because the blocked selection above does not trigger it. It needs at least
    // one level row whenever the page shows a plan.
    showReadings(rows.front().level);
}

void CandidatesWindow::fitLevelTable() {
    // As large as its rows and columns, so that the key levels show without
    // scrolling. Measured again once shown: the window system's font can
    // make rows and header taller than they were measured before.
    QHeaderView* header = levelTable_->horizontalHeader();
    // The frame is counted on both sides. With a frame width of 1, columns of 240 pixels in all, a
    // header 24 high and ten rows of 20, the table becomes 242 wide and 24 + 2 + 200 = 226 high.
    const int frame = 2 * levelTable_->frameWidth();
    levelTable_->setFixedSize(header->length() + frame,
                              std::max(header->height(), header->sizeHint().height()) + frame +
                                  levelTable_->verticalHeader()->length());
}

void CandidatesWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The zero timer puts the measuring off until the event loop runs again, after this event has
    // been handled. The table comes first because its fixed size is part of the size hint that
    // fitContents uses.
    QTimer::singleShot(0, this, [this] {
        fitLevelTable();
        fitContents();
    });
}

// Fills the readings side for one level and brings the spin box into line with it, whether the
// level came from the table, the spin box or a new page.
void CandidatesWindow::showReadings(std::uint16_t level) {
    if (!page_)
        return;
    {
        // setRange can move the value as well as setValue: with the box at 20 and a first level of
        // 31, it jumps to 31. Unblocked, either change would call back into this function. The
        // inner braces end the blocking before the readings are filled.
        const QSignalBlocker quiet(readingsLevelSpin_);
        readingsLevelSpin_->setRange(page_->firstReadingLevel(), 100);
        readingsLevelSpin_->setValue(level);
    }
    korvale::ReadingsView view = page_->readingsAt(level);
    readingsLabel_->setText(Utf8(view.heading));
    // The rows are moved into the model, so view.rows must not be read after this; heading and
    // meaning are untouched by the move.
    readingsModel_->show(std::move(view.rows));
    meaningLabel_->setText(Utf8(view.meaning));
}

void CandidatesWindow::defeatsChanged() {
    // A hidden window can skip the work, since follow refreshes it before showing it again.
    if (!isVisible())
        return;
    // refresh calls listedDefeats itself, so the label with the gains is rewritten on both paths.
    // The whole page is built anew only when the defeats are counted in.
    if (defeatsCheck_->isChecked())
        refresh();
    else
        listedDefeats();
}

// Does two things at once: it writes the defeats label and returns the same defeats for the page,
// so the text and the calculation start from one reading of the list. Callers that want just the
// label drop the result.
korvale::DefeatsBeforeLook CandidatesWindow::listedDefeats() {
    const korvale::DefeatsBeforeLook defeats =
        korvale::DefeatsOfList(kept_.roster().defeats().rows(), catalogue_.table());
    defeatsLabel_->setText(Utf8(korvale::DefeatsBeforeLookText(defeats)));
    return defeats;
}

void CandidatesWindow::fitContents() {
    // Grows to longer lines, and keeps a size the user widened. Placed
    // before it was shown, it may have grown past the screen's bottom, its
    // buttons out of reach: it moves back onto the screen.
    const QSize before = size();
    // expandedTo takes the larger of each dimension separately. A window the user widened to 900
    // by 500, with a size hint of 760 by 620, becomes 900 by 620.
    resize(size().expandedTo(sizeHint()));
    // A window whose size did not change is not moved, so a refresh does not pull back one the
    // user has placed partly off the screen.
    if (size() != before)
        KeepOnScreen(this);
}

void CandidatesWindow::placeBesideMainWindow() {
    MoveBeside(this, parentWidget());
}
