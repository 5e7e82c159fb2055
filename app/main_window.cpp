#include "app/main_window.h"

#include "app/about/about_box.h"
#include "app/accessible_names.h"
#include "app/fonts.h"
#include "app/help_window.h"
#include "app/page_controls.h"
#include "calc/sum_page.h"
#include "catalogue/graph_box.h"
#include "catalogue/species_loader.h"
#include "catalogue/sort_names.h"
#include "planner/kiso_page.h"
#include "search/check_page.h"
#include "search/program_page.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

namespace {
constexpr int ClientWidth = 491;
constexpr int ClientHeight = 364;

constexpr int HelpContextWindow = 1;
constexpr int HelpContextSpeciesList = 3;
constexpr int HelpContextSortGroup = 5;
constexpr int HelpContextMenu = 23;

// The species list packs its rows 12 pixels apart, whatever the face's own
// line height, so that its 208 pixels show as many species as they can.
constexpr int SpeciesRowHeight = 12;

// The four page captions must all be readable side by side in the page
// control's 377 pixels; the style's usual tab margins would push the last tab
// out of sight, and tabs cannot wrap onto a second row here.
class NarrowTabStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace)
            return 6;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};
} // namespace

void SetHelpContext(QWidget* widget, int context) { widget->setProperty(HelpContextProperty, context); }

TMain::TMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName("Main");
    setWindowTitle(QStringLiteral("ケルナド パラメータ計算プログラム"));
    // Fixed single border, system menu and minimise only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    SetHelpContext(this, HelpContextWindow);

    auto* client = new QWidget(this);
    client->setObjectName("client");
    client->setFixedSize(ClientWidth, ClientHeight);
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    buildRegions(client);
    buildMenu();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    NameControlsForAssistiveTechnology(this);

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        help::ShowContext(this, helpContextFor(QApplication::focusWidget()));
    });

    loaded_ = LoadSpeciesTable(*this);
}

TMain::~TMain() = default;

