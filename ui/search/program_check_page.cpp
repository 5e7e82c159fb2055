#include "ui/search/program_check_page.h"

#include "core/search/individual_search.h"
#include "core/search/observation_file.h"
#include "core/search/program_entry.h"
#include "ui/busy_cursor.h"
#include "ui/catalogue/species_catalogue.h"
#include "ui/fonts.h"
#include "ui/help_context.h"
#include "ui/input/field_check.h"
#include "ui/input/field_text.h"
#include "ui/input/up_down.h"
#include "ui/list_file_actions.h"
#include "ui/page_controls.h"
#include "ui/search/observation_tool_tip.h"
#include "ui/search/result_list.h"
#include "ui/search/result_list_actions.h"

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

ProgramCheckPage::ProgramCheckPage(SpeciesCatalogue& catalogue, FieldChecker& fields, QWidget* parent)
    : LazyPage(parent), catalogue_(catalogue), fields_(fields) {}

void ProgramCheckPage::buildControls() {
    addLabel("observationLevelCaption", 4, 16, "Level   ：")->resize(60, 12);
    observationLevelEdit = addEdit("observationLevelEdit", 62, 13, 25, "100", 0, "捕まえたケルナドのレベル");
    fields_.attach(observationLevelEdit, korvale::FieldGroups::ObservedLevel, CheckOnLeave);
    addUpDown("observationLevelUpDown", observationLevelEdit, 87, 13, 1, 100, 100);

    addLabel("parameterHeading", 60, -1, "ﾊﾟﾗﾒｰﾀ")->resize(38, 12);
    QLabel* dopingHead = addLabel("dopingHeading", 113, 13, "ﾄﾞｰﾋﾟﾝｸﾞ回数");
    dopingHead->setFont(PGothicFont(11));
    dopingHead->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    dopingHead->setWordWrap(true);
    // Wide enough for ﾄﾞｰﾋﾟﾝｸﾞ on the first line, so that the line breaks
    // before 回数 and not inside the word; centred where the design put it.
    dopingHead->setGeometry(109, 13, 47, 22);

    const char* heads[] = {"ＨＰ　　：", "こうげき：", "ぼうぎょ：",
                           "とくこう：", "とくぼう：", "すばやさ："};
    const char* headNames[] = {"observationHpCaption",
                               "observationAttackCaption",
                               "observationDefenseCaption",
                               "observationSpecialAttackCaption",
                               "observationSpecialDefenseCaption",
                               "observationSpeedCaption"};
    for (int i = 0; i < 6; ++i)
        addLabel(headNames[i], 4, 40 + 24 * i, heads[i]);

    const char* paramHint = "捕まえたケルナドのパラメータ";
    QLineEdit** params[] = {&observationHpEdit,
                            &observationAttackEdit,
                            &observationDefenseEdit,
                            &observationSpecialAttackEdit,
                            &observationSpecialDefenseEdit,
                            &observationSpeedEdit};
    const char* paramNames[] = {"observationHpEdit",
                                "observationAttackEdit",
                                "observationDefenseEdit",
                                "observationSpecialAttackEdit",
                                "observationSpecialDefenseEdit",
                                "observationSpeedEdit"};
    const char* paramUpDownNames[] = {"observationHpUpDown",
                                      "observationAttackUpDown",
                                      "observationDefenseUpDown",
                                      "observationSpecialAttackUpDown",
                                      "observationSpecialDefenseUpDown",
                                      "observationSpeedUpDown"};
    for (int i = 0; i < 6; ++i) {
        const int y = 37 + 24 * i;
        *params[i] = addEdit(paramNames[i], 62, y, 33, "999", 3, paramHint);
        fields_.attach(*params[i], korvale::FieldGroups::ObservedParam, CheckOnLeave);
        addUpDown(paramUpDownNames[i], *params[i], 95, y, 1, 999, 999);
    }

    // specialDopingEdit sits between the とくこう and とくぼう rows, joined to both by a brace.
    const char* dopingHint = "捕まえたケルナドのドーピング回数";
    QLineEdit** dopings[] = {&hpDopingEdit, &attackDopingEdit, &defenseDopingEdit, &specialDopingEdit,
                             &speedDopingEdit};
    const char* dopingNames[] = {"hpDopingEdit", "attackDopingEdit", "defenseDopingEdit", "specialDopingEdit",
                                 "speedDopingEdit"};
    const char* dopingUpDownNames[] = {"hpDopingUpDown", "attackDopingUpDown", "defenseDopingUpDown",
                                       "specialDopingUpDown", "speedDopingUpDown"};
    const int dopingRows[] = {37, 61, 85, 122, 157};
    for (int i = 0; i < 5; ++i) {
        *dopings[i] = addEdit(dopingNames[i], 115, dopingRows[i], 25, "0", 2, dopingHint);
        fields_.attach(*dopings[i], korvale::FieldGroups::Doping, CheckOnLeave);
        addUpDown(dopingUpDownNames[i], *dopings[i], 140, dopingRows[i], 0, 10, 0);
    }
    QLabel* brace = addLabel("specialDopingBrace", 108, 118, "}");
    brace->setFont(PGothicFont(27));
    brace->setGeometry(108, 118, 6, 27);

    addObservationButton =
        addButton("addObservationButton", 160, 47, 49, "追加 >", "プログラムチェックに追加");
    deleteObservationButton =
        addButton("deleteObservationButton", 160, 79, 49, "削除", "リストのプログラムを削除");
    clearObservationsButton =
        addButton("clearObservationsButton", 160, 120, 49, "全消去", "すべてのプログラムを消去");
    startProgramCheckButton =
        addButton("startProgramCheckButton", 224, 8, 75, "チェック開始", "プログラムチェック開始");
    startProgramCheckButton->setEnabled(false);
    connect(addObservationButton, &QPushButton::clicked, this, &ProgramCheckPage::addObservation);
    connect(deleteObservationButton, &QPushButton::clicked, this, &ProgramCheckPage::deleteObservation);
    connect(clearObservationsButton, &QPushButton::clicked, this, &ProgramCheckPage::clearObservations);
    connect(startProgramCheckButton, &QPushButton::clicked, this, &ProgramCheckPage::startProgramCheck);

    observationList = new QListWidget(this);
    observationList->setObjectName("observationList");
    observationList->setGeometry(215, 41, 98, 112);
    observationList->setFont(GothicFont(12));
    SetRowHeight(observationList, ProgramItemHeight);
    observationList->setUniformItemSizes(true);
    observationList->setSelectionMode(QAbstractItemView::SingleSelection);
    observationList->setSortingEnabled(false);
    // Rows are wider than the list; like a plain list box, cut them off.
    observationList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    observationList->setTextElideMode(Qt::ElideNone);
    observationList->setFocusPolicy(Qt::ClickFocus);
    observationList->setAttribute(Qt::WA_InputMethodEnabled, false);
    observationList->setToolTip(QStringLiteral("プログラム一覧"));
    SetHelpContext(observationList, HelpContextProgramPage);
    observationList->installEventFilter(this);
    connect(observationList, &QListWidget::currentRowChanged, this, [this] {
        if (!removingRow_)
            showObservation();
    });
    connect(observationList, &QListWidget::itemClicked, this, &ProgramCheckPage::showObservation);
    ShowObservationToolTips(observationList);
    // The file names the species its observations were made of: the one
    // selected when it is saved, selected again when it is loaded.
    ListFileFormat observationFiles{
        QStringLiteral("プログラム一覧"),
        QStringLiteral("PROGRAM.TXT"),
        [this](std::string_view bytes) { return korvale::ReadObservationFile(bytes, catalogue_.table()); },
        {},
        {}};
    observationFiles.fileBytes = [this](const std::vector<std::string>& rows) {
        return korvale::ObservationFileBytes(rows, catalogue_.selectedSpecies());
    };
    observationFiles.selectSpecies = [this](const std::string& species) { catalogue_.showSpecies(species); };
    new ListFileActions(observationList, startProgramCheckButton, std::move(observationFiles));

    programResultList = new KotaiResultView(1, 13, this);
    programResultList->setObjectName("programResultList");
    programResultList->setGeometry(316, 7, 51, 147);
    programResultList->setToolTip(QStringLiteral("プログラムチェック結果一覧"));
    SetHelpContext(programResultList, HelpContextProgramPage);
    connect(programResultList, &KotaiResultView::doubleClickedInList, this,
            &ProgramCheckPage::applySelectedResult);
    // The rows are explained, and the next observation planned, from where
    // the creature is now: the observation at the highest level with its doping.
    new ResultListActions(programResultList, QStringLiteral("プログラムチェック"), [this] {
        const korvale::SpeciesRecord* species = catalogue_.selectedSpecies();
        const std::vector<korvale::ProgramEntry> entries = observations();
        const korvale::ProgramEntry* latest = korvale::LatestObservation(entries);
        if (!species || !latest)
            return std::optional<CheckConditions>();
        return std::optional(CheckConditions{*species, latest->level, latest->doping});
    });

    programProgressBar = new QProgressBar(this);
    programProgressBar->setObjectName("programProgressBar");
    programProgressBar->setGeometry(160, 160, 206, 17);
    SetUpSearchBar(programProgressBar, 100);
}

