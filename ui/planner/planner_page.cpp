#include "ui/planner/planner_page.h"

#include "core/pages/planner_page.h"
#include "ui/busy_cursor.h"
#include "ui/catalogue/species_catalogue.h"
#include "ui/error_box.h"
#include "ui/fonts.h"
#include "ui/help_context.h"
#include "ui/list_file_actions.h"
#include "ui/page_controls.h"
#include "ui/roster/kept_creatures.h"
#include "ui/roster/row_list_model.h"
#include "ui/row_tool_tips.h"
#include "ui/sjis_text.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

constexpr int RowY[] = {22, 54, 86, 118, 150};
constexpr int DefeatRowHeight = 12;
constexpr int CountLabelHeight = 15;

// A total's label grows about its centre to show every digit, up to the room
// between the count column and the buttons; a longer total takes a smaller face.
constexpr int TotalX = 130;
constexpr int TotalWidth = 35;
constexpr int TotalMaxWidth = 64;

void ShowTotal(QLabel* label, const QString& text) {
    QFont font = label->font();
    font.setPixelSize(13);
    while (QFontMetrics(font).horizontalAdvance(text) > TotalMaxWidth && font.pixelSize() > 6)
        font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
    const int width = std::clamp(QFontMetrics(font).horizontalAdvance(text) + 2, TotalWidth, TotalMaxWidth);
    label->setGeometry(TotalX + (TotalWidth - width) / 2, label->y(), width, label->height());
    label->setText(text);
}

} // namespace

PlannerPage::PlannerPage(SpeciesCatalogue& catalogue, KeptCreatures& kept, QWidget* parent)
    : LazyPage(parent), catalogue_(catalogue), kept_(kept) {}

void PlannerPage::buildControls() {
    // Captions size themselves to their text; value labels keep a fixed, centred box.
    addLabel("countHeading", 80, 4, 0, 13, QStringLiteral("回数"), true);
    addLabel("totalHeading", 134, 4, 0, 13, QStringLiteral("合計"), true);

    // One row per stat; とくしゅ is fed by the とくこう base stat.
    const char* stats[] = {"hp", "attack", "defense", "special", "speed"};
    const char* rowHeads[] = {"ＨＰ　　：", "こうげき：", "ぼうぎょ：", "とくしゅ：", "すばやさ："};
    for (int i = 0; i < 5; ++i) {
        const QString stat = QString::fromLatin1(stats[i]);
        addLabel("planner" + stat.left(1).toUpper() + stat.mid(1) + "Caption", 8, RowY[i], 0, 13,
                 QString::fromUtf8(rowHeads[i]));
    }

    const QString plainHint = QStringLiteral("選択したケルナドを倒しつづけて基礎LVを63にするのに必要な回数");
    const QString dopedHint =
        QStringLiteral("フルドーピング済みで選択したケルナドを倒しつづけて基礎LVを63にするのに必要な回数");
    const QString totalHint =
        QStringLiteral("リストに登録されたケルナドを倒した時に入手できる基礎ポイントの合計");
    QLabel** plain[] = {&hpDefeatCountLabel_, &attackDefeatCountLabel_, &defenseDefeatCountLabel_,
                        &specialDefeatCountLabel_, &speedDefeatCountLabel_};
    QLabel** doped[] = {&hpDopedDefeatCountLabel_, &attackDopedDefeatCountLabel_,
                        &defenseDopedDefeatCountLabel_, &specialDopedDefeatCountLabel_,
                        &speedDopedDefeatCountLabel_};
    QLabel** total[] = {&hpKisoTotalLabel_, &attackKisoTotalLabel_, &defenseKisoTotalLabel_,
                        &specialKisoTotalLabel_, &speedKisoTotalLabel_};
    for (int i = 0; i < 5; ++i) {
        const QString stat = QString::fromLatin1(stats[i]);
        QLabel* count = addLabel(stat + "DefeatCountLabel", 78, RowY[i], 33, 13, QStringLiteral("9999"));
        QFont strong = count->font();
        strong.setBold(true);
        strong.setUnderline(true);
        count->setFont(strong);
        // The underline of this face lies two pixels below a 13-pixel box; the
        // box grows to keep it visible, still clear of the full-doping row below.
        count->resize(count->width(), CountLabelHeight);
        QPalette palette = count->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        count->setPalette(palette);
        count->setToolTip(plainHint);
        *plain[i] = count;

        // The parentheses sit behind the full-doping count, which stands inside them.
        QLabel* brackets =
            addLabel(stat + "DopedCountBrackets", 73, RowY[i] + 16, 42, 13, QStringLiteral("(    )"));
        QLabel* dopedCount =
            addLabel(stat + "DopedDefeatCountLabel", 80, RowY[i] + 16, 28, 13, QStringLiteral("9999"));
        dopedCount->setToolTip(dopedHint);
        brackets->stackUnder(dopedCount);
        *doped[i] = dopedCount;

        QLabel* sum = addLabel(stat + "KisoTotalLabel", TotalX, RowY[i], TotalWidth, 13, QStringLiteral("0"));
        sum->setToolTip(totalHint);
        *total[i] = sum;
    }

    sumDefeatsButton_ = addButton(
        "sumDefeatsButton", 16, "計算",
        "基礎ポイント計算リストに登録されたケルナドをすべて倒した時の獲得できる基礎ポイントを計算します");
    sumDefeatsButton_->setEnabled(false);
    addDefeatButton_ =
        addButton("addDefeatButton", 56, "追加", "選択したケルナドを基礎ポイント計算リストへ追加します");
    deleteDefeatButton_ = addButton("deleteDefeatButton", 104, "削除",
                                    "基礎ポイント計算リストで選択したケルナドをリストから削除します");
    clearDefeatsButton_ = addButton("clearDefeatsButton", 136, "全消去",
                                    "基礎ポイント計算リストに登録されたケルナドをすべて削除します");
    connect(sumDefeatsButton_, &QPushButton::clicked, this, &PlannerPage::sumDefeats);
    connect(addDefeatButton_, &QPushButton::clicked, this, &PlannerPage::addDefeat);
    connect(deleteDefeatButton_, &QPushButton::clicked, this, &PlannerPage::deleteDefeat);
    connect(clearDefeatsButton_, &QPushButton::clicked, this, &PlannerPage::clearDefeats);

    // The open creature's planned defeats, held by the core; the list only shows them.
    defeatList_ = new QListView(this);
    defeatList_->setObjectName("defeatList");
    defeatList_->setModel(kept_.defeats());
    kept_.defeats()->bindSelection(defeatList_);
    defeatList_->setGeometry(256, 5, 107, 172);
    defeatList_->setFont(GothicFont(12));
    defeatList_->setSelectionMode(QAbstractItemView::SingleSelection);
    defeatList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    defeatList_->setUniformItemSizes(true);
    SetRowHeight(defeatList_, DefeatRowHeight);
    defeatList_->setToolTip(QStringLiteral("基礎ポイント計算リスト"));
    SetHelpContext(defeatList_, korvale::HelpContext::PlannerPage);
    defeatList_->installEventFilter(this);
    // A row of a species the table lacks says so where the pointer rests.
    SetRowToolTips(defeatList_, [](const QModelIndex& row) { return row.data(Qt::ToolTipRole).toString(); });
    connect(kept_.defeats(), &RowListModel::rowsChanged, this, &PlannerPage::updateSumButton);
    new ListFileActions(defeatList_, kept_.defeats(), korvale::ListKind::Defeat, kept_, catalogue_);
    updateSumButton();
}

