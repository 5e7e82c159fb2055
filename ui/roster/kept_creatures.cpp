/*
 * Joins the roster in memory to the store on disk. A change made in the roster reaches the store
 * through keep(), is announced through the signals, and any trouble is told in a warning box. The
 * other way, a timer and the program's activation ask the store whether its file changed
 * elsewhere, and if so the records are loaded into the roster again. The callbacks are set in the
 * constructor, before openStore() loads anything, and they do without a store until then.
 */
#include "ui/roster/kept_creatures.h"

#include "core/pages/planner_page.h"
#include "core/planner/kiso_sum.h"
#include "ui/catalogue/species_catalogue.h"
#include "ui/error_box.h"
#include "ui/roster/row_list_model.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <QUuid>

namespace {

// Milliseconds since the epoch, independent of the time zone; serves as the roster's clock.
std::int64_t Now() {
    return QDateTime::currentMSecsSinceEpoch();
}

std::string NewId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

// How often another window's changes are looked for: a cheap question to the file.
constexpr int WatchInterval = 500;

} // namespace

KeptCreatures::KeptCreatures(const SpeciesCatalogue& catalogue, QWidget* messagesTo)
    : QObject(messagesTo), catalogue_(catalogue), messagesTo_(messagesTo), roster_(Now, NewId),
      observations_(new RowListModel(roster_.observations(), false, this)),
      defeats_(new RowListModel(roster_.defeats(), true, this)) {
    roster_.setSpeciesTable(&catalogue_.table());
    defeats_->setRowHint([this](const std::string& row) {
        return korvale::KisoRowKnown(row, catalogue_.table()) ? std::string()
                                                               : std::string(korvale::UnknownDefeatRowHint);
    });
    // Hands each change to keep(), whose returned text is empty on success and the store's error
    // otherwise.
    roster_.setKeep([this](const korvale::RosterChange& change) { return keep(change); });
    roster_.setTell([this](const std::string& message) { tell(message); });
    roster_.setChanged([this] {
        emit rosterChanged();
        // The id is remembered before the signal goes out, so a receiver that changes the roster
        // again does not set off a second signal for the same creature. rosterChanged comes first,
        // so lists are already fresh when the open creature is announced.
        if (roster_.openId() != lastOpen_) {
            lastOpen_ = roster_.openId();
            emit openCreatureChanged();
        }
    });
    watch_.setInterval(WatchInterval);
    connect(&watch_, &QTimer::timeout, this, [this] {
        if (store_ && store_->changedElsewhere())
            readChangesElsewhere();
    });
    // Looks at once when the program comes to the front, without waiting for the timer. It also
    // serves a store that cannot be written, for which openStore() never starts the timer.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && store_ && store_->changedElsewhere())
            readChangesElsewhere();
    });
}

KeptCreatures::~KeptCreatures() = default;

QString KeptCreatures::DefaultStorePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/korvale/korvale.db");
}

// Joins the store's own message and the list of unreadable records into one text, with a blank
// line between when both exist, so a single box appears at most.
void KeptCreatures::openStore(const QString& path) {
    store_ = korvale::CreatureStore::Open(QDir::cleanPath(path).toStdString(), Now());
    const std::vector<std::string> unreadable =
        roster_.loadStored(store_->records(), store_->openCreature(), false);
    std::string message = store_->openingMessage();
    if (!unreadable.empty()) {
        message += (message.empty() ? "" : "\n\n") + std::string(korvale::UnreadableRecordsHeading);
        for (const std::string& line : unreadable)
            message += "\n" + line;
    }
    if (!message.empty())
        tell(message);
    if (store_->writable())
        watch_.start();
}

void KeptCreatures::readChangesElsewhere() {
    // The list of unreadable records is not used here, so they are told on opening and not at each
    // later reading.
    if (store_)
        roster_.loadStored(store_->records(), {}, true);
}

std::string KeptCreatures::keep(const korvale::RosterChange& change) {
    // Nothing is kept without a store, nor in one that refused to be written
    // (its opening said so): the creatures then live as long as the window.
    if (!store_ || !store_->writable())
        return {};
    std::vector<korvale::StoredRecord> records;
    for (const korvale::Creature& c : change.put)
        records.push_back({c.id, korvale::CreatureRecordText(c)});
    // No records counts as kept, one goes through put() and several through putAll(). After a
    // failure the && skips the remaining removals and the change of open creature, so the error
    // returned belongs to the step that failed.
    bool kept = records.empty() || (records.size() == 1 ? store_->put(records[0]) : store_->putAll(records));
    for (const std::string& id : change.removed)
        kept = kept && store_->remove(id);
    if (change.open)
        kept = kept && store_->setOpenCreature(*change.open);
    return kept ? std::string() : store_->error();
}

void KeptCreatures::tell(const std::string& message) {
    // messagesTo_ turns null when its widget is destroyed; the box then has no parent.
    ShowWarning(QString::fromStdString(message), messagesTo_ ? messagesTo_->window() : nullptr);
}
