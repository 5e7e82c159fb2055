/*
 * Collects several observations of one caught creature, with level, parameters and doping counts,
 * and searches for the individual values that fit them. The fields are formatted into a text row
 * of the program list, and that text is the stored form: selecting a row parses it back into the
 * fields, and starting the check parses the whole list. FormatProgramEntry and ParseProgramEntry
 * therefore have to agree on the layout. The start button is enabled while the list has rows, and
 * removingRow_ keeps deletions from overwriting the fields.
 */
#include "search/program_page.h"

#include "app/fonts.h"
#include "app/input/field_check.h"
#include "app/input/field_text.h"
#include "app/input/up_down.h"
#include "app/main_window.h"
#include "app/page_controls.h"
#include "search/individual_search.h"
#include "search/program_entry.h"
#include "search/result_list.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace {
constexpr int HelpContextProgramPage = 4;
// Read buffers: three-digit level and parameters, two-digit doping counts.
constexpr int ThreeDigitBuffer = 4;
constexpr int TwoDigitBuffer = 3;
constexpr int ProgramItemHeight = 12;

} // namespace

ProgramPage::ProgramPage(TMain& main, QWidget* parent) : QWidget(parent), main_(main) {
    addLabel("Label18", 4, 16, "Level   ：")->resize(60, 12);
    EdPLV = addEdit("EdPLV", 62, 13, 25, "100", 0, "捕まえたケルナドのレベル");
    AttachFieldCheck(main_, EdPLV, korvale::FieldGroups::ObservedLevel, CheckOnLeave);
    // Sits directly right of its field, at 62 + 25 = 87, and starts at the same value as the
    // field's text.
    addUpDown("UpDown7", EdPLV, 87, 13, 1, 100, 100);

    addLabel("Label27", 60, -1, "ﾊﾟﾗﾒｰﾀ")->resize(38, 12);
    QLabel* dopingHead = addLabel("Label28", 113, 13, "ﾄﾞｰﾋﾟﾝｸﾞ回数");
    dopingHead->setFont(PGothicFont(11));
    dopingHead->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    dopingHead->setWordWrap(true);
    dopingHead->resize(39, 22);

    const char* heads[] = {"ＨＰ　　：", "こうげき：", "ぼうぎょ：",
                           "とくこう：", "とくぼう：", "すばやさ："};
    const char* headNames[] = {"Label19", "Label20", "Label21", "Label22", "Label25", "Label26"};
    for (int i = 0; i < 6; ++i)
        addLabel(headNames[i], 4, 40 + 24 * i, heads[i]);

    const char* paramHint = "捕まえたケルナドのパラメータ";
    // Captions, members and names share the order HP, AT, DF, SA, SD, AG; index i ties them
    // together.
    QLineEdit** params[] = {&EdPHP, &EdPAT, &EdPDF, &EdPSA, &EdPSD, &EdPAG};
    const char* paramNames[] = {"EdPHP", "EdPAT", "EdPDF", "EdPSA", "EdPSD", "EdPAG"};
    for (int i = 0; i < 6; ++i) {
        const int y = 37 + 24 * i;
        *params[i] = addEdit(paramNames[i], 62, y, 33, "999", 3, paramHint);
        AttachFieldCheck(main_, *params[i], korvale::FieldGroups::ObservedParam, CheckOnLeave);
        // i runs from 0 to 5, which gives the names UpDown8 to UpDown13. The x of 95 is the
        // field's left edge plus its width, 62 + 33.
        addUpDown(QStringLiteral("UpDown%1").arg(8 + i).toUtf8().constData(), *params[i], 95, y, 1, 999, 999);
    }

    // EdDSP sits between the とくこう and とくぼう rows, joined to both by a brace.
    const char* dopingHint = "捕まえたケルナドのドーピング回数";
    QLineEdit** dopings[] = {&EdDHP, &EdDAT, &EdDDF, &EdDSP, &EdDAG};
    const char* dopingNames[] = {"EdDHP", "EdDAT", "EdDDF", "EdDSP", "EdDAG"};
    // Four of these match the parameter rows at 37 + 24 * i, for i = 0, 1, 2 and 5. The fourth,
    // 122, falls between the rows at 109 and 133, because both special stats share one doping
    // count.
    const int dopingRows[] = {37, 61, 85, 122, 157};
    for (int i = 0; i < 5; ++i) {
        *dopings[i] = addEdit(dopingNames[i], 115, dopingRows[i], 25, "0", 2, dopingHint);
        AttachFieldCheck(main_, *dopings[i], korvale::FieldGroups::Doping, CheckOnLeave);
        // Gives the names UpDown2 to UpDown6, with x again at the field's right edge, 115 + 25.
        // Counts run from 0 to 10.
        addUpDown(QStringLiteral("UpDown%1").arg(2 + i).toUtf8().constData(), *dopings[i], 140, dopingRows[i],
                  0, 10, 0);
    }
    QLabel* brace = addLabel("Label29", 108, 118, "}");
    brace->setFont(PGothicFont(27));
    // Covers y 118 to 145, reaching both special rows, whose captions start at 112 and 136.
    brace->setGeometry(108, 118, 6, 27);

    BtnAdd = addButton("BtnAdd", 160, 47, 49, "追加 >", "プログラムチェックに追加");
    BtnDelete = addButton("BtnDelete", 160, 79, 49, "削除", "リストのプログラムを削除");
    BtnClear = addButton("BtnClear", 160, 120, 49, "全消去", "すべてのプログラムを消去");
    BtnStart = addButton("BtnStart", 224, 8, 75, "チェック開始", "プログラムチェック開始");
    // There is nothing to check until a row is added.
    BtnStart->setEnabled(false);
    connect(BtnAdd, &QPushButton::clicked, this, &ProgramPage::BtnAddClick);
    connect(BtnDelete, &QPushButton::clicked, this, &ProgramPage::BtnDeleteClick);
    connect(BtnClear, &QPushButton::clicked, this, &ProgramPage::BtnClearClick);
    connect(BtnStart, &QPushButton::clicked, this, &ProgramPage::BtnStartClick);

    LBProgram = new QListWidget(this);
    LBProgram->setObjectName("LBProgram");
    LBProgram->setGeometry(215, 41, 98, 112);
    LBProgram->setFont(GothicFont(12));
    SetRowHeight(LBProgram, ProgramItemHeight);
    LBProgram->setUniformItemSizes(true);
    LBProgram->setSelectionMode(QAbstractItemView::SingleSelection);
    LBProgram->setSortingEnabled(false);
    // Rows are wider than the list; like a plain list box, cut them off.
    LBProgram->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBProgram->setTextElideMode(Qt::ElideNone);
    // Tab skips the list. It takes the keyboard focus on a click, which has to happen before the
    // Delete key can reach it.
    LBProgram->setFocusPolicy(Qt::ClickFocus);
    LBProgram->setAttribute(Qt::WA_InputMethodEnabled, false);
    LBProgram->setToolTip(QStringLiteral("プログラム一覧"));
    SetHelpContext(LBProgram, HelpContextProgramPage);
    LBProgram->installEventFilter(this);
    // Taking out the current row makes Qt move to a neighbour and send this signal. Without the
    // flag the neighbour's values would replace what is in the fields.
    connect(LBProgram, &QListWidget::currentRowChanged, this, [this] {
        if (!removingRow_)
            LBProgramClick();
    });
    // A click on the row that is already current sends no currentRowChanged, so this connection is
    // what refills the fields then.
    connect(LBProgram, &QListWidget::itemClicked, this, &ProgramPage::LBProgramClick);

    LBPResult = new KotaiResultView(1, 13, this);
    LBPResult->setObjectName("LBPResult");
    LBPResult->setGeometry(316, 7, 51, 147);
    LBPResult->setToolTip(QStringLiteral("プログラムチェック結果一覧"));
    SetHelpContext(LBPResult, HelpContextProgramPage);
    connect(LBPResult, &KotaiResultView::doubleClickedInList, this, &ProgramPage::LBPResultDblClick);

    PBarPCheck = new QProgressBar(this);
    PBarPCheck->setObjectName("PBarPCheck");
    PBarPCheck->setGeometry(160, 160, 206, 17);
    SetUpSearchBar(PBarPCheck, 100);
}