void PlannerPage::updateSumButton() {
    if (sumDefeatsButton_ && !sumDefeatsButton_->property("busy").toBool())
        sumDefeatsButton_->setEnabled(kept_.roster().defeats().computeEnabled());
}

QLabel* PlannerPage::addLabel(const QString& name, int x, int y, int w, int h, const QString& caption,
                              bool bold) {
    const PageControls controls(this, korvale::HelpContext::PlannerPage);
    // Labels given a width are fixed and centred; the others fit their caption.
    QLabel* label =
        w > 0 ? controls.label(name, {x, y, w, h}, caption, true) : controls.label(name, {x, y}, caption);
    label->setFont(GothicFont(13, bold));
    if (w <= 0)
        label->adjustSize();
    return label;
}

QPushButton* PlannerPage::addButton(const char* name, int y, const char* caption, const char* hint) {
    return PageControls(this, korvale::HelpContext::PlannerPage)
        .button(name, {192, y, 50, 25}, caption, hint);
}

void PlannerPage::updateDefeatCounts() {
    ensureBuilt();
    const korvale::SpeciesRecord* r = catalogue_.selectedSpecies();
    if (!r)
        return;
    QLabel* plain[] = {hpDefeatCountLabel_, attackDefeatCountLabel_, defenseDefeatCountLabel_,
                       specialDefeatCountLabel_, speedDefeatCountLabel_};
    QLabel* doped[] = {hpDopedDefeatCountLabel_, attackDopedDefeatCountLabel_, defenseDopedDefeatCountLabel_,
                       specialDopedDefeatCountLabel_, speedDopedDefeatCountLabel_};
    const std::array<korvale::DefeatCountRow, 5> rows = korvale::DefeatCountRows(*r);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        plain[i]->setText(QString::fromStdString(rows[i].plain));
        doped[i]->setText(QString::fromStdString(rows[i].doped));
    }
}

void PlannerPage::addDefeat() {
    ensureBuilt();
    // A row is the species list's row: the display name, number and name.
    const korvale::SpeciesRecord* species = catalogue_.selectedSpecies();
    if (!species)
        return;
    kept_.roster().addDefeat(std::string(species->name()));
}

void PlannerPage::deleteDefeat() {
    ensureBuilt();
    kept_.roster().deleteSelectedDefeat();
}

void PlannerPage::clearDefeats() {
    ensureBuilt();
    kept_.roster().clearDefeats();
}

void PlannerPage::sumDefeats() {
    ensureBuilt();
    DisabledWhileBusy disabled(sumDefeatsButton_);
    sumDefeatsButton_->setProperty("busy", true);
    const BusyCursor busy;

    const korvale::DefeatListTotals totals =
        korvale::SumDefeatList(kept_.roster().defeats().rows(), catalogue_.table());
    QLabel* labels[] = {hpKisoTotalLabel_, attackKisoTotalLabel_, defenseKisoTotalLabel_,
                        specialKisoTotalLabel_, speedKisoTotalLabel_};
    for (std::size_t i = 0; i < totals.totals.size(); ++i)
        ShowTotal(labels[i], QString::fromStdString(totals.totals[i]));
    if (!totals.message.empty())
        ShowWarning(QString::fromStdString(totals.message), window());
    sumDefeatsButton_->setProperty("busy", false);
    disabled.enableAfterwards(kept_.roster().defeats().computeEnabled());
}

bool PlannerPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == defeatList_ && event->type() == QEvent::KeyPress)
        defeatListKeyPressed(static_cast<QKeyEvent*>(event));
    // The key goes on to the list either way.
    return QWidget::eventFilter(watched, event);
}

void PlannerPage::defeatListKeyPressed(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete)
        deleteDefeat();
}
