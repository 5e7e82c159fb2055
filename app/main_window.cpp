#include "app/main_window.h"

#include "core/pages/calc_page.h"
#include "core/pages/commands.h"
#include "core/pages/controls.h"
#include "core/pages/planner_page.h"
#include "core/roster/roster.h"

#include "app/about_box.h"
#include "core/calc/value_preset.h"
#include "ui/accessible_names.h"
#include "ui/calc/parameter_calc_page.h"
#include "ui/catalogue/base_stat_graph.h"
#include "ui/catalogue/species_catalogue.h"
#include "ui/catalogue/species_list_panel.h"
#include "ui/catalogue/species_loader.h"
#include "ui/command_actions.h"
#include "ui/compact_style.h"
#include "ui/control_rows.h"
#include "ui/fonts.h"
#include "ui/help/help_desk.h"
#include "ui/help_context.h"
#include "ui/input/field_check.h"
#include "ui/input/key_chords.h"
#include "ui/planner/planner_page.h"
#include "ui/roster/kept_creatures.h"
#include "ui/roster/roster_window.h"
#include "ui/search/candidates_window.h"
#include "ui/search/parameter_check_page.h"
#include "ui/search/program_check_page.h"
#include "ui/search/result_list_actions.h"
#include "ui/sjis_text.h"
#include "ui/window_activation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <functional>
#include <map>
#include <string_view>

namespace {
// The regions in buildRegions are placed in absolute pixels inside this area. The graph and pages
// end at x = 112 + 377 = 489, two short of the width, and the pages at y = 136 + 225 = 361, three
// short of the height. Change these together with the geometries there.
constexpr int ClientWidth = 491;
constexpr int ClientHeight = 364;

} // namespace

MainWindow::MainWindow(const QString& storePath, QWidget* parent)
    : QMainWindow(parent), catalogue_(new SpeciesCatalogue(this)), fieldChecker_(new FieldChecker(this)),
      helpDesk_(new HelpDesk(QStringLiteral("korvale.hlp"), this)),
      kept_(new KeptCreatures(*catalogue_, this)), storePath_(storePath) {
    TakeRow(this, "mainWindow");
    // Fixed single border, system menu and minimise only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    SetHelpContext(this, korvale::HelpContext::Window);

    auto* client = new QWidget(this);
    client->setObjectName("client");
    client->setFixedSize(ClientWidth, ClientHeight);
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    buildRegions(client);
    buildMenu();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    NameControlsForAssistiveTechnology(this);
    new KeyChords(this);

    // The player's creatures: a window of their own, opened by a key.
    auto* roster = new QShortcut(QKeySequence(QString::fromLatin1(korvale::RosterShortcut)), this);
    roster->setObjectName("rosterShortcut");
    connect(roster, &QShortcut::activated, this, &MainWindow::showRoster);
    connect(kept_, &KeptCreatures::openCreatureChanged, this, &MainWindow::showOpenCreaturesSpecies);

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        helpDesk_->showContext(HelpContextFor(QApplication::focusWidget(), korvale::HelpContext::Window));
    });

    loaded_ = LoadSpeciesTable(*catalogue_);
    if (loaded_)
        speciesPanel_->rebuildSpeciesList();
}

// The parts created with this window or its client as parent are deleted by Qt's parent-child
// ownership, so nothing is freed by hand.
MainWindow::~MainWindow() = default;

QListWidget* MainWindow::speciesList() const {
    return speciesPanel_->speciesList();
}

QButtonGroup* MainWindow::sortButtons() const {
    return speciesPanel_->sortButtons();
}

