#include "ui/catalogue/species_list_panel.h"

#include "core/catalogue/sort_names.h"
#include "ui/catalogue/species_catalogue.h"
#include "ui/compact_style.h"
#include "ui/control_rows.h"
#include "ui/fonts.h"
#include "ui/help_context.h"
#include "ui/page_controls.h"
#include "ui/sjis_text.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QRadioButton>

namespace {

// The species list packs its rows 12 pixels apart, whatever the face's own
// line height, so that its 208 pixels show as many species as they can.
constexpr int SpeciesRowHeight = 12;

// Once a species is selected, some species stays selected until a re-sort:
// every page works on it, so no gesture may leave the pages showing one
// species while the list shows none.
// A sort order is chosen by a click anywhere on its row, as on the classic
// radio group, not only on its circle and caption.
class SortOrderButton : public QRadioButton {
  public:
    using QRadioButton::QRadioButton;

  protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class SpeciesListWidget : public QListWidget {
  public:
    using QListWidget::QListWidget;

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        // Ctrl+click and Ctrl+Space would deselect the row; a press below the
        // last row would clear the selection.
        const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
        if (!index.isValid() || (command & QItemSelectionModel::Deselect))
            return QItemSelectionModel::NoUpdate;
        return command;
    }

    void keyPressEvent(QKeyEvent* event) override {
        // Taking the focus makes the first row current without selecting it;
        // the first Down then selects that row instead of skipping it.
        if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier &&
            !selectionModel()->hasSelection() && count() > 0) {
            setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};
} // namespace

SpeciesListPanel::SpeciesListPanel(SpeciesCatalogue& catalogue, QWidget* client)
    : QObject(client), catalogue_(catalogue) {
    sortGroup_ = new QGroupBox(client);
    TakeRow(sortGroup_, "sortGroup");
    sortGroup_->setGeometry(0, 0, 107, 152);
    sortGroup_->setFont(GothicFont(13));
    SetHelpContext(sortGroup_, korvale::HelpContext::SortGroup);
    UseCompactStyle(sortGroup_);
    sortButtons_ = new QButtonGroup(sortGroup_);
    for (int i = 0; i < korvale::SortOrderCount; ++i) {
        auto* item = new SortOrderButton(QString::fromUtf8(korvale::SortNameTable[i]), sortGroup_);
        item->setObjectName(QStringLiteral("sortOrderButton%1").arg(i));
        item->setGeometry(8, 14 + i * 13, 95, 13);
        UseCompactStyle(item);
        sortButtons_->addButton(item, i);
    }
    sortButtons_->button(0)->setChecked(true);
    connect(sortButtons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // The group reports only a change of its selected item.
        const std::optional<korvale::SortOrder> order = korvale::SortOrderAt(id);
        if (checked && order && *order != catalogue_.sortOrder())
            catalogue_.sortBy(*order);
    });
    // Connected before anyone else listens, so the list is rebuilt before the
    // graph and the pages look at the new order.
    connect(&catalogue_, &SpeciesCatalogue::resorted, this, &SpeciesListPanel::rebuildSpeciesList);

    speciesList_ = new SpeciesListWidget(client);
    TakeRow(speciesList_, "speciesList");
    speciesList_->setGeometry(0, 154, 107, 208);
    speciesList_->setFont(GothicFont(12));
    speciesList_->setUniformItemSizes(true);
    SetRowHeight(speciesList_, SpeciesRowHeight);
    speciesList_->setSelectionMode(QAbstractItemView::SingleSelection);
    speciesList_->setAttribute(Qt::WA_InputMethodEnabled, false);
    SetHelpContext(speciesList_, korvale::HelpContext::SpeciesList);
    // Selecting by mouse or keyboard selects the species; rebuilding the list
    // does not, since a rebuild leaves no selected row. A mouse click moves
    // the current row before it selects it, so the choice waits for the
    // selection. Dragging across the list does it the other way round,
    // selecting the row under the mouse before making it current, so the
    // choice also follows the current row onto a row that is already selected.
    connect(speciesList_, &QListWidget::itemSelectionChanged, this, &SpeciesListPanel::selectionMoved);
    connect(speciesList_, &QListWidget::currentRowChanged, this, &SpeciesListPanel::selectionMoved);
    connect(&catalogue_, &SpeciesCatalogue::selectionRequested, this, [this](int row) {
        speciesList_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        speciesList_->scrollToItem(speciesList_->item(row));
    });
}

void SpeciesListPanel::selectionMoved() {
    const int row = speciesList_->currentRow();
    const bool selected = row >= 0 && speciesList_->item(row)->isSelected();
    catalogue_.select(selected ? row : -1);
}

void SpeciesListPanel::rebuildSpeciesList() {
    QStringList names;
    names.reserve(catalogue_.table().SpeciesCount());
    for (const korvale::SpeciesRecord& r : catalogue_.table().records)
        names << FromShiftJis(r.name());
    // Clearing also drops the selection, so no species is selected until the user picks one.
    speciesList_->clear();
    speciesList_->addItems(names);
}
