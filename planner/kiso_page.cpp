/*
 * Builds a page that tells how many defeats of the selected species bring five stats to their top
 * level, and keeps a list of defeated species whose points it adds up on request. The species
 * comes from the main window; the page does not call UpdateKisoCounts itself, so whoever changes
 * the selection has to. The list widget is the store of the defeat list: adding copies a name into
 * it, and summing reads the names back and looks them up in the species table. The handlers that
 * change the list also keep the sum button enabled just while there are rows.
 */
#include "planner/kiso_page.h"

#include "app/fonts.h"
#include "app/main_window.h"
#include "app/page_controls.h"
#include "app/sjis_text.h"
#include "planner/kiso_sum.h"
#include "rules/stat_rules.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int HelpContextKisoPage = 26;
// The rows are 32 pixels apart, which leaves room for a second line, the full-doping count, 16
// pixels below the first.
constexpr int RowY[] = {22, 54, 86, 118, 150};
constexpr int DefeatRowHeight = 12;
// A count in the first row spans y 22 to 37, one pixel short of the full-doping count at 38.
constexpr int CountLabelHeight = 15;

// A base stat of 0 is never enough, however many defeats; the row then shows a dash.
QString CountText(std::optional<std::int32_t> count) {
    return count ? QString::number(*count) : QStringLiteral("－");
}