void MainWindow::buildRegions(QWidget* client) {
    speciesPanel_ = new SpeciesListPanel(*catalogue_, client);

    graph_ = new BaseStatGraph(*catalogue_, client);
    graph_->setGeometry(112, 0, 377, 134);
    graph_->setFont(GothicFont(12));
    UseCompactStyle(graph_);
    SetHelpContext(graph_, korvale::HelpContext::SpeciesList);

    pageTabs_ = new QTabWidget(client);
    pageTabs_->setObjectName("pageTabs");
    pageTabs_->setGeometry(112, 136, 377, 225);
    pageTabs_->setFont(PGothicFont(12));
    pageTabs_->setUsesScrollButtons(false);
    // The four page captions must all be readable side by side in the page
    // control's 377 pixels; tabs cannot wrap onto a second row here.
    UseCompactStyle(pageTabs_->tabBar());
    SetHelpContext(pageTabs_, korvale::HelpContext::SpeciesList);
    calcPage_ = new ParameterCalcPage(*catalogue_, *fieldChecker_, pageTabs_);
    checkPage_ = new ParameterCheckPage(*catalogue_, *fieldChecker_, pageTabs_);
    programCheckPage_ = new ProgramCheckPage(*catalogue_, *fieldChecker_, *kept_, pageTabs_);
    plannerPage_ = new PlannerPage(*catalogue_, *kept_, pageTabs_);
    programCheckPage_->setDefeatTotals(
        [this] { return korvale::SumDefeatRows(kept_->roster().defeats().rows(), catalogue_->table()); });
    struct PageInfo {
        QWidget* page;
        const char* name;
        korvale::Page shown;
    };
    const PageInfo pages[] = {
        {calcPage_, "calcPage", korvale::Page::Calc},
        {checkPage_, "checkPage", korvale::Page::ParameterCheck},
        {programCheckPage_, "programCheckPage", korvale::Page::ProgramCheck},
        {plannerPage_, "plannerPage", korvale::Page::Planner},
    };
    for (const PageInfo& p : pages) {
        p.page->setObjectName(p.name);
        SetHelpContext(p.page, korvale::PageHelpContext(p.shown));
        const QString hint = QString::fromUtf8(korvale::PageHint(p.shown));
        const int index = pageTabs_->addTab(p.page, QString::fromUtf8(korvale::PageCaption(p.shown)));
        pageTabs_->setTabToolTip(index, hint);
        p.page->setToolTip(hint);
    }
    pageTabs_->setCurrentIndex(0);
    connect(pageTabs_, &QTabWidget::currentChanged, this, &MainWindow::enableMenusForPage);

    connect(catalogue_, &SpeciesCatalogue::speciesSelected, this, &MainWindow::showSelectedSpecies);
    connect(catalogue_, &SpeciesCatalogue::resorted, this, &MainWindow::showResortedList);
    connect(fieldChecker_, &FieldChecker::recalculationWanted, calcPage_, &ParameterCalcPage::recalculate);
    connect(checkPage_, &ParameterCheckPage::kotaiWordChosen, calcPage_, &ParameterCalcPage::applyKotaiWord);
    connect(programCheckPage_, &ProgramCheckPage::kotaiWordChosen, calcPage_,
            &ParameterCalcPage::applyKotaiWord);
    connect(checkPage_, &ParameterCheckPage::candidatesWanted, this, &MainWindow::showCandidates);
    connect(programCheckPage_, &ProgramCheckPage::candidatesWanted, this, &MainWindow::showCandidates);
    connect(programCheckPage_, &ProgramCheckPage::rosterWanted, this, &MainWindow::showRoster);
    connect(checkPage_, &ParameterCheckPage::creatureWanted, this, [this](const std::string& row) {
        const korvale::SpeciesRecord* species = catalogue_->selectedSpecies();
        kept_->roster().newFromObservation(row, species ? species->name() : std::string_view());
        showRoster();
    });
}

namespace {

// The desktop's commands of a main menu, each an action named after its
// command (exportAction), tied to what it does by `handlers`.
QMenu* AddMenu(QMenuBar* bar, korvale::Menu which,
               const std::map<std::string_view, std::function<void()>>& handlers) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(korvale::MenuCaption(which)));
    menu->setObjectName(korvale::MenuName(which));
    for (const korvale::Command& command : korvale::MenuCommands(which)) {
        if (!(command.faces & korvale::OnDesktop))
            continue;
        if (command.separatorBefore && !menu->isEmpty())
            menu->addSeparator();
        QAction* action =
            CommandAction(command, QString::fromLatin1(command.name) + QStringLiteral("Action"), menu);
        QObject::connect(action, &QAction::triggered, menu, handlers.at(command.name));
        menu->addAction(action);
    }
    return menu;
}

} // namespace

void MainWindow::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("mainMenu");

    fileMenu_ = AddMenu(bar, korvale::Menu::File,
                        {{"export", [this] { calcPage_->exportStatTable(); }}, {"exit", [this] { quit(); }}});
    exportAction_ = fileMenu_->findChild<QAction*>("exportAction");
    exitAction_ = fileMenu_->findChild<QAction*>("exitAction");

    valueMenu_ = bar->addMenu(QString::fromUtf8(korvale::MenuCaption(korvale::Menu::Value)));
    valueMenu_->setObjectName(korvale::MenuName(korvale::Menu::Value));
    valueMenu_->menuAction()->setObjectName("valueMenuAction");
    // The presets in the order, places and words the core gives them.
    std::map<std::string, QMenu*> submenus;
    for (const korvale::PresetCommand& command : korvale::ValueMenuCommands()) {
        QMenu* menu = valueMenu_;
        if (command.submenu) {
            QMenu*& sub = submenus[command.submenu];
            if (!sub) {
                sub = valueMenu_->addMenu(QString::fromUtf8(command.submenu));
                // Named after its presets' stem: kotaiHighestAction's is kotaiPresetMenu.
                const std::string_view name = command.name;
                const auto stem = name.substr(0, name.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
                sub->setObjectName(QString::fromLatin1(stem.data(), static_cast<qsizetype>(stem.size())) +
                                   QStringLiteral("PresetMenu"));
            }
            menu = sub;
        }
        const korvale::ValuePreset preset = command.preset;
        QAction* action = menu->addAction(QString::fromUtf8(command.caption), calcPage_,
                                          [page = calcPage_, preset] { page->applyPreset(preset); });
        action->setObjectName(command.name);
        action->setShortcut(QKeySequence(QString::fromLatin1(command.shortcut)));
    }

    helpMenu_ = AddMenu(bar, korvale::Menu::Help,
                        {{"helpContents", [this] { showHelpContents(); }},
                         {"helpSearch", [this] { showHelpSearch(); }},
                         {"about", [this] { showAboutBox(); }}});
    helpContentsAction_ = helpMenu_->findChild<QAction*>("helpContentsAction");
    helpSearchAction_ = helpMenu_->findChild<QAction*>("helpSearchAction");
    aboutAction_ = helpMenu_->findChild<QAction*>("aboutAction");

    // F1 over an open menu opens the menu's help topic.
    for (QMenu* menu : bar->findChildren<QMenu*>())
        menu->installEventFilter(this);
}

