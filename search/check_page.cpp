/*
 * Takes one observed level and six parameters, and lists the individual values that could produce
 * them for the species selected in the main window. A click on the start button reads the fields,
 * runs ParameterCheck inside the slot and reports through a progress object that is tied to the
 * result list and the bar. A double click in the list passes the result view to the main window.
 */
#include "search/check_page.h"

#include "app/fonts.h"
#include "app/input/field_check.h"
#include "app/input/field_text.h"
#include "app/main_window.h"
#include "app/page_controls.h"
#include "search/individual_search.h"
#include "search/result_list.h"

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

CheckPage::CheckPage(TMain& main, QWidget* parent) : QWidget(parent), main_(main) {
    addLabel("Label11", 8, 10, "Level：")->resize(48, 13);
    EdLV = addEdit("EdLV", 56, 8, "100", "捕まえたケルナドのレベル");
    AttachFieldCheck(main_, EdLV, korvale::FieldGroups::ObservedLevel, CheckOnLeave);

    CBFlush = new QCheckBox(QStringLiteral("光るケルナド"), this);
    CBFlush->setObjectName("CBFlush");
    CBFlush->setGeometry(104, 10, 89, 17);
    CBFlush->setToolTip(QStringLiteral("捕まえたケルナドが光るケルナドならチェックしてください"));
    SetHelpContext(CBFlush, HelpContextCheckPage);

    BtnCheck = new QPushButton(QStringLiteral("チェック開始"), this);
    BtnCheck->setObjectName("BtnCheck");
    BtnCheck->setGeometry(224, 8, 83, 25);
    BtnCheck->setToolTip(QStringLiteral("入力されたパラメータで個体値を計算します"));
    SetHelpContext(BtnCheck, HelpContextCheckPage);
    connect(BtnCheck, &QPushButton::clicked, this, &CheckPage::BtnCheckClick);

    const char* heads[] = {"ＨＰ　　：", "こうげき：", "ぼうぎょ：", "とくこう：", "とくぼう：", "すばやさ"};
    for (int i = 0; i < 6; ++i)
        addLabel(QStringLiteral("Label%1").arg(12 + i).toUtf8().constData(), 8, 40 + 24 * i, heads[i]);
    const char* paramHint = "捕まえたケルナドのパラメータ";
    // Both arrays run in the order of the captions above, so index i joins a caption, a member and
    // an object name.
    QLineEdit** params[] = {&EdHP, &EdAT, &EdDF, &EdSA, &EdSD, &EdAG};
    const char* names[] = {"EdHP", "EdAT", "EdDF", "EdSA", "EdSD", "EdAG"};
    for (int i = 0; i < 6; ++i) {
        *params[i] = addEdit(names[i], 80, 37 + 24 * i, "999", paramHint);
        AttachFieldCheck(main_, *params[i], korvale::FieldGroups::ObservedParam, CheckOnLeave);
    }

    LBoxChk = new KotaiResultView(6, 13, this);
    LBoxChk->setObjectName("LBoxChk");
    LBoxChk->setGeometry(128, 40, 233, 113);
    LBoxChk->setToolTip(QStringLiteral("入力したパラメータの可能性のある個体値一覧"));
    SetHelpContext(LBoxChk, HelpContextCheckPage);
    connect(LBoxChk, &KotaiResultView::doubleClickedInList, this, &CheckPage::LBoxChkDblClick);

    PBar = new QProgressBar(this);
    PBar->setObjectName("PBar");
    PBar->setGeometry(128, 160, 233, 17);
    SetUpSearchBar(PBar, 65535);
    PBar->setToolTip(QStringLiteral("チェック進行度"));
}

QLabel* CheckPage::addLabel(const char* name, int x, int y, const char* caption) {
    return PageControls(this, HelpContextCheckPage).label(name, {x, y}, QString::fromUtf8(caption));
}

QLineEdit* CheckPage::addEdit(const char* name, int x, int y, const char* text, const char* hint) {
    QLineEdit* edit = PageControls(this, HelpContextCheckPage).edit(name, {x, y, 33, 20}, text, 3, hint);
    // Keeps input methods from composing text in a field meant for digits.
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
}

void CheckPage::BtnCheckClick() {
    const korvale::SpeciesRecord* selected = main_.selectedSpecies();
    // Leaves before the cursor and the button are changed, so there is nothing to undo on this
    // path.
    if (!selected) {
        WarnNoSpeciesSelected(&main_);
        return;
    }
    // The check runs on its own copy and does not depend on the pointer staying valid meanwhile.
    const korvale::SpeciesRecord species = *selected;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    BtnCheck->setEnabled(false);
    // Draws the disabled button at once; a queued update would wait until the slot returns to the
    // event loop.
    BtnCheck->repaint();
    LBoxChk->words()->clear();
    PBar->setValue(0);

    const std::uint16_t level = ReadFieldNumber(EdLV, FieldBufferSize);
    // Filled by position in the order HP, AT, DF, SA, SD, AG, so a swapped line would silently
    // exchange two stats.
    const korvale::ObservedParameters observed{
        ReadFieldNumber(EdHP, FieldBufferSize), ReadFieldNumber(EdAT, FieldBufferSize),
        ReadFieldNumber(EdDF, FieldBufferSize), ReadFieldNumber(EdSA, FieldBufferSize),
        ReadFieldNumber(EdSD, FieldBufferSize), ReadFieldNumber(EdAG, FieldBufferSize)};
    ResultListProgress progress(LBoxChk, PBar, ResultListProgress::Bar::SetThenRepaint);
    korvale::ParameterCheck(species, level, observed, CBFlush->isChecked(), progress);

    // Pairs with setOverrideCursor by hand. A return added in between would leave the busy cursor
    // up and the button disabled.
    QApplication::restoreOverrideCursor();
    BtnCheck->setEnabled(true);
}

void CheckPage::LBoxChkDblClick() {
    main_.ApplyKotaiResult(LBoxChk);
}
