#include "app/main_window.h"
#include "ui/data_files.h"
#include "ui/help/help_desk.h"
#include "ui/help/help_window.h"
#include "ui_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

const QString DataName = QStringLiteral("korvale.dat");
const QString FixtureData = QStringLiteral(KORVALE_FIXTURES "/korvale.dat");
const QString ShippedHelp = QStringLiteral(KORVALE_FIXTURES "/../../data/korvale.hlp");

// The places a test starts from: a current folder, a user data folder and two
// system data folders, all empty, with the environment pointing at them.
class Places {
  public:
    Places()
        : previous_(QDir::currentPath()), savedHome_(qgetenv("XDG_DATA_HOME")),
          savedDirs_(qgetenv("XDG_DATA_DIRS")) {
        for (const char* name : {"current", "home-data", "system-a", "system-b"})
            QDir(root_.path()).mkpath(name);
        qputenv("XDG_DATA_HOME", QFile::encodeName(path("home-data")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(path("system-a") + ':' + path("system-b")));
        QDir::setCurrent(path("current"));
    }
    ~Places() {
        QDir::setCurrent(previous_);
        qputenv("XDG_DATA_HOME", savedHome_);
        qputenv("XDG_DATA_DIRS", savedDirs_);
    }
    QString path(const QString& name) const { return root_.filePath(name); }
    // `file` (korvale.dat, korvale.hlp) as an installed copy under the data folder `folder`.
    QString installed(const QString& folder, const QString& file) const {
        return path(folder) + QStringLiteral("/korvale/") + file;
    }
    bool put(const QString& source, const QString& target) const {
        QDir().mkpath(QFileInfo(target).path());
        return QFile::copy(source, target);
    }

  private:
    QTemporaryDir root_;
    QString previous_;
    QByteArray savedHome_;
    QByteArray savedDirs_;
};

QString BesideProgram(const QString& file) {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/korvale/") +
                           file);
}

} // namespace

class DataFilesTest : public QObject {
    Q_OBJECT
  private slots:
    // The first place that has the file wins: the current folder, the user's
    // data folder, each system data folder in order, then beside the program.
    void firstPlaceThatHasTheFileWins_data() {
        QTest::addColumn<QStringList>("holding");
        QTest::addColumn<QString>("found");
        QTest::newRow("current folder before all")
            << QStringList{"current", "home-data", "system-a"} << "current";
        QTest::newRow("user data before system") << QStringList{"home-data", "system-a"} << "home-data";
        QTest::newRow("system folders in order") << QStringList{"system-b", "system-a"} << "system-a";
        QTest::newRow("the last system folder") << QStringList{"system-b"} << "system-b";
    }
    void firstPlaceThatHasTheFileWins() {
        QFETCH(QStringList, holding);
        QFETCH(QString, found);
        Places places;
        for (const QString& folder : holding)
            QVERIFY(places.put(FixtureData, folder == "current" ? places.path("current/korvale.dat")
                                                                : places.installed(folder, DataName)));
        const DataFileLookup lookup = FindDataFile(DataName);
        QCOMPARE(lookup.path, found == "current" ? DataName : places.installed(found, DataName));
        QCOMPARE(QFileInfo(lookup.looked.last()).canonicalFilePath(),
                 QFileInfo(lookup.path).canonicalFilePath());
    }

    // Found nowhere: every place is named once, in the order looked in.
    void noPlaceHasTheFile() {
        Places places;
        qputenv("XDG_DATA_DIRS", QFile::encodeName(places.path("system-a") + ':' + places.path("system-a") +
                                                   "/" + ':' + places.path("system-b")));
        const DataFileLookup lookup = FindDataFile(DataName);
        QVERIFY(lookup.path.isEmpty());
        const QStringList expected{QDir(places.path("current")).canonicalPath() + "/korvale.dat",
                                   places.installed("home-data", DataName),
                                   places.installed("system-a", DataName),
                                   places.installed("system-b", DataName), BesideProgram(DataName)};
        QCOMPARE(lookup.looked, expected);
        QCOMPARE(PlacesLookedIn(lookup), QStringLiteral("探した場所:\n") + expected.join('\n'));
    }