bool MainWindow::event(QEvent* event) {
    // What the first paint does not show waits until it is done.
    if (event->type() == QEvent::Paint && !hiddenPagesQueued_) {
        // Set before queueing, so later paints do not queue the work again.
        hiddenPagesQueued_ = true;
        // A queued call runs once control is back in the event loop; a direct one would build the
        // pages inside the paint event and delay it.
        QMetaObject::invokeMethod(this, &MainWindow::buildHiddenPages, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

void MainWindow::buildHiddenPages() {
    // In the order of the tabs: their controls join the focus chain in that order.
    checkPage_->ensureBuilt();
    programCheckPage_->ensureBuilt();
    plannerPage_->ensureBuilt();
    // The creatures kept, after the first paint: the creature that was open
    // comes back with its species selected.
    if (!storePath_.isEmpty() && loaded_)
        kept_->openStore(storePath_);
}

// The calculation page is not asked, as it is not among those buildHiddenPages completes.
bool MainWindow::pageControlsBuilt() const {
    return checkPage_->built() && programCheckPage_->built() && plannerPage_->built();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && qobject_cast<QMenu*>(watched) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        if (auto* menu = qobject_cast<QMenu*>(watched); menu->activeAction()) {
            helpDesk_->showContext(korvale::HelpContext::Menu);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showCandidates(ResultListActions* source) {
    if (!candidatesWindow_)
        candidatesWindow_ = new CandidatesWindow(*helpDesk_, this, *catalogue_, *kept_);
    // One window serves both check pages: each request points it at the list that asked, whether
    // it was just made or already open.
    candidatesWindow_->follow(source);
}

void MainWindow::showRoster() {
    if (!rosterWindow_)
        rosterWindow_ = new RosterWindow(*helpDesk_, this, *kept_, *catalogue_);
    rosterWindow_->showBeside();
}

void MainWindow::showOpenCreaturesSpecies() {
    // Another creature opened: its species is the one its rows are of.
    const korvale::Creature* open = kept_->roster().openCreature();
    // With no creature open, or one without a species, the current selection stays as it is.
    if (open && !open->species.empty())
        catalogue_->showSpecies(open->species);
}

void MainWindow::showSelectedSpecies() {
    const korvale::SpeciesRecord* species = catalogue_->selectedSpecies();
    if (!species)
        return;
    // A group box caption underlines the letter after '&'; the name is shown as written.
    const QString name = FromShiftJis(species->name()).replace(QLatin1Char('&'), QStringLiteral("&&"));
    graph_->setTitle(QString::fromStdString(korvale::GraphCaption(name.toStdString())));
    graph_->repaintBars();
    calcPage_->recalculate();
    plannerPage_->updateDefeatCounts();
}

void MainWindow::showResortedList() {
    // The species list panel has rebuilt the list already: no species is selected.
    graph_->repaintBars();
    graph_->setTitle(QString::fromStdString(korvale::GraphCaption({})));
    calcPage_->recalculate();
}

void MainWindow::enableMenusForPage(int index) {
    // The page is stored first, because the commands read next come from the catalogue's state.
    catalogue_->setPage(static_cast<korvale::Page>(index));
    const korvale::PageCommands commands = catalogue_->state().commands();
    // A disabled value menu takes its shortcuts with it.
    valueMenu_->menuAction()->setEnabled(commands.valueMenu);
    // findChildren also descends into the submenus, so the presets there are switched along with
    // the direct entries. A disabled QAction does not respond to its shortcut.
    for (QAction* action : valueMenu_->findChildren<QAction*>())
        action->setEnabled(commands.valueMenu);
    exportAction_->setEnabled(commands.exportStatTable);
}

void MainWindow::quit() {
    QApplication::quit();
}

void MainWindow::showHelpContents() {
    helpDesk_->showContents();
}

void MainWindow::showHelpSearch() {
    helpDesk_->showKeywordSearch(QString());
}

void MainWindow::showAboutBox() {
    auto* box = new AboutBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // exec blocks until the box is closed, and the delete-on-close attribute then destroys it, so
    // box must not be used after this line.
    box->exec();
    ReactivateWindow(this);
}