QLabel* ProgramCheckPage::addLabel(const char* name, int x, int y, const char* caption) {
    return controls().label(name, {x, y}, QString::fromUtf8(caption));
}

QLineEdit* ProgramCheckPage::addEdit(const char* name, int x, int y, int width, const char* text,
                                     int maxLength, const char* hint) {
    QLineEdit* edit = controls().edit(name, {x, y, width, 20}, text, maxLength, hint);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
}

UpDown* ProgramCheckPage::addUpDown(const char* name, QLineEdit* buddy, int x, int y, int min, int max,
                                    int position) {
    return controls().upDown(name, buddy, {x, y, 15, 20}, min, max, position);
}

QPushButton* ProgramCheckPage::addButton(const char* name, int x, int y, int width, const char* caption,
                                         const char* hint) {
    return controls().button(name, {x, y, width, 25}, caption, hint);
}

PageControls ProgramCheckPage::controls() {
    return {this, HelpContextProgramPage};
}

int ProgramCheckPage::selectedProgramRow() const {
    const int row = observationList->currentRow();
    return row >= 0 && observationList->item(row)->isSelected() ? row : -1;
}

void ProgramCheckPage::addObservation() {
    ensureBuilt();
    korvale::ProgramEntry entry;
    entry.level = ReadFieldNumber(observationLevelEdit, ThreeDigitBuffer);
    entry.observed = {ReadFieldNumber(observationHpEdit, ThreeDigitBuffer),
                      ReadFieldNumber(observationAttackEdit, ThreeDigitBuffer),
                      ReadFieldNumber(observationDefenseEdit, ThreeDigitBuffer),
                      ReadFieldNumber(observationSpecialAttackEdit, ThreeDigitBuffer),
                      ReadFieldNumber(observationSpecialDefenseEdit, ThreeDigitBuffer),
                      ReadFieldNumber(observationSpeedEdit, ThreeDigitBuffer)};
    entry.doping = {
        ReadFieldNumber(hpDopingEdit, TwoDigitBuffer), ReadFieldNumber(attackDopingEdit, TwoDigitBuffer),
        ReadFieldNumber(defenseDopingEdit, TwoDigitBuffer),
        ReadFieldNumber(specialDopingEdit, TwoDigitBuffer), ReadFieldNumber(speedDopingEdit, TwoDigitBuffer)};
    observationList->addItem(QString::fromStdString(korvale::FormatProgramEntry(entry)));
    startProgramCheckButton->setEnabled(true);
}

