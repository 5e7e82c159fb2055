#include "ui/search/parameter_check_page.h"

#include "core/pages/observation_fields.h"
#include "core/pages/page_state.h"
#include "core/search/individual_search.h"
#include "ui/busy_cursor.h"
#include "ui/catalogue/species_catalogue.h"
#include "ui/command_actions.h"
#include "ui/error_box.h"
#include "ui/fonts.h"
#include "ui/help_context.h"
#include "ui/input/field_check.h"
#include "ui/page_controls.h"
#include "ui/search/kotai_result_view.h"
#include "ui/search/observed_parameter_rows.h"
#include "ui/search/result_list_actions.h"
#include "ui/search/result_list_progress.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

ParameterCheckPage::ParameterCheckPage(const SpeciesCatalogue& catalogue, FieldChecker& fields,
                                       QWidget* parent)
    : LazyPage(parent), catalogue_(catalogue), fields_(fields) {}

void ParameterCheckPage::buildControls() {
    const PageControls controls(this, korvale::HelpContext::CheckPage);
    controls.label("checkLevelCaption", {8, 10})->resize(48, 13);
    checkLevelEdit_ = controls.numberEdit("checkLevelEdit", {56, 8, 33, 20});
    fields_.attach(checkLevelEdit_);

    shinyCheckBox_ = controls.checkBox("shinyCheckBox", {104, 10, 89, 17});
    startCheckButton_ = controls.button("startCheckButton", {224, 8, 83, 25});
    connect(startCheckButton_, &QPushButton::clicked, this, &ParameterCheckPage::startParameterCheck);

    parameterEdits_ = AddObservedParameterRows(controls, fields_, {"check", 8, 80, false});

    checkResultList_ = new KotaiResultView(6, 13, this);
    controls.place(checkResultList_, "checkResultList", {128, 40, 233, 113});
    connect(checkResultList_, &KotaiResultView::doubleClickedInList, this,
            &ParameterCheckPage::applySelectedResult);
    auto* actions =
        new ResultListActions(checkResultList_, korvale::Menu::CheckResults,
                              QString::fromUtf8(korvale::PageCaption(korvale::Page::ParameterCheck)), [this] {
                                  return korvale::ParameterCheckConditions(
                                      catalogue_.selectedSpecies(), checkLevelEdit_->text().toStdString());
                              });
    connect(actions, &ResultListActions::candidatesWanted, this, &ParameterCheckPage::candidatesWanted);
    // A caught creature's first look, kept: the start of its own observation list.
    connect(actions->commands().action("keep"), &QAction::triggered, this,
            &ParameterCheckPage::keepAsCreature);

    checkProgressBar_ = controls.progressBar("checkProgressBar", {128, 160, 233, 17});
    SetUpSearchBar(checkProgressBar_, 65535);
}

korvale::CheckTexts ParameterCheckPage::fieldTexts() const {
    korvale::CheckTexts texts;
    texts[0] = checkLevelEdit_->text().toStdString();
    for (std::size_t i = 0; i < parameterEdits_.size(); ++i)
        texts[i + 1] = parameterEdits_[i]->text().toStdString();
    return texts;
}

void ParameterCheckPage::startParameterCheck() {
    ensureBuilt();
    const korvale::SpeciesRecord* selected = catalogue_.selectedSpecies();
    if (!selected) {
        WarnNoSpeciesSelected(window());
        return;
    }
    // A field that fails would be searched as some other number: it is named instead.
    const korvale::CheckInput input = korvale::CheckInputFromFields(fieldTexts());
    if (input.fault) {
        const int field = input.fault->field;
        ShowFieldFault(*input.fault,
                       field == 0 ? checkLevelEdit_ : parameterEdits_[static_cast<std::size_t>(field - 1)],
                       window());
        return;
    }
    const korvale::SpeciesRecord species = *selected;

    const DisabledWhileBusy disabled(startCheckButton_);
    const BusyCursor busy;
    checkResultList_->words()->clear();
    checkProgressBar_->setValue(0);

    ResultListProgress progress(checkResultList_, checkProgressBar_, ResultListProgress::Bar::SetThenRepaint);
    korvale::ParameterCheck(species, input.level, input.observed, shinyCheckBox_->isChecked(), progress);
    progress.finish();
    disabled.deliverQueuedInput();
}

void ParameterCheckPage::keepAsCreature() {
    ensureBuilt();
    const korvale::ObservationRowResult row = korvale::ObservationRowFromCheckFields(fieldTexts());
    if (row.fault) {
        ShowWarning(QString::fromStdString(row.fault->message), window());
        return;
    }
    emit creatureWanted(row.row);
}

void ParameterCheckPage::applySelectedResult() {
    ensureBuilt();
    // With no word to take from the list the optional is empty and nothing is emitted.
    if (const std::optional<korvale::KotaiWord> word = SelectedKotaiWord(checkResultList_))
        emit kotaiWordChosen(*word);
}
