#include "ui/search/program_check_page.h"

#include "core/pages/page_state.h"
#include "core/search/gained_kiso_path.h"
#include "core/search/individual_search.h"
#include "core/search/observation.h"
#include "core/search/observation_file.h"
#include "ui/busy_cursor.h"
#include "ui/catalogue/species_catalogue.h"
#include "ui/command_actions.h"
#include "ui/error_box.h"
#include "ui/fonts.h"
#include "ui/help_context.h"
#include "ui/input/field_check.h"
#include "ui/list_file_actions.h"
#include "ui/page_controls.h"
#include "ui/roster/kept_creatures.h"
#include "ui/roster/row_list_model.h"
#include "ui/search/gained_kiso_dialog.h"
#include "ui/search/kotai_result_view.h"
#include "ui/search/observation_tool_tip.h"
#include "ui/search/observed_parameter_rows.h"
#include "ui/search/result_list_actions.h"
#include "ui/search/result_list_progress.h"
#include "ui/up_down.h"
#include "ui/window_activation.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>

namespace {
// Goes with the 12 size font of the observation list. The list is 112 high, so at most nine such
// rows fit whole: 9 x 12 = 108.
constexpr int ProgramItemHeight = 12;

} // namespace

ProgramCheckPage::ProgramCheckPage(SpeciesCatalogue& catalogue, FieldChecker& fields, KeptCreatures& kept,
                                   QWidget* parent)
    : LazyPage(parent), catalogue_(catalogue), fields_(fields), kept_(kept) {}

