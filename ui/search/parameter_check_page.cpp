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

namespace {
constexpr int HelpContextCheckPage = 7;
// The fields hold three digits; one more byte ends the read buffer.
constexpr int FieldBufferSize = 4;
} // namespace

ParameterCheckPage::ParameterCheckPage(const SpeciesCatalogue& catalogue, FieldChecker& fields,
                                       QWidget* parent)
    : LazyPage(parent), catalogue_(catalogue), fields_(fields) {}

void ParameterCheckPage::buildControls() {
    addLabel("checkLevelCaption", 8, 10, "Level：")->resize(48, 13);
    checkLevelEdit = addEdit("checkLevelEdit", 56, 8, "100", "捕まえたケルナドのレベル");
    fields_.attach(checkLevelEdit, korvale::FieldGroups::ObservedLevel, CheckOnLeave);

    shinyCheckBox = new QCheckBox(QStringLiteral("光るケルナド"), this);
    shinyCheckBox->setObjectName("shinyCheckBox");
    shinyCheckBox->setGeometry(104, 10, 89, 17);
    shinyCheckBox->setToolTip(QStringLiteral("捕まえたケルナドが光るケルナドならチェックしてください"));
    SetHelpContext(shinyCheckBox, HelpContextCheckPage);

    startCheckButton = new QPushButton(QStringLiteral("チェック開始"), this);
    startCheckButton->setObjectName("startCheckButton");
    startCheckButton->setGeometry(224, 8, 83, 25);
    startCheckButton->setToolTip(QStringLiteral("入力されたパラメータで個体値を計算します"));
    SetHelpContext(startCheckButton, HelpContextCheckPage);
    connect(startCheckButton, &QPushButton::clicked, this, &ParameterCheckPage::startParameterCheck);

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
    QLineEdit** params[] = {&checkHpEdit,
                            &checkAttackEdit,
                            &checkDefenseEdit,
                            &checkSpecialAttackEdit,
                            &checkSpecialDefenseEdit,
                            &checkSpeedEdit};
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

    checkResultList = new KotaiResultView(6, 13, this);
    checkResultList->setObjectName("checkResultList");
    checkResultList->setGeometry(128, 40, 233, 113);
    checkResultList->setToolTip(QStringLiteral("入力したパラメータの可能性のある個体値一覧"));
    SetHelpContext(checkResultList, HelpContextCheckPage);
    connect(checkResultList, &KotaiResultView::doubleClickedInList, this,
            &ParameterCheckPage::applySelectedResult);
    new ResultListActions(checkResultList, QStringLiteral("パラメータチェック"), [this] {
        const korvale::SpeciesRecord* species = catalogue_.selectedSpecies();
        if (!species)
            return std::optional<CheckConditions>();
        return std::optional(CheckConditions{*species, ReadFieldNumber(checkLevelEdit, FieldBufferSize), {}});
    });

    checkProgressBar = new QProgressBar(this);
    checkProgressBar->setObjectName("checkProgressBar");
    checkProgressBar->setGeometry(128, 160, 233, 17);
    SetUpSearchBar(checkProgressBar, 65535);
    checkProgressBar->setToolTip(QStringLiteral("チェック進行度"));
}

QLabel* ParameterCheckPage::addLabel(const char* name, int x, int y, const char* caption) {
    return PageControls(this, HelpContextCheckPage).label(name, {x, y}, QString::fromUtf8(caption));
}

QLineEdit* ParameterCheckPage::addEdit(const char* name, int x, int y, const char* text, const char* hint) {
    QLineEdit* edit = PageControls(this, HelpContextCheckPage).edit(name, {x, y, 33, 20}, text, 3, hint);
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

    const DisabledWhileBusy disabled(startCheckButton);
    const BusyCursor busy;
    checkResultList->words()->clear();
    checkProgressBar->setValue(0);

    const std::uint16_t level = ReadFieldNumber(checkLevelEdit, FieldBufferSize);
    const korvale::ObservedParameters observed{ReadFieldNumber(checkHpEdit, FieldBufferSize),
                                               ReadFieldNumber(checkAttackEdit, FieldBufferSize),
                                               ReadFieldNumber(checkDefenseEdit, FieldBufferSize),
                                               ReadFieldNumber(checkSpecialAttackEdit, FieldBufferSize),
                                               ReadFieldNumber(checkSpecialDefenseEdit, FieldBufferSize),
                                               ReadFieldNumber(checkSpeedEdit, FieldBufferSize)};
    ResultListProgress progress(checkResultList, checkProgressBar, ResultListProgress::Bar::SetThenRepaint);
    korvale::ParameterCheck(species, level, observed, shinyCheckBox->isChecked(), progress);
}

void ParameterCheckPage::applySelectedResult() {
    ensureBuilt();
    if (const std::optional<korvale::KotaiWord> word = SelectedKotaiWord(checkResultList))
        emit kotaiWordChosen(*word);
}