QLabel* ProgramPage::addLabel(const char* name, int x, int y, const char* caption) {
    return controls().label(name, {x, y}, QString::fromUtf8(caption));
}

QLineEdit* ProgramPage::addEdit(const char* name, int x, int y, int width, const char* text, int maxLength,
                                const char* hint) {
    QLineEdit* edit = controls().edit(name, {x, y, width, 20}, text, maxLength, hint);
    // Keeps input methods from composing text in these number fields.
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
}

UpDown* ProgramPage::addUpDown(const char* name, QLineEdit* buddy, int x, int y, int min, int max,
                               int position) {
    return controls().upDown(name, buddy, {x, y, 15, 20}, min, max, position);
}

QPushButton* ProgramPage::addButton(const char* name, int x, int y, int width, const char* caption,
                                    const char* hint) {
    return controls().button(name, {x, y, width, 25}, caption, hint);
}

// Makes a new helper for each call, so the page and its help context are given in one place and
// nothing has to be stored.
PageControls ProgramPage::controls() {
    return {this, HelpContextProgramPage};
}

// Gives the row that is both current and highlighted, or -1. Qt tracks the two states separately,
// so checking currentRow alone could act on a row that does not look selected.
int ProgramPage::selectedProgramRow() const {
    const int row = LBProgram->currentRow();
    return row >= 0 && LBProgram->item(row)->isSelected() ? row : -1;
}