// Shows the busy cursor for as long as it lives, so an early return cannot leave it up.
class BusyCursor {
  public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

KisoPage::KisoPage(TMain& main, QWidget* parent) : QWidget(parent), main_(main) {
    // Captions size themselves to their text; value labels keep a fixed, centred box.
    addLabel("Label35", 80, 4, 0, 13, QStringLiteral("回数"), true);
    addLabel("Label36", 134, 4, 0, 13, QStringLiteral("合計"), true);

    const char* rowHeads[] = {"ＨＰ　　：", "こうげき：", "ぼうぎょ：", "とくしゅ：", "すばやさ："};
    for (int i = 0; i < 5; ++i)
        addLabel(QStringLiteral("Label%1").arg(30 + i), 8, RowY[i], 0, 13, QString::fromUtf8(rowHeads[i]));

    const QString plainHint = QStringLiteral("選択したケルナドを倒しつづけて基礎LVを63にするのに必要な回数");
    const QString dopedHint =
        QStringLiteral("フルドーピング済みで選択したケルナドを倒しつづけて基礎LVを63にするのに必要な回数");
    const QString totalHint =
        QStringLiteral("リストに登録されたケルナドを倒した時に入手できる基礎ポイントの合計");
    // These arrays, the row heads, RowY and stats share the order HP, AT, DF, SP, AG, and index i
    // picks one row from each of them. Reorder them together, or a member would point at another
    // stat's label.
    QLabel** plain[] = {&LbSKHP1, &LbSKAT1, &LbSKDF1, &LbSKSP1, &LbSKAG1};
    QLabel** doped[] = {&LbSKHP2, &LbSKAT2, &LbSKDF2, &LbSKSP2, &LbSKAG2};
    QLabel** total[] = {&LbSKHP3, &LbSKAT3, &LbSKDF3, &LbSKSP3, &LbSKAG3};
    const char* stats[] = {"HP", "AT", "DF", "SP", "AG"};
    for (int i = 0; i < 5; ++i) {
        const QString stat = QString::fromLatin1(stats[i]);
        // The text is a placeholder that stands until UpdateKisoCounts first runs with a species
        // selected.
        QLabel* count = addLabel(QStringLiteral("LbSK") + stat + QStringLiteral("1"), 78, RowY[i], 33, 13,
                                 QStringLiteral("9999"));
        QFont strong = count->font();
        strong.setBold(true);
        strong.setUnderline(true);
        count->setFont(strong);
        // The underline of this face lies two pixels below a 13-pixel box; the
        // box grows to keep it visible, still clear of the full-doping row below.
        count->resize(count->width(), CountLabelHeight);
        // Sets black explicitly, so that the count does not follow the text colour of the
        // application's palette.
        QPalette palette = count->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        count->setPalette(palette);
        count->setToolTip(plainHint);
        *plain[i] = count;

        // The parentheses sit behind the full-doping count, which stands inside them.
        QLabel* brackets = addLabel(QStringLiteral("Label%1").arg(44 + i), 73, RowY[i] + 16, 42, 13,
                                    QStringLiteral("(    )"));
        QLabel* dopedCount = addLabel(QStringLiteral("LbSK") + stat + QStringLiteral("2"), 80, RowY[i] + 16,
                                      28, 13, QStringLiteral("9999"));
        dopedCount->setToolTip(dopedHint);
        // Stacking works between siblings, so both labels have to be children of the same widget.
        brackets->stackUnder(dopedCount);
        *doped[i] = dopedCount;

        QLabel* sum = addLabel(QStringLiteral("LbSK") + stat + QStringLiteral("3"), 130, RowY[i], 35, 13,
                               QStringLiteral("0"));
        sum->setToolTip(totalHint);
        *total[i] = sum;
    }

    BtnKisoSUM = addButton(
        "BtnKisoSUM", 16, "計算",
        "基礎ポイント計算リストに登録されたケルナドをすべて倒した時の獲得できる基礎ポイントを計算します");
    // The list starts out empty, so there is nothing to sum yet.
    BtnKisoSUM->setEnabled(false);
    BtnKisoADD = addButton("BtnKisoADD", 56, "追加", "選択したケルナドを基礎ポイント計算リストへ追加します");
    BtnKisoDelete = addButton("BtnKisoDelete", 104, "削除",
                              "基礎ポイント計算リストで選択したケルナドをリストから削除します");
    BtnKisoClear = addButton("BtnKisoClear", 136, "全消去",
                             "基礎ポイント計算リストに登録されたケルナドをすべて削除します");
    connect(BtnKisoSUM, &QPushButton::clicked, this, &KisoPage::BtnKisoSUMClick);
    connect(BtnKisoADD, &QPushButton::clicked, this, &KisoPage::BtnKisoADDClick);
    connect(BtnKisoDelete, &QPushButton::clicked, this, &KisoPage::BtnKisoDeleteClick);
    connect(BtnKisoClear, &QPushButton::clicked, this, &KisoPage::BtnKisoClearClick);

    LBSUMKiso = new QListWidget(this);
    LBSUMKiso->setObjectName("LBSUMKiso");
    LBSUMKiso->setGeometry(256, 5, 107, 172);
    LBSUMKiso->setFont(GothicFont(12));
    LBSUMKiso->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows stay in the order in which they were added, and a species may appear more than once.
    LBSUMKiso->setSortingEnabled(false);
    LBSUMKiso->setUniformItemSizes(true);
    SetRowHeight(LBSUMKiso, DefeatRowHeight);
    LBSUMKiso->setToolTip(QStringLiteral("基礎ポイント計算リスト"));
    SetHelpContext(LBSUMKiso, HelpContextKisoPage);
    // Key presses in the list pass through eventFilter first, which is how the Delete key reaches
    // this page.
    LBSUMKiso->installEventFilter(this);
}

QLabel* KisoPage::addLabel(const QString& name, int x, int y, int w, int h, const QString& caption,
                           bool bold) {
    const PageControls controls(this, HelpContextKisoPage);
    // Labels given a width are fixed and centred; the others fit their caption.
    QLabel* label =
        w > 0 ? controls.label(name, {x, y, w, h}, caption, true) : controls.label(name, {x, y}, caption);
    label->setFont(GothicFont(13, bold));
    // Must come after setFont, because the caption's size depends on the font. The h argument has
    // no effect for such labels.
    if (w <= 0)
        label->adjustSize();
    return label;
}

// The buttons share one column at x 192 and one size, 50 by 25, so callers choose just the height
// at which they sit.
QPushButton* KisoPage::addButton(const char* name, int y, const char* caption, const char* hint) {
    return PageControls(this, HelpContextKisoPage).button(name, {192, y, 50, 25}, caption, hint);
}

void KisoPage::UpdateKisoCounts() {
    const korvale::SpeciesRecord* r = main_.selectedSpecies();
    // With nothing selected the labels keep their previous text rather than being blanked.
    if (!r)
        return;
    // The page has a single special row, and it is computed from SA. The order must match the two
    // label arrays below.
    const std::uint16_t bases[] = {r->HP, r->AT, r->DF, r->SA, r->AG};
    QLabel* plain[] = {LbSKHP1, LbSKAT1, LbSKDF1, LbSKSP1, LbSKAG1};
    QLabel* doped[] = {LbSKHP2, LbSKAT2, LbSKDF2, LbSKSP2, LbSKAG2};
    for (int i = 0; i < 5; ++i) {
        plain[i]->setText(CountText(korvale::KisoDefeatCount(korvale::KisoPointsToMaxLevel, bases[i])));
        doped[i]->setText(CountText(korvale::KisoDefeatCount(korvale::KisoPointsToMaxLevelDoped, bases[i])));
    }
}

void KisoPage::BtnKisoADDClick() {
    const int row = main_.selectedSpeciesRow();
    if (row < 0)
        return;
    // Copies the name alone, so the row keeps no link to the species record and later selections
    // do not affect it.
    LBSUMKiso->addItem(main_.speciesList()->item(row)->text());
    BtnKisoSUM->setEnabled(true);
}

void KisoPage::BtnKisoDeleteClick() {
    const int row = LBSUMKiso->currentRow();
    // In Qt the current row and the selected row are separate states. A row can be current without
    // being highlighted, and such a row must not be deleted.
    if (row < 0 || !LBSUMKiso->item(row)->isSelected())
        return;
    // takeItem hands ownership of the item to the caller, so it has to be deleted here.
    delete LBSUMKiso->takeItem(row);
    // Like a list box after deleting its selected row: nothing stays selected,
    // so a second Delete does not take the neighbour with it.
    LBSUMKiso->setCurrentRow(-1);
    LBSUMKiso->clearSelection();
    // The total labels are left alone and show the last sum until the next calculation.
    if (LBSUMKiso->count() == 0)
        BtnKisoSUM->setEnabled(false);
}

void KisoPage::BtnKisoClearClick() {
    LBSUMKiso->clear();
    BtnKisoSUM->setEnabled(false);
}

// Recomputes the totals from the whole list each time, so nothing has to be adjusted when rows are
// added or deleted.
void KisoPage::BtnKisoSUMClick() {
    const BusyCursor busy;
    BtnKisoSUM->setEnabled(false);

    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(LBSUMKiso->count()));
    // The widget holds Unicode text, while SumKisoList is given the names as Shift-JIS byte
    // strings.
    for (int i = 0; i < LBSUMKiso->count(); ++i)
        rows.push_back(ToShiftJis(LBSUMKiso->item(i)->text()));
    const korvale::KisoTotals totals = korvale::SumKisoList(rows, main_.speciesTable());

    LbSKHP3->setText(QString::number(totals.HP));
    LbSKAT3->setText(QString::number(totals.AT));
    LbSKDF3->setText(QString::number(totals.DF));
    LbSKSP3->setText(QString::number(totals.SP));
    LbSKAG3->setText(QString::number(totals.AG));

    // Follows the row count instead of simply enabling, because this is a public slot and may run
    // on an empty list.
    BtnKisoSUM->setEnabled(LBSUMKiso->count() > 0);
}

// The cast is valid because the event type has been checked first. Deletion happens before the
// list sees the key, and the list then finds no row selected.
bool KisoPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LBSUMKiso && event->type() == QEvent::KeyPress)
        LBSUMKisoKeyDown(static_cast<QKeyEvent*>(event));
    // The key goes on to the list either way.
    return QWidget::eventFilter(watched, event);
}

void KisoPage::LBSUMKisoKeyDown(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete)
        BtnKisoDeleteClick();
}
