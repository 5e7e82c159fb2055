#pragma once
// The player's creatures in the window: the core's roster, the store that
// keeps each change (one SQLite file under $XDG_DATA_HOME/korvale/), and a
// watch on that file for another window's changes, read twice a second and
// whenever the program comes to the front. Without a store (tests, a folder
// that cannot be written) the creatures live as long as the window.

#include "core/roster/roster.h"
#include "core/store/creature_store.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>

class QWidget;
class RowListModel;
class SpeciesCatalogue;

class KeptCreatures : public QObject {
    Q_OBJECT
  public:
    // `messagesTo` owns the boxes that say what the roster or the store tells.
    KeptCreatures(const SpeciesCatalogue& catalogue, QWidget* messagesTo);
    ~KeptCreatures() override;

    korvale::Roster& roster() { return roster_; }
    const korvale::Roster& roster() const { return roster_; }
    RowListModel* observations() const { return observations_; }
    RowListModel* defeats() const { return defeats_; }

    // Opens the store at `path` and shows what it keeps: the creature that
    // was open, its species selected. Tells once what opening did when it
    // did more than open.
    void openStore(const QString& path);
    bool storeOpen() const { return store_ != nullptr; }

    // The store's file: $XDG_DATA_HOME/korvale/korvale.db.
    static QString DefaultStorePath();

  signals:
    // The creatures changed (not only the open one's rows).
    void rosterChanged();
    // The open creature is another one (or none): its species is to be selected.
    void openCreatureChanged();

  public slots:
    // Reads the store again when another window changed it.
    void readChangesElsewhere();

  private:
    std::string keep(const korvale::RosterChange& change);
    void tell(const std::string& message);

    const SpeciesCatalogue& catalogue_;
    QPointer<QWidget> messagesTo_;
    korvale::Roster roster_;
    std::unique_ptr<korvale::CreatureStore> store_;
    RowListModel* observations_;
    RowListModel* defeats_;
    QTimer watch_;
    std::string lastOpen_;
};