void ProgramCheckPage::buildControls() {
    const PageControls controls(this, korvale::HelpContext::ProgramCheckPage);
    controls.label("observationLevelCaption", {4, 16})->resize(60, 12);
    observationLevelEdit_ = controls.numberEdit("observationLevelEdit", {62, 13, 25, 20});
    fields_.attach(observationLevelEdit_);
    controls.upDown("observationLevelUpDown", {87, 13, 15, 20});

    controls.label("parameterHeading", {60, -1})->resize(38, 12);
    QLabel* dopingHead = controls.label("dopingHeading", {113, 13});
    dopingHead->setFont(PGothicFont(11));
    dopingHead->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    dopingHead->setWordWrap(true);
    // Wide enough for ﾄﾞｰﾋﾟﾝｸﾞ on the first line, so that the line breaks
    // before 回数 and not inside the word; centred where the design put it.
    dopingHead->setGeometry(109, 13, 47, 22);

    parameterEdits_ = AddObservedParameterRows(controls, fields_, {"observation", 4, 62, true});

    // specialDopingEdit_ sits between the とくこう and とくぼう rows, joined to both by a brace.
    QLineEdit** dopings[] = {&hpDopingEdit_, &attackDopingEdit_, &defenseDopingEdit_, &specialDopingEdit_,
                             &speedDopingEdit_};
    const char* dopingStats[] = {"hp", "attack", "defense", "special", "speed"};
    const int dopingRows[] = {37, 61, 85, 122, 157};
    for (int i = 0; i < 5; ++i) {
        const std::string stat = dopingStats[i];
        *dopings[i] = controls.numberEdit(stat + "DopingEdit", {115, dopingRows[i], 25, 20});
        fields_.attach(*dopings[i]);
        controls.upDown(stat + "DopingUpDown", {140, dopingRows[i], 15, 20});
    }
    QLabel* brace =
        controls.glyph(QStringLiteral("specialDopingBrace"), {108, 118, 6, 27}, QStringLiteral("}"));
    brace->setFont(PGothicFont(27));

    addObservationButton_ = controls.button("addObservationButton", {160, 47, 49, 25});
    deleteObservationButton_ = controls.button("deleteObservationButton", {160, 79, 49, 25});
    clearObservationsButton_ = controls.button("clearObservationsButton", {160, 120, 49, 25});
    startProgramCheckButton_ = controls.button("startProgramCheckButton", {224, 8, 75, 25});
    startProgramCheckButton_->setEnabled(false);
    connect(addObservationButton_, &QPushButton::clicked, this, &ProgramCheckPage::addObservation);
    connect(deleteObservationButton_, &QPushButton::clicked, this, &ProgramCheckPage::deleteObservation);
    connect(clearObservationsButton_, &QPushButton::clicked, this, &ProgramCheckPage::clearObservations);
    connect(startProgramCheckButton_, &QPushButton::clicked, this, &ProgramCheckPage::startProgramCheck);

    // The open creature's rows, held by the core; the list only shows them.
    observationList_ = new QListView(this);
    observationList_->setModel(kept_.observations());
    kept_.observations()->bindSelection(observationList_);
    controls.place(observationList_, "observationList", {215, 41, 98, 112});
    observationList_->setFont(GothicFont(12));
    SetRowHeight(observationList_, ProgramItemHeight);
    observationList_->setUniformItemSizes(true);
    observationList_->setSelectionMode(QAbstractItemView::SingleSelection);
    observationList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are wider than the list; like a plain list box, cut them off.
    observationList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    observationList_->setTextElideMode(Qt::ElideNone);
    observationList_->setFocusPolicy(Qt::ClickFocus);
    observationList_->setAttribute(Qt::WA_InputMethodEnabled, false);
    observationList_->installEventFilter(this);
    connect(observationList_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ProgramCheckPage::showObservation);
    connect(observationList_, &QListView::clicked, this, &ProgramCheckPage::showObservation);
    connect(kept_.observations(), &RowListModel::rowsChanged, this, &ProgramCheckPage::updateStartButton);
    ShowObservationToolTips(observationList_);
    const auto* files = new ListFileActions(observationList_, kept_.observations(),
                                            korvale::ListKind::Observation, kept_, catalogue_);
    // Base points gained by defeats before an observation: a dialog of the
    // row's own, so the page keeps the fields it always had.
    connect(files->commands().action("gainedKiso"), &QAction::triggered, this,
            &ProgramCheckPage::editGainedKiso);
    // The player's creatures, whose open one the list shows. The window has
    // the same key: here it is the list's alone, so that the two do not clash.
    QAction* roster = files->commands().action("roster");
    roster->setShortcutContext(Qt::WidgetShortcut);
    connect(roster, &QAction::triggered, this, &ProgramCheckPage::rosterWanted);

    programResultList_ = new KotaiResultView(1, 13, this);
    controls.place(programResultList_, "programResultList", {316, 7, 51, 147});
    connect(programResultList_, &KotaiResultView::doubleClickedInList, this,
            &ProgramCheckPage::applySelectedResult);
    // The rows are explained, and the next observation planned, from where
    // the creature is now: the observation at the highest level with its doping.
    auto* actions =
        new ResultListActions(programResultList_, korvale::Menu::ProgramResults,
                              QString::fromUtf8(korvale::PageCaption(korvale::Page::ProgramCheck)), [this] {
                                  return korvale::ProgramCheckConditions(
                                      checkedSpecies_ ? &*checkedSpecies_ : nullptr, observations());
                              });
    connect(actions, &ResultListActions::candidatesWanted, this, &ProgramCheckPage::candidatesWanted);

    programProgressBar_ = controls.progressBar("programProgressBar", {160, 160, 206, 17});
    SetUpSearchBar(programProgressBar_, 100);
    // The open creature's rows may be there before the page is built.
    updateStartButton();
}

// A negative value means that no row is selected; callers test for that before they index the
// rows.
int ProgramCheckPage::selectedProgramRow() const {
    return kept_.roster().observations().selected();
}

// Does nothing before the button exists or while a check runs. Without the "busy" test a change to
// the rows during a run would enable the button in the middle of it; startProgramCheck catches up
// with the roster's state when it ends.
void ProgramCheckPage::updateStartButton() {
    if (startProgramCheckButton_ && !startProgramCheckButton_->property("busy").toBool())
        startProgramCheckButton_->setEnabled(kept_.roster().observations().computeEnabled());
}

// Fixes the index that links fields, row texts and faults: 0 is the level, 1 to 6 the parameters,
// 7 to 11 the doping counts. Both addObservation and showObservation go through it, so a change of
// order here must match ObservationTexts, or values would land in the wrong fields.
std::array<QLineEdit*, korvale::ObservationFieldCount> ProgramCheckPage::observationFields() const {
    return {observationLevelEdit_, parameterEdits_[0], parameterEdits_[1], parameterEdits_[2],
            parameterEdits_[3],    parameterEdits_[4], parameterEdits_[5], hpDopingEdit_,
            attackDopingEdit_,     defenseDopingEdit_, specialDopingEdit_, speedDopingEdit_};
}