void ProgramCheckPage::showObservation() {
    ensureBuilt();
    const int row = selectedProgramRow();
    if (row < 0)
        return;
    const korvale::ProgramEntry e =
        korvale::ParseProgramEntry(observationList->item(row)->text().toStdString());
    const std::pair<QLineEdit*, std::uint16_t> fields[] = {{observationLevelEdit, e.level},
                                                           {observationHpEdit, e.observed.HP},
                                                           {observationAttackEdit, e.observed.AT},
                                                           {observationDefenseEdit, e.observed.DF},
                                                           {observationSpecialAttackEdit, e.observed.SA},
                                                           {observationSpecialDefenseEdit, e.observed.SD},
                                                           {observationSpeedEdit, e.observed.AG},
                                                           {hpDopingEdit, e.doping.HP},
                                                           {attackDopingEdit, e.doping.AT},
                                                           {defenseDopingEdit, e.doping.DF},
                                                           {specialDopingEdit, e.doping.SP},
                                                           {speedDopingEdit, e.doping.AG}};
    for (const auto& [edit, value] : fields)
        edit->setText(QString::number(value));
}

void ProgramCheckPage::deleteObservation() {
    ensureBuilt();
    const int row = selectedProgramRow();
    if (row < 0)
        return;
    removingRow_ = true;
    delete observationList->takeItem(row);
    // Like the original list box: no row is selected after a deletion.
    observationList->setCurrentRow(-1);
    observationList->clearSelection();
    removingRow_ = false;
    if (observationList->count() == 0)
        startProgramCheckButton->setEnabled(false);
}

void ProgramCheckPage::clearObservations() {
    ensureBuilt();
    removingRow_ = true;
    observationList->clear();
    removingRow_ = false;
    startProgramCheckButton->setEnabled(false);
}

bool ProgramCheckPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == observationList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        deleteObservation();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ProgramCheckPage::startProgramCheck() {
    ensureBuilt();
    const korvale::SpeciesRecord* selected = catalogue_.selectedSpecies();
    if (!selected) {
        WarnNoSpeciesSelected(window());
        return;
    }
    const korvale::SpeciesRecord species = *selected;

    DisabledWhileBusy disabled(startProgramCheckButton);
    const BusyCursor busy;

    const std::vector<korvale::ProgramEntry> entries = observations();
    ResultListProgress progress(programResultList, programProgressBar,
                                ResultListProgress::Bar::RepaintThenAdvance);
    korvale::ProgramCheck(species, entries, progress);
    disabled.enableAfterwards(observationList->count() > 0);
}

std::vector<korvale::ProgramEntry> ProgramCheckPage::observations() const {
    std::vector<korvale::ProgramEntry> entries;
    entries.reserve(static_cast<std::size_t>(observationList->count()));
    for (int row = 0; row < observationList->count(); ++row)
        entries.push_back(korvale::ParseProgramEntry(observationList->item(row)->text().toStdString()));
    return entries;
}

void ProgramCheckPage::applySelectedResult() {
    ensureBuilt();
    if (const std::optional<korvale::KotaiWord> word = SelectedKotaiWord(programResultList))
        emit kotaiWordChosen(*word);
}