    // A link named korvale.dat in the current folder that leads nowhere, or
    // round in a loop, is the user's own file, broken: it is reported, not
    // passed over for an installed copy.
    void brokenLinkOfTheUsersOwnIsReported_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("dangling") << "missing.dat";
        QTest::newRow("loop") << "korvale.dat";
    }
    void brokenLinkOfTheUsersOwnIsReported() {
        QFETCH(QString, target);
        Places places;
        QVERIFY(places.put(FixtureData, places.installed("system-a", DataName)));
        QVERIFY(QFile::link(target, places.path("current/korvale.dat")));
        QCOMPARE(FindDataFile(DataName).path, DataName);
        MessageBoxCatcher catcher;
        MainWindow main;
        QVERIFY(!main.loaded());
        QCOMPARE(catcher.seen().size(), std::size_t{1});
        QCOMPARE(catcher.seen()[0].text, QStringLiteral("KORVALE.DATの読みこみに失敗しました"));
        QCOMPARE(catcher.seen()[0].detail, QStringLiteral("ファイル: ") +
                                               QDir(places.path("current")).canonicalPath() + "/korvale.dat");
    }

    // A folder that cannot be searched says so in the list of places.
    void unreadableFolderSaysWhy() {
        if (::geteuid() == 0)
            QSKIP("the superuser reads every folder");
        Places places;
        const QString folder = places.path("system-a/korvale");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions()));
        const DataFileLookup lookup = FindDataFile(DataName);
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(lookup.looked.contains(places.installed("system-a", DataName) +
                                       QStringLiteral("（フォルダーを読めません）")));
        QVERIFY(lookup.looked.contains(places.installed("system-b", DataName)));
    }

    // Started in the root folder, the place is /korvale.dat.
    void rootFolderIsNamedOnce() {
        Places places;
        QDir::setCurrent(QStringLiteral("/"));
        const DataFileLookup lookup = FindDataFile(QStringLiteral("korvale-no-such-file.dat"));
        QCOMPARE(lookup.looked.first(), QStringLiteral("/korvale-no-such-file.dat"));
    }

    // Relative data folders are ignored, as the XDG rules say: they would
    // depend on the folder the program happens to be started in.
    void relativeDataFoldersAreIgnored() {
        Places places;
        // Relative to the current folder, each would hold the file.
        QVERIFY(places.put(FixtureData, places.path("current/rel-home/korvale/korvale.dat")));
        QVERIFY(places.put(FixtureData, places.path("current/rel-system/korvale/korvale.dat")));
        qputenv("XDG_DATA_HOME", "rel-home");
        qputenv("XDG_DATA_DIRS", QFile::encodeName("rel-system:" + places.path("system-b")));
        const DataFileLookup lookup = FindDataFile(DataName);
        QVERIFY(!lookup.path.contains(QStringLiteral("rel-")));
        for (const QString& place : lookup.looked)
            QVERIFY2(!place.contains(QStringLiteral("rel-")), qPrintable(place));
        QCOMPARE(lookup.looked.value(1),
                 QDir::homePath() + QStringLiteral("/.local/share/korvale/korvale.dat"));
        QCOMPARE(lookup.looked.value(2), places.installed("system-b", DataName));
    }

    // An unpacked or otherwise prefixed install: share/korvale beside bin/.
    void besideTheProgram() {
        const QString file = BesideProgram(DataName);
        const QString share = QDir::cleanPath(QFileInfo(file).path() + "/..");
        if (QFileInfo::exists(share))
            QSKIP("the build folder has a share/ of its own");
        Places places;
        QVERIFY(places.put(FixtureData, file));
        const DataFileLookup lookup = FindDataFile(DataName);
        QDir(share).removeRecursively();
        QCOMPARE(QDir::cleanPath(lookup.path), file);
    }

    // Started from a folder without data, the window lists the installed species.
    void windowLoadsTheInstalledData() {
        Places places;
        QVERIFY(places.put(FixtureData, places.installed("system-b", DataName)));
        MessageBoxCatcher catcher;
        MainWindow main;
        QVERIFY(catcher.seen().empty());
        QVERIFY(main.loaded());
        QVERIFY(main.speciesList()->count() > 0);
    }

    // The message stays as it always was; below it, where the file was looked
    // for, or which file was refused.
    void startErrorsNameThePlaces() {
        {
            Places places;
            MessageBoxCatcher catcher;
            MainWindow main;
            QVERIFY(!main.loaded());
            QCOMPARE(catcher.seen().size(), std::size_t{1});
            QCOMPARE(catcher.seen()[0].text, QStringLiteral("KORVALE.DATの読みこみに失敗しました"));
            QCOMPARE(catcher.seen()[0].detail, PlacesLookedIn(FindDataFile(DataName)));
        }
        Places places;
        const QString broken = places.installed("system-a", DataName);
        QDir().mkpath(QFileInfo(broken).path());
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1 2 3\n");
        file.close();
        MessageBoxCatcher catcher;
        MainWindow main;
        QVERIFY(!main.loaded());
        QCOMPARE(catcher.seen().size(), std::size_t{1});
        QVERIFY(catcher.seen()[0].text.startsWith(QStringLiteral("KORVALE.DATの1行目を読みこめません: ")));
        QCOMPARE(catcher.seen()[0].detail, QStringLiteral("ファイル: ") + broken);
    }

    // The help file is looked for on its own: data in the current folder,
    // help installed; and no help anywhere names the places.
    void helpIsFoundOnItsOwn() {
        Places places;
        QVERIFY(places.put(FixtureData, places.path("current/korvale.dat")));
        auto main = MakeMainWindow();
        {
            MessageBoxCatcher catcher;
            main->helpDesk()->showContents();
            QCOMPARE(catcher.seen().size(), std::size_t{1});
            QCOMPARE(catcher.seen()[0].text, QStringLiteral("ヘルプファイル korvale.hlp を開けませんでした"));
            QVERIFY(catcher.seen()[0].detail.contains(places.installed("system-b", "korvale.hlp")));
        }
        QVERIFY(places.put(ShippedHelp, places.installed("home-data", "korvale.hlp")));
        MessageBoxCatcher catcher;
        main->helpDesk()->showContents();
        QVERIFY(catcher.seen().empty());
        auto* window = main->findChild<HelpWindow*>("helpWindow");
        QVERIFY(window && window->isVisible());
    }
};

QTEST_MAIN(DataFilesTest)
#include "data_files_test.moc"