void TMain::buildRegions(QWidget* client) {
    ListSortType = new QGroupBox(QStringLiteral("ソート方式"), client);
    ListSortType->setObjectName("ListSortType");
    ListSortType->setGeometry(0, 0, 107, 152);
    ListSortType->setFont(GothicFont(13));
    ListSortType->setToolTip(QStringLiteral("リストの並び順を選択します"));
    SetHelpContext(ListSortType, HelpContextSortGroup);
    ListSortTypeButtons = new QButtonGroup(ListSortType);
    for (int i = 0; i < korvale::SortOrderCount; ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(korvale::SortNameTable[i]), ListSortType);
        item->setObjectName(QStringLiteral("ListSortType_%1").arg(i));
        item->setGeometry(8, 14 + i * 13, 95, 13);
        ListSortTypeButtons->addButton(item, i);
    }
    ListSortTypeButtons->button(0)->setChecked(true);
    connect(ListSortTypeButtons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // The group reports only a change of its selected item.
        if (checked && id != currentSortIndex_) {
            currentSortIndex_ = id;
            ListSortTypeClick();
        }
    });

    LstKNList = new QListWidget(client);
    LstKNList->setObjectName("LstKNList");
    LstKNList->setGeometry(0, 154, 107, 208);
    LstKNList->setFont(GothicFont(12));
    LstKNList->setUniformItemSizes(true);
    SetRowHeight(LstKNList, SpeciesRowHeight);
    LstKNList->setSelectionMode(QAbstractItemView::SingleSelection);
    LstKNList->setAttribute(Qt::WA_InputMethodEnabled, false);
    LstKNList->setToolTip(QStringLiteral("パラメータを調べたいケルナドを選択してください"));
    SetHelpContext(LstKNList, HelpContextSpeciesList);
    // Selecting by mouse or keyboard runs the chain; rebuilding the list does not,
    // since a rebuild leaves no selected row. A mouse click moves the current row
    // before it selects it, so the chain waits for the selection. Dragging
    // across the list does it the other way round, selecting the row under the
    // mouse before making it current, so the chain also runs when the current
    // row moves onto a row that is already selected.
    auto chooseSpecies = [this] {
        if (selectedSpeciesRow() >= 0)
            LstKNListClick();
    };
    connect(LstKNList, &QListWidget::itemSelectionChanged, this, chooseSpecies);
    connect(LstKNList, &QListWidget::currentRowChanged, this, chooseSpecies);

    GBGraph = new GraphBox(*this, client);
    GBGraph->setGeometry(112, 0, 377, 134);
    GBGraph->setFont(GothicFont(12));
    SetHelpContext(GBGraph, HelpContextSpeciesList);

    PCParamarter = new QTabWidget(client);
    PCParamarter->setObjectName("PCParamarter");
    PCParamarter->setGeometry(112, 136, 377, 225);
    PCParamarter->setFont(PGothicFont(12));
    PCParamarter->setUsesScrollButtons(false);
    auto* tabStyle = new NarrowTabStyle;
    tabStyle->setParent(PCParamarter->tabBar());
    PCParamarter->tabBar()->setStyle(tabStyle);
    SetHelpContext(PCParamarter, HelpContextSpeciesList);
    sumPage_ = new SumPage(*this, PCParamarter);
    checkPage_ = new CheckPage(*this, PCParamarter);
    programPage_ = new ProgramPage(*this, PCParamarter);
    kisoPage_ = new KisoPage(*this, PCParamarter);
    struct PageInfo {
        QWidget* page;
        const char* name;
        const char* caption;
        const char* hint;
        int context;
    };
    const PageInfo pages[] = {
        {sumPage_, "TSSum", "パラメータ計算", "ケルナドのレベルｎのパラメータを計算します", 6},
        {checkPage_, "TSCalc", "パラメータチェック", "捕まえたケルナドの固体値を計算します", 7},
        {programPage_, "TSPGCheck", "プログラムチェック", "捕まえたケルナドの固体値を詳細にわたって計算します", 4},
        {kisoPage_, "TSSUMKiso", "基礎ポイント計算", "ケルナドを倒した時に得られる基礎ポイントについて計算します", 26},
    };
    for (const PageInfo& p : pages) {
        p.page->setObjectName(p.name);
        SetHelpContext(p.page, p.context);
        const int index = PCParamarter->addTab(p.page, QString::fromUtf8(p.caption));
        PCParamarter->setTabToolTip(index, QString::fromUtf8(p.hint));
        p.page->setToolTip(QString::fromUtf8(p.hint));
    }
    PCParamarter->setCurrentIndex(0);
    connect(PCParamarter, &QTabWidget::currentChanged, this, &TMain::PCParamarterChange);
}