void ProgramCheckPage::addObservation() {
    ensureBuilt();
    const auto fields = observationFields();
    korvale::ObservationTexts texts;
    for (std::size_t i = 0; i < fields.size(); ++i)
        texts[i] = fields[i]->text().toStdString();
    // A row the list's file could not hold is not added: the field says why.
    const korvale::ObservationRowResult added = korvale::ObservationRowFromFields(texts);
    if (added.fault) {
        ShowFieldFault(*added.fault, fields[static_cast<std::size_t>(added.fault->field)], window());
        return;
    }
    const korvale::SpeciesRecord* selected = catalogue_.selectedSpecies();
    kept_.roster().addObservation(added.row, selected ? selected->name() : std::string_view());
}

void ProgramCheckPage::showObservation() {
    ensureBuilt();
    const int row = selectedProgramRow();
    if (row < 0)
        return;
    // The reverse of addObservation: the stored row text is split into the same twelve texts.
    // Whatever was typed in the fields is overwritten.
    const korvale::ObservationTexts texts =
        korvale::ObservationFieldsOfRow(kept_.roster().observations().rows()[static_cast<std::size_t>(row)]);
    const auto fields = observationFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i]->setText(QString::fromStdString(texts[i]));
}

void ProgramCheckPage::deleteObservation() {
    ensureBuilt();
    kept_.roster().deleteSelectedObservation();
}

void ProgramCheckPage::clearObservations() {
    ensureBuilt();
    kept_.roster().clearObservations();
}

// Makes the Delete key in the list do the same as the delete button. Returning true ends the key's
// handling here, so the view does not see it; other events go on as usual.
bool ProgramCheckPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == observationList_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        deleteObservation();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ProgramCheckPage::startProgramCheck() {
    ensureBuilt();
    // The open creature's rows are checked under its own species, said so
    // when another one is selected.
    const korvale::CheckSpecies check = kept_.roster().speciesForCheck(catalogue_.selectedSpecies());
    if (!check.message.empty())
        ShowWarning(QString::fromStdString(check.message), window());
    if (!check.species) {
        if (check.message.empty())
            WarnNoSpeciesSelected(window());
        return;
    }
    const korvale::SpeciesRecord species = *check.species;
    // A slip in the gained base points is named first; the check runs anyway.
    const std::string slip = korvale::GainedKisoSlipText(observations());
    if (!slip.empty())
        ShowWarning(QString::fromStdString(slip), window());

    DisabledWhileBusy disabled(startProgramCheckButton_);
    startProgramCheckButton_->setProperty("busy", true);
    const BusyCursor busy;

    const std::vector<korvale::Observation> entries = observations();
    checkedSpecies_ = species;
    ResultListProgress progress(programResultList_, programProgressBar_,
                                ResultListProgress::Bar::RepaintThenAdvance);
    korvale::ProgramCheck(species, entries, progress);
    progress.finish();
    disabled.deliverQueuedInput();
    startProgramCheckButton_->setProperty("busy", false);
    disabled.enableAfterwards(kept_.roster().observations().computeEnabled());
}

void ProgramCheckPage::editGainedKiso() {
    ensureBuilt();
    const int row = selectedProgramRow();
    if (row < 0)
        return;
    const QString text =
        QString::fromStdString(kept_.roster().observations().rows()[static_cast<std::size_t>(row)]);
    GainedKisoDialog dialog(text, defeatTotals_, window());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    ReactivateWindow(window());
    if (accepted)
        kept_.roster().setObservation(row, dialog.row().toStdString());
}

// Gives callers the same signal that the list's menu action raises directly. It touches no
// control, so it does not need the page to be built.
void ProgramCheckPage::showRoster() {
    emit rosterWanted();
}

std::vector<korvale::Observation> ProgramCheckPage::observations() const {
    return korvale::ObservationsOfRows(kept_.roster().observations().rows());
}

void ProgramCheckPage::applySelectedResult() {
    ensureBuilt();
    if (const std::optional<korvale::KotaiWord> word = SelectedKotaiWord(programResultList_))
        emit kotaiWordChosen(*word);
}
