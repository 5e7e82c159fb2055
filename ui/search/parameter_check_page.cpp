#include "ui/search/parameter_check_page.h"

#include "core/search/individual_search.h"
#include "ui/busy_cursor.h"
#include "ui/catalogue/species_catalogue.h"
#include "ui/fonts.h"
#include "ui/help_context.h"
#include "ui/input/field_check.h"
#include "ui/input/field_text.h"
#include "ui/page_controls.h"
#include "ui/search/result_list.h"
#include "ui/search/result_list_actions.h"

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
    addLabel("checkLevelCaption", 8, 10, "Level：")->resize(48, 13);
    checkLevelEdit_ = addEdit("checkLevelEdit", 56, 8, "100", "捕まえたケルナドのレベル");
    fields_.attach(checkLevelEdit_, korvale::FieldGroups::ObservedLevel, CheckOnLeave);

    shinyCheckBox_ = new QCheckBox(QStringLiteral("光るケルナド"), this);
    shinyCheckBox_->setObjectName("shinyCheckBox");
    shinyCheckBox_->setGeometry(104, 10, 89, 17);
    shinyCheckBox_->setToolTip(QStringLiteral("捕まえたケルナドが光るケルナドならチェックしてください"));
    SetHelpContext(shinyCheckBox_, HelpTopic::CheckPage);

    startCheckButton_ = new QPushButton(QStringLiteral("チェック開始"), this);
    startCheckButton_->setObjectName("startCheckButton");
    startCheckButton_->setGeometry(224, 8, 83, 25);
    startCheckButton_->setToolTip(QStringLiteral("入力されたパラメータで個体値を計算します"));
    SetHelpContext(startCheckButton_, HelpTopic::CheckPage);
    connect(startCheckButton_, &QPushButton::clicked, this, &ParameterCheckPage::startParameterCheck);

    const char* heads[] = {"ＨＰ　　：", "こうげき：", "ぼうぎょ：", "とくこう：", "とくぼう：", "すばやさ"};
    const char* headNames[] = {"checkHpCaption",
                               "checkAttackCaption",
                               "checkDefenseCaption",
                               "checkSpecialAttackCaption",
                               "checkSpecialDefenseCaption",
                               "checkSpeedCaption"};
    for (int i = 0; i < 6; ++i)
        addLabel(headNames[i], 8, 40 + 24 * i, heads[i]);
    const char* paramHint = "捕まえたケルナドのパラメータ";
    QLineEdit** params[] = {&checkHpEdit_,
                            &checkAttackEdit_,
                            &checkDefenseEdit_,
                            &checkSpecialAttackEdit_,
                            &checkSpecialDefenseEdit_,
                            &checkSpeedEdit_};
    const char* names[] = {"checkHpEdit",
                           "checkAttackEdit",
                           "checkDefenseEdit",
                           "checkSpecialAttackEdit",
                           "checkSpecialDefenseEdit",
                           "checkSpeedEdit"};
    for (int i = 0; i < 6; ++i) {
        *params[i] = addEdit(names[i], 80, 37 + 24 * i, "999", paramHint);
        fields_.attach(*params[i], korvale::FieldGroups::ObservedParam, CheckOnLeave);
    }

    checkResultList_ = new KotaiResultView(6, 13, this);
    checkResultList_->setObjectName("checkResultList");
    checkResultList_->setGeometry(128, 40, 233, 113);
    checkResultList_->setToolTip(QStringLiteral("入力したパラメータの可能性のある個体値一覧"));
    SetHelpContext(checkResultList_, HelpTopic::CheckPage);
    connect(checkResultList_, &KotaiResultView::doubleClickedInList, this,
            &ParameterCheckPage::applySelectedResult);
    auto* actions = new ResultListActions(checkResultList_, QStringLiteral("パラメータチェック"), [this] {
        const korvale::SpeciesRecord* species = catalogue_.selectedSpecies();
        if (!species)
            return std::optional<CheckConditions>();
        return std::optional(CheckConditions{
            *species, ReadFieldNumber(checkLevelEdit_, korvale::FieldGroups::ObservedLevel), {}});
    });
    connect(actions, &ResultListActions::candidatesWanted, this, &ParameterCheckPage::candidatesWanted);

    checkProgressBar_ = new QProgressBar(this);
    checkProgressBar_->setObjectName("checkProgressBar");
    checkProgressBar_->setGeometry(128, 160, 233, 17);
    SetUpSearchBar(checkProgressBar_, 65535);
    checkProgressBar_->setToolTip(QStringLiteral("チェック進行度"));
}

QLabel* ParameterCheckPage::addLabel(const char* name, int x, int y, const char* caption) {
    return PageControls(this, HelpTopic::CheckPage).label(name, {x, y}, QString::fromUtf8(caption));
}

QLineEdit* ParameterCheckPage::addEdit(const char* name, int x, int y, const char* text, const char* hint) {
    QLineEdit* edit = PageControls(this, HelpTopic::CheckPage).edit(name, {x, y, 33, 20}, text, 3, hint);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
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
    const korvale::ObservedParameters observed{
        ReadFieldNumber(checkHpEdit_, korvale::FieldGroups::ObservedParam),
        ReadFieldNumber(checkAttackEdit_, korvale::FieldGroups::ObservedParam),
        ReadFieldNumber(checkDefenseEdit_, korvale::FieldGroups::ObservedParam),
        ReadFieldNumber(checkSpecialAttackEdit_, korvale::FieldGroups::ObservedParam),
        ReadFieldNumber(checkSpecialDefenseEdit_, korvale::FieldGroups::ObservedParam),
        ReadFieldNumber(checkSpeedEdit_, korvale::FieldGroups::ObservedParam)};
    ResultListProgress progress(checkResultList_, checkProgressBar_, ResultListProgress::Bar::SetThenRepaint);
    korvale::ParameterCheck(species, level, observed, shinyCheckBox_->isChecked(), progress);
}

void ParameterCheckPage::applySelectedResult() {
    ensureBuilt();
    if (const std::optional<korvale::KotaiWord> word = SelectedKotaiWord(checkResultList_))
        emit kotaiWordChosen(*word);
}