// Appends a new row even when the fields were filled from an existing one; rows are not edited in
// place, and equal rows may occur twice.
void ProgramPage::BtnAddClick() {
    korvale::ProgramEntry entry;
    entry.level = ReadFieldNumber(EdPLV, ThreeDigitBuffer);
    entry.observed = {ReadFieldNumber(EdPHP, ThreeDigitBuffer), ReadFieldNumber(EdPAT, ThreeDigitBuffer),
                      ReadFieldNumber(EdPDF, ThreeDigitBuffer), ReadFieldNumber(EdPSA, ThreeDigitBuffer),
                      ReadFieldNumber(EdPSD, ThreeDigitBuffer), ReadFieldNumber(EdPAG, ThreeDigitBuffer)};
    // Five counts against six parameters: SP is the single count for both special stats.
    entry.doping = {ReadFieldNumber(EdDHP, TwoDigitBuffer), ReadFieldNumber(EdDAT, TwoDigitBuffer),
                    ReadFieldNumber(EdDDF, TwoDigitBuffer), ReadFieldNumber(EdDSP, TwoDigitBuffer),
                    ReadFieldNumber(EdDAG, TwoDigitBuffer)};
    LBProgram->addItem(QString::fromStdString(korvale::FormatProgramEntry(entry)));
    BtnStart->setEnabled(true);
}

// Loads the selected row into the fields, so that a similar entry can be added with few changes.
void ProgramPage::LBProgramClick() {
    const int row = selectedProgramRow();
    if (row < 0)
        return;
    const korvale::ProgramEntry e = korvale::ParseProgramEntry(LBProgram->item(row)->text().toStdString());
    // Pairs each field with its value so that one loop can write them. A field added to
    // ProgramEntry needs a pair here as well as a read in BtnAddClick.
    const std::pair<QLineEdit*, std::uint16_t> fields[] = {
        {EdPLV, e.level},       {EdPHP, e.observed.HP}, {EdPAT, e.observed.AT}, {EdPDF, e.observed.DF},
        {EdPSA, e.observed.SA}, {EdPSD, e.observed.SD}, {EdPAG, e.observed.AG}, {EdDHP, e.doping.HP},
        {EdDAT, e.doping.AT},   {EdDDF, e.doping.DF},   {EdDSP, e.doping.SP},   {EdDAG, e.doping.AG}};
    for (const auto& [edit, value] : fields)
        edit->setText(QString::number(value));
}

void ProgramPage::BtnDeleteClick() {
    const int row = selectedProgramRow();
    if (row < 0)
        return;
    // Must be set before takeItem and stay set until the selection is cleared, since both takeItem
    // and setCurrentRow can change the current row.
    removingRow_ = true;
    // takeItem gives up ownership of the item, so it is deleted here.
    delete LBProgram->takeItem(row);
    // Like the original list box: no row is selected after a deletion.
    LBProgram->setCurrentRow(-1);
    LBProgram->clearSelection();
    removingRow_ = false;
    if (LBProgram->count() == 0)
        BtnStart->setEnabled(false);
}

void ProgramPage::BtnClearClick() {
    // Row changes reported while the list empties are ignored in the same way as in
    // BtnDeleteClick.
    removingRow_ = true;
    LBProgram->clear();
    removingRow_ = false;
    BtnStart->setEnabled(false);
}

bool ProgramPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LBProgram && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        BtnDeleteClick();
        // The key is used up here, even if no row was selected and nothing was deleted.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ProgramPage::BtnStartClick() {
    const korvale::SpeciesRecord* selected = main_.selectedSpecies();
    // Returns before the cursor and the button are touched, so this path has nothing to restore.
    if (!selected) {
        WarnNoSpeciesSelected(&main_);
        return;
    }
    // The search uses a copy, so it does not rely on the main window's pointer while it runs.
    const korvale::SpeciesRecord species = *selected;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    BtnStart->setEnabled(false);
    // Shows the disabled button immediately, because the search keeps the event loop waiting until
    // the slot ends.
    BtnStart->repaint();

    std::vector<korvale::ProgramEntry> entries;
    entries.reserve(static_cast<std::size_t>(LBProgram->count()));
    // Entries are parsed from the rows in list order, so the search works on exactly what the list
    // holds, not on what the fields show.
    for (int row = 0; row < LBProgram->count(); ++row)
        entries.push_back(korvale::ParseProgramEntry(LBProgram->item(row)->text().toStdString()));
    ResultListProgress progress(LBPResult, PBarPCheck, ResultListProgress::Bar::RepaintThenAdvance);
    korvale::ProgramCheck(species, entries, progress);

    // Undoes the override set above; a path that skipped this would leave the busy cursor in
    // place.
    QApplication::restoreOverrideCursor();
    // Uses the row count, since this public slot can also be called while the list is empty.
    BtnStart->setEnabled(LBProgram->count() > 0);
}

// Passes the whole view on, leaving it to the main window to take the chosen row from it.
void ProgramPage::LBPResultDblClick() {
    main_.ApplyKotaiResult(LBPResult);
}