void TMain::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");

    mnFille = bar->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    mnFille->setObjectName("mnFille");
    mnSave = mnFille->addAction(QStringLiteral("一覧をﾌｧｲﾙに出力(&S)"), this, &TMain::mnSaveClick);
    mnSave->setObjectName("mnSave");
    mnFille->addSeparator()->setObjectName("N1");
    mnExit = mnFille->addAction(QStringLiteral("終了(&X)"), this, &TMain::mnExitClick);
    mnExit->setObjectName("mnExit");
    mnExit->setStatusTip(QStringLiteral("プログラムを終了します"));
    mnExit->setToolTip(QStringLiteral("プログラムを終了します"));

    mnData = bar->addMenu(QStringLiteral("値(&D)"));
    mnData->setObjectName("mnData");
    mnData->menuAction()->setObjectName("mnDataAction");
    QMenu* mnKotai = mnData->addMenu(QStringLiteral("個体値"));
    mnKotai->setObjectName("mnKotai");
    auto add = [this](QMenu* menu, const char* name, const char* caption, auto slot,
                      QKeySequence shortcut = {}) {
        QAction* action = menu->addAction(QString::fromUtf8(caption), sumPage_, slot);
        action->setObjectName(name);
        action->setShortcut(shortcut);
        return action;
    };
    add(mnKotai, "mnKMax", "最大", &SumPage::mnKMaxClick);
    add(mnKotai, "mnKMin", "最小", &SumPage::mnKMinClick);
    QMenu* N7 = mnData->addMenu(QStringLiteral("基礎ポイント"));
    N7->setObjectName("N7");
    add(N7, "mnPMax", "最大", &SumPage::mnPMaxClick);
    add(N7, "mnPMin", "最小", &SumPage::mnPMinClick);
    add(N7, "mnPDMax", "ドーピング最大", &SumPage::mnPDMaxClick);
    add(mnData, "mnAllMax", "すべて最大", &SumPage::mnAllMaxClick, QKeySequence(Qt::CTRL | Qt::Key_M));
    add(mnData, "mnAllMin", "すべて最小", &SumPage::mnAllMinClick, QKeySequence(Qt::CTRL | Qt::Key_N));
    add(mnData, "mnKOnly", "個体値のみ最大", &SumPage::mnKOnlyClick, QKeySequence(Qt::CTRL | Qt::Key_B));

    mnHelp = bar->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    mnHelp->setObjectName("mnHelp");
    Help1 = mnHelp->addAction(QStringLiteral("目次(&C)"), this, &TMain::Help1Click);
    Help1->setObjectName("Help1");
    Help2 = mnHelp->addAction(QStringLiteral("ｷｰﾜｰﾄﾞ検索(&I)"), this, &TMain::Help2Click);
    Help2->setObjectName("Help2");
    mnHelp->addSeparator()->setObjectName("N3");
    mnVersion = mnHelp->addAction(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)..."), this, &TMain::mnVersionClick);
    mnVersion->setObjectName("mnVersion");

    // F1 over an open menu opens the menu's help topic.
    for (QMenu* menu : bar->findChildren<QMenu*>())
        menu->installEventFilter(this);
}

bool TMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && qobject_cast<QMenu*>(watched) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        if (auto* menu = qobject_cast<QMenu*>(watched); menu->activeAction()) {
            help::ShowContext(this, HelpContextMenu);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMain::keyPressEvent(QKeyEvent* event) { QMainWindow::keyPressEvent(event); }

int TMain::helpContextFor(QWidget* widget) const {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        const int context = w->property(HelpContextProperty).toInt();
        if (context != 0)
            return context;
    }
    return HelpContextWindow;
}

int TMain::selectedSpeciesRow() const {
    const int row = LstKNList->currentRow();
    if (row < 0 || row >= table_.SpeciesCount() || !LstKNList->item(row)->isSelected())
        return -1;
    return row;
}

const korvale::SpeciesRecord* TMain::selectedSpecies() const {
    const int row = selectedSpeciesRow();
    return row < 0 ? nullptr : &table_.records[static_cast<std::size_t>(row)];
}

int TMain::sortIndex() const { return currentSortIndex_; }

QGroupBox* TMain::graphGroup() const { return GBGraph; }

void TMain::RepaintGraph() { GBGraph->RepaintGraph(); }
void TMain::CalcParameters() { sumPage_->CalcParameters(); }
void TMain::UpdateKisoCounts() { kisoPage_->UpdateKisoCounts(); }
void TMain::ApplyKotaiResult(QAbstractItemView* list) { sumPage_->ApplyKotaiResult(list); }

void TMain::PCParamarterChange(int index) {
    // A disabled value menu takes its shortcuts with it.
    const bool onSumPage = index == 0;
    mnData->menuAction()->setEnabled(onSumPage);
    for (QAction* action : mnData->findChildren<QAction*>())
        action->setEnabled(onSumPage);
    mnSave->setEnabled(onSumPage);
}

void TMain::mnSaveClick() { sumPage_->BitBtn1Click(); }

void TMain::mnExitClick() { QApplication::quit(); }

void TMain::Help1Click() { help::ShowContents(this); }

void TMain::Help2Click() { help::ShowKeywordSearch(this, QString()); }

void TMain::mnVersionClick() {
    auto* box = new TFrmVersion(nullptr);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->exec();
}
