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
    const PageControls controls(this, korvale::HelpContext::PlannerPage);
    // Captions size themselves to their text; value labels keep a fixed, centred box.
    addLabel(controls, "countHeading", 80, 4, 0, true);
    addLabel(controls, "totalHeading", 134, 4, 0, true);

    // One row per stat; とくしゅ is fed by the とくこう base stat.
    const char* stats[] = {"hp", "attack", "defense", "special", "speed"};
    const char* rowHeads[] = {"plannerHpCaption", "plannerAttackCaption", "plannerDefenseCaption",
                              "plannerSpecialCaption", "plannerSpeedCaption"};
    for (int i = 0; i < 5; ++i)
        addLabel(controls, rowHeads[i], 8, RowY[i], 0);

    QLabel** plain[] = {&hpDefeatCountLabel_, &attackDefeatCountLabel_, &defenseDefeatCountLabel_,
                        &specialDefeatCountLabel_, &speedDefeatCountLabel_};
    QLabel** doped[] = {&hpDopedDefeatCountLabel_, &attackDopedDefeatCountLabel_,
                        &defenseDopedDefeatCountLabel_, &specialDopedDefeatCountLabel_,
                        &speedDopedDefeatCountLabel_};
    QLabel** total[] = {&hpKisoTotalLabel_, &attackKisoTotalLabel_, &defenseKisoTotalLabel_,
                        &specialKisoTotalLabel_, &speedKisoTotalLabel_};
    for (int i = 0; i < 5; ++i) {
        const std::string stat = stats[i];
        QLabel* count = addLabel(controls, stat + "DefeatCountLabel", 78, RowY[i], 33);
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
        *plain[i] = count;

        // The parentheses sit behind the full-doping count, which stands inside them.
        QLabel* brackets = controls.glyph(QString::fromStdString(stat + "DopedCountBrackets"),
                                          {73, RowY[i] + 16, 42, 13}, QStringLiteral("(    )"));
        brackets->setAlignment(Qt::AlignCenter);
        brackets->setFont(GothicFont(13));
        QLabel* dopedCount = addLabel(controls, stat + "DopedDefeatCountLabel", 80, RowY[i] + 16, 28);
        brackets->stackUnder(dopedCount);
        *doped[i] = dopedCount;

        *total[i] = addLabel(controls, stat + "KisoTotalLabel", TotalX, RowY[i], TotalWidth);
    }

    sumDefeatsButton_ = addButton(controls, "sumDefeatsButton", 16);
    sumDefeatsButton_->setEnabled(false);
    addDefeatButton_ = addButton(controls, "addDefeatButton", 56);
    deleteDefeatButton_ = addButton(controls, "deleteDefeatButton", 104);
    clearDefeatsButton_ = addButton(controls, "clearDefeatsButton", 136);
    connect(sumDefeatsButton_, &QPushButton::clicked, this, &PlannerPage::sumDefeats);
    connect(addDefeatButton_, &QPushButton::clicked, this, &PlannerPage::addDefeat);
    connect(deleteDefeatButton_, &QPushButton::clicked, this, &PlannerPage::deleteDefeat);
    connect(clearDefeatsButton_, &QPushButton::clicked, this, &PlannerPage::clearDefeats);

    // The open creature's planned defeats, held by the core; the list only shows them.
    defeatList_ = new QListView(this);
    defeatList_->setModel(kept_.defeats());
    kept_.defeats()->bindSelection(defeatList_);
    controls.place(defeatList_, "defeatList", {256, 5, 107, 172});
    defeatList_->setFont(GothicFont(12));
    defeatList_->setSelectionMode(QAbstractItemView::SingleSelection);
    defeatList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    defeatList_->setUniformItemSizes(true);
    SetRowHeight(defeatList_, DefeatRowHeight);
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

QLabel* PlannerPage::addLabel(const PageControls& controls, const std::string& name, int x, int y, int w,
                              bool bold) {
    // Labels given a width are fixed and centred; the others fit their caption.
    QLabel* label = w > 0 ? controls.label(name, {x, y, w, 13}, true) : controls.label(name, QPoint(x, y));
    label->setFont(GothicFont(13, bold));
    if (w <= 0)
        label->adjustSize();
    return label;
}

QPushButton* PlannerPage::addButton(const PageControls& controls, const char* name, int y) {
    return controls.button(name, {192, y, 50, 25});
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
