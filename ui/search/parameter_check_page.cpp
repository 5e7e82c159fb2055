#include "ui/search/parameter_check_page.h"

#include "core/pages/observation_fields.h"
#include "core/search/individual_search.h"
#include "ui/busy_cursor.h"
#include "ui/catalogue/species_catalogue.h"
#include "ui/error_box.h"
#include "ui/fonts.h"
#include "ui/help_context.h"
#include "ui/input/field_check.h"
#include "ui/input/field_text.h"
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
    controls.label("checkLevelCaption", {8, 10}, QStringLiteral("Level："))->resize(48, 13);
    checkLevelEdit_ =
        controls.numberEdit("checkLevelEdit", {56, 8, 33, 20}, "100", 3, "捕まえたケルナドのレベル");
    fields_.attach(checkLevelEdit_, korvale::FieldGroups::ObservedLevel, CheckOnLeave);

    shinyCheckBox_ = new QCheckBox(QStringLiteral("光るケルナド"), this);
    shinyCheckBox_->setObjectName("shinyCheckBox");
    shinyCheckBox_->setGeometry(104, 10, 89, 17);
    shinyCheckBox_->setToolTip(QStringLiteral("捕まえたケルナドが光るケルナドならチェックしてください"));
    SetHelpContext(shinyCheckBox_, korvale::HelpContext::CheckPage);

    startCheckButton_ = new QPushButton(QStringLiteral("チェック開始"), this);
    startCheckButton_->setObjectName("startCheckButton");
    startCheckButton_->setGeometry(224, 8, 83, 25);
    startCheckButton_->setToolTip(QStringLiteral("入力されたパラメータで個体値を計算します"));
    SetHelpContext(startCheckButton_, korvale::HelpContext::CheckPage);
    connect(startCheckButton_, &QPushButton::clicked, this, &ParameterCheckPage::startParameterCheck);

    parameterEdits_ = AddObservedParameterRows(controls, fields_, {"check", 8, 80, "すばやさ", false});

    checkResultList_ = new KotaiResultView(6, 13, this);
    checkResultList_->setObjectName("checkResultList");
    checkResultList_->setGeometry(128, 40, 233, 113);
    checkResultList_->setToolTip(QStringLiteral("入力したパラメータの可能性のある個体値一覧"));
    SetHelpContext(checkResultList_, korvale::HelpContext::CheckPage);
    connect(checkResultList_, &KotaiResultView::doubleClickedInList, this,
            &ParameterCheckPage::applySelectedResult);
    auto* actions = new ResultListActions(checkResultList_, QStringLiteral("パラメータチェック"), [this] {
        return korvale::ParameterCheckConditions(catalogue_.selectedSpecies(),
                                                 checkLevelEdit_->text().toStdString());
    });
    connect(actions, &ResultListActions::candidatesWanted, this, &ParameterCheckPage::candidatesWanted);
    // A caught creature's first look, kept: the start of its own observation list.
    auto* keep = new QAction(QString::fromUtf8(korvale::KeepCheckAsCreatureText), checkResultList_);
    keep->setObjectName("checkResultListKeepAction");
    connect(keep, &QAction::triggered, this, &ParameterCheckPage::keepAsCreature);
    checkResultList_->addAction(keep);

    checkProgressBar_ = new QProgressBar(this);
    checkProgressBar_->setObjectName("checkProgressBar");
    checkProgressBar_->setGeometry(128, 160, 233, 17);
    SetUpSearchBar(checkProgressBar_, 65535);
    checkProgressBar_->setToolTip(QStringLiteral("チェック進行度"));
}

void ParameterCheckPage::startParameterCheck() {
    ensureBuilt();
    const korvale::SpeciesRecord* selected = catalogue_.selectedSpecies();
    if (!selected) {
        WarnNoSpeciesSelected(window());
        return;
    }
    const korvale::SpeciesRecord species = *selected;

    const DisabledWhileBusy disabled(startCheckButton_);
    const BusyCursor busy;
    checkResultList_->words()->clear();
    checkProgressBar_->setValue(0);

    const std::uint16_t level = ReadFieldNumber(checkLevelEdit_, korvale::FieldGroups::ObservedLevel);
    const korvale::ObservedParameters observed = ReadObservedParameters(parameterEdits_);
    ResultListProgress progress(checkResultList_, checkProgressBar_, ResultListProgress::Bar::SetThenRepaint);
    korvale::ParameterCheck(species, level, observed, shinyCheckBox_->isChecked(), progress);
    progress.finish();
    disabled.deliverQueuedInput();
}

void ParameterCheckPage::keepAsCreature() {
    ensureBuilt();
    korvale::CheckTexts texts;
    texts[0] = checkLevelEdit_->text().toStdString();
    for (std::size_t i = 0; i < parameterEdits_.size(); ++i)
        texts[i + 1] = parameterEdits_[i]->text().toStdString();
    const korvale::ObservationRowResult row = korvale::ObservationRowFromCheckFields(texts);
    if (row.fault) {
        ShowWarning(QString::fromStdString(row.fault->message), window());
        return;
    }
    emit creatureWanted(row.row);
}

void ParameterCheckPage::applySelectedResult() {
    ensureBuilt();
    if (const std::optional<korvale::KotaiWord> word = SelectedKotaiWord(checkResultList_))
        emit kotaiWordChosen(*word);
}
