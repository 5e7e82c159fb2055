#include "app/main_window.h"
#include "core/text/sjis_codec.h"
#include "ui_support.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <array>

namespace {

// Top-to-bottom order of the rows; the expected arrays below are indexed the same way. Each entry
// is also the stem of the row's object names: "hp" leads to hpBar, hpBarValue and hpBarCaption.
const std::array<const char*, 7> GraphRows = {"hp",    "attack", "defense", "specialAttack", "specialDefense",
                                              "speed", "total"};
const QColor White(255, 255, 255);
const QColor Fuchsia(255, 0, 255);

// findChild returns null when no child has the name, so pass only entries of GraphRows.
QWidget* Bar(MainWindow& main, const char* row) {
    return main.findChild<QWidget*>(QLatin1String(row) + QStringLiteral("Bar"));
}
QLabel* NumberLabel(MainWindow& main, const char* row) {
    return main.findChild<QLabel*>(QLatin1String(row) + QStringLiteral("BarValue"));
}

// The bar of one paint box as its handler draws it: `length` fuchsia columns
// (cut at the box's edge), white up to column 254, column 255 left to the
// background. Returns an empty string when it matches, else what differs.
QString BarMismatch(MainWindow& main, const char* row, int length) {
    QWidget* box = Bar(main, row);
    // grab() paints the widget on the spot, so the check does not wait for a pending repaint.
    const QImage image = box->grab().toImage();
    // The image is measured in device pixels, so this also requires a scale factor of 1; at 2 it
    // would be 512x24.
    if (image.size() != QSize(256, 12))
        return QStringLiteral("size %1x%2").arg(image.width()).arg(image.height());
    const int filled = std::min(length, 256);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 256; ++x) {
            const QColor c = image.pixelColor(x, y);
            // Three ranges in one condition. For length 50, columns 0 to 49 must be fuchsia, 50 to
            // 254 white, and 255 neither colour. For length 260, filled is 256, so column 255 must
            // be fuchsia as well.
            if (x < filled ? c != Fuchsia : x < 255 ? c != White : c == White || c == Fuchsia)
                return QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(c.name());
        }
    }
    return {};
}

void ClickSortOrder(MainWindow& main, int order) {
    auto* button = main.findChild<QRadioButton*>(QStringLiteral("sortOrderButton%1").arg(order));
    // On failure this leaves only the helper; the calling test goes on with the failure recorded.
    QVERIFY(button);
    // Clicks near the left edge, where the indicator sits, because the middle of a button wider
    // than its label may not react.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Reads the number from the first three characters of each row, so "005" gives 5; text that is no
// number gives 0.
QList<int> RowNumbers(MainWindow& main) {
    QList<int> numbers;
    QListWidget* list = main.speciesList();
    for (int i = 0; i < list->count(); ++i)
        numbers << list->item(i)->text().left(3).toInt();
    return numbers;
}

// Records what the pages show at the moment each graph row is drawn.
class PaintWatcher : public QObject {
  public:
    struct Seen {
        QString row;
        QString number;
        QString calculator;
        QString planner;
    };
    PaintWatcher(MainWindow& main, QLabel* calculator = nullptr, QLabel* planner = nullptr)
        : main_(main), calculator_(calculator), planner_(planner) {
        // One filter object serves all seven boxes, so the entries in seen keep the order in which
        // the boxes are painted across rows.
        for (const char* row : GraphRows)
            Bar(main, row)->installEventFilter(this);
    }
    std::vector<Seen> seen;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // Drops the "Bar" suffix, turning "hpBar" back into the row name "hp".
            const QString row = watched->objectName().chopped(3);
            // The page labels are read before the box is drawn; the number stays empty until
            // drawing is done. Without page labels the last two fields are empty strings.
            seen.push_back({row, QString(), calculator_ ? calculator_->text() : QString(),
                            planner_ ? planner_->text() : QString()});
            // The handler writes the number; read it once the box is drawn.
            watched->removeEventFilter(this);
            watched->event(event); // QObject::event is public; this draws the box
            watched->installEventFilter(this);
            seen.back().number = NumberLabel(main_, row.toLatin1().constData())->text();
            // The box has been drawn above, so the event stops here; passing it on would draw the
            // box a second time.
            return true;
        }
        return false;
    }

  private:
    MainWindow& main_;
    QLabel* calculator_;
    QLabel* planner_;
};

// A main window over its own data file, built in a folder of its own.
class OwnDataWindow {
  public:
    explicit OwnDataWindow(const QByteArray& data) : previous_(QDir::currentPath()) {
        QFile file(folder_.filePath("korvale.dat"));
        if (file.open(QIODevice::WriteOnly))
            file.write(data);
        // Closing flushes the data to disk before the window gets to read it.
        file.close();
        // The current directory belongs to the whole process, which is why the old one is kept and
        // put back.
        QDir::setCurrent(folder_.path());
        main = MakeMainWindow();
    }
    ~OwnDataWindow() {
        // The window goes first, while its folder still exists. Left to member order it would go
        // last, since members are destroyed in reverse order of declaration. The directory is then
        // restored before folder_ deletes the folder, as some systems refuse to remove the current
        // directory.
        main.reset();
        QDir::setCurrent(previous_);
    }
    std::unique_ptr<MainWindow> main;

  private:
    QTemporaryDir folder_;
    QString previous_;
};

// The graph's caption for a species of that display name, none for the empty one.
QString Caption(std::string_view species) {
    return QString::fromStdString(korvale::GraphCaption(species));
}

} // namespace

class SpeciesListTest : public QObject {
    Q_OBJECT
  private slots:
    void graphRowsSitInTheGroup() {
        auto main = MakeMainWindow();
        for (int i = 0; i < 7; ++i) {
            const QString row = QLatin1String(GraphRows[i]);
            const int y = 16 + 16 * i;
            auto* name = main->findChild<QLabel*>(row + "BarCaption");
            QVERIFY2(name, qPrintable(row));
            QCOMPARE(name->parentWidget(), main->graph());
            QCOMPARE(name->text(), RowText((row + "BarCaption").toLatin1().constData()));
            QCOMPARE(name->geometry(), QRect(8, y, 66, 12));
            QCOMPARE(name->font().pixelSize(), 12);
            QVERIFY(name->font().bold());
            QCOMPARE(name->palette().color(QPalette::WindowText), QColor(Qt::blue));
            QLabel* number = NumberLabel(*main, GraphRows[i]);
            QCOMPARE(number->geometry(), QRect(75, y, 28, 13));
            QCOMPARE(number->font().pixelSize(), 13);
            QCOMPARE(Bar(*main, GraphRows[i])->geometry(), QRect(113, y, 256, 12));
        }
    }

    void startsWithEmptyGraph() {
        auto main = MakeMainWindow();
        QCOMPARE(main->graph()->title(), Caption({}));
        for (const char* row : GraphRows) {
            QVERIFY2(BarMismatch(*main, row, 0).isEmpty(), qPrintable(BarMismatch(*main, row, 0)));
            QCOMPARE(NumberLabel(*main, row)->text(), QString());
        }
    }

    void selectingSpeciesShowsItsBars_data() {
        QTest::addColumn<int>("species");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<QStringList>("numbers");
        // Maxima of the fixture: HP 255, AT 60, DF 70, SA 110, SD 100, AG 80, SUM 455.
        QTest::newRow("001, bars past the edge")
            << 0 << Caption("001 テスト") << QList<int>{50, 260, 259, 209, 256, 258, 252}
            << QStringList{"  50", "  60", "  70", "  90", " 100", "  80", " 450"};
        QTest::newRow("002") << 1 << Caption("002 サンプル") << QList<int>{120, 195, 240, 255, 217, 96, 255}
                             << QStringList{" 120", "  45", "  65", " 110", "  85", "  30", " 455"};
    }
    void selectingSpeciesShowsItsBars() {
        QFETCH(int, species);
        QFETCH(QString, caption);
        QFETCH(QList<int>, lengths);
        QFETCH(QStringList, numbers);
        auto main = MakeMainWindow();
        SelectSpecies(*main, species);
        QCOMPARE(main->catalogue().selectedRow(), species);
        QCOMPARE(main->graph()->title(), caption);
        for (int i = 0; i < 7; ++i) {
            const QString mismatch = BarMismatch(*main, GraphRows[i], lengths[i]);
            QVERIFY2(mismatch.isEmpty(), qPrintable(QString::fromLatin1(GraphRows[i]) + ": " + mismatch));
            QCOMPARE(NumberLabel(*main, GraphRows[i])->text(), numbers[i]);
        }
    }

    void reSortEmptiesSelectionAndGraph() {
        auto main = MakeMainWindow();
        SelectSpecies(*main, 1);
        QCOMPARE(NumberLabel(*main, "hp")->text(), QStringLiteral(" 120"));

        ClickSortOrder(*main, 3);
        QCOMPARE(static_cast<int>(main->catalogue().sortOrder()), 3);
        QCOMPARE(RowNumbers(*main), (QList<int>{5, 2, 1, 3, 4}));
        QCOMPARE(main->catalogue().selectedRow(), -1);
        QVERIFY(main->speciesList()->selectedItems().isEmpty());
        QCOMPARE(main->graph()->title(), Caption({}));
        for (const char* row : GraphRows) {
            QVERIFY2(BarMismatch(*main, row, 0).isEmpty(), row);
            QCOMPARE(NumberLabel(*main, row)->text(), QString());
        }

        // Choosing the order already chosen changes nothing.
        SelectSpecies(*main, 0);
        QCOMPARE(main->graph()->title(), Caption("005 オオキナ"));
        ClickSortOrder(*main, 3);
        QCOMPARE(main->catalogue().selectedRow(), 0);
        QCOMPARE(main->graph()->title(), Caption("005 オオキナ"));
        QCOMPARE(NumberLabel(*main, "hp")->text(), QStringLiteral(" 255"));
    }

    void clickingThroughOrdersReordersRows() {
        auto main = MakeMainWindow();
        const korvale::SpeciesTable& table = main->catalogue().table();
        const korvale::SpeciesRecord maxima = table.MaximaRecord;
        const QList<int> expected[] = {
            {1, 2, 3, 4, 5}, // 旧図鑑, reached last from 合計
            {3, 5, 2, 4, 1}, // 新図鑑
            {5, 2, 4, 1, 3}, // 名前: オ サ チ テ ヒ by their Shift-JIS bytes
            {5, 2, 1, 3, 4}, // ＨＰ
            {1, 2, 3, 4, 5}, // こうげき: 45 twice, OldNo 2 before 3
            {1, 2, 3, 4, 5}, // ぼうぎょ
            {2, 3, 1, 4, 5}, // とくこう: SA
            {1, 2, 3, 4, 5}, // とくぼう: SD
            {1, 3, 2, 4, 5}, // すばやさ: AG
            {2, 1, 3, 5, 4}, // 合計
        };
        for (int order : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
            ClickSortOrder(*main, order);
            QCOMPARE(static_cast<int>(main->catalogue().sortOrder()), order);
            QCOMPARE(RowNumbers(*main), expected[order]);
            // Row i shows record i.
            QCOMPARE(main->speciesList()->count(), table.SpeciesCount());
            for (int i = 0; i < table.SpeciesCount(); ++i)
                QCOMPARE(main->speciesList()->item(i)->text().toStdString(),
                         korvale::Utf8FromCp932(table.records[static_cast<std::size_t>(i)].name()));
            QCOMPARE(table.MaximaRecord.HP, maxima.HP);
            QCOMPARE(table.MaximaRecord.SUM, maxima.SUM);
        }
        // After a sort the chosen row is the record at that row.
        SelectSpecies(*main, 2);
        QCOMPARE(main->catalogue().selectedSpecies()->OldNo, 3);
        QCOMPARE(NumberLabel(*main, "hp")->text(), QStringLiteral("  34"));
        // The keyboard selects as well.
        QTest::keyClick(main->speciesList(), Qt::Key_Down);
        QCOMPARE(main->catalogue().selectedRow(), 3);
        QCOMPARE(main->graph()->title(), Caption("004 チイサナ"));
        QCOMPARE(NumberLabel(*main, "hp")->text(), QStringLiteral("  20"));
    }

    void sortingNoSpeciesResetsTheGraph() {
        OwnDataWindow window("");
        MainWindow& main = *window.main;
        QVERIFY(main.loaded());
        ClickSortOrder(main, 9);
        QCOMPARE(main.speciesList()->count(), 0);
        QCOMPARE(main.catalogue().selectedRow(), -1);
        QCOMPARE(main.graph()->title(), Caption({}));
        QCOMPARE(NumberLabel(main, "total")->text(), QString());
    }

    // A name is shown as written, an ampersand included.
    void captionShowsAnAmpersandAsWritten() {
        OwnDataWindow window("1 1 10 10 10 10 10 10 60 A&B\n");
        SelectSpecies(*window.main, 0);
        QAccessibleInterface* graph = QAccessible::queryAccessibleInterface(window.main->graph());
        QCOMPARE(graph->text(QAccessible::Name), Caption("001 A&B"));
    }

    // A column whose maximum is below 3 has no scale: its row gets no bar, but its number.
    void columnWithoutScaleDrawsNoBar() {
        // Fields are two numbers, six values, the total and the name. The six values of A add up
        // to 9, yet 12 is expected, so the total shown is the one from the file. A maximum of 2
        // gives 200 / 255 = 0, which cannot be divided by; 3 would give 1.
        OwnDataWindow window("1 1 2 1 0 2 2 2 12 A\n2 2 1 1 0 1 1 1 6 B\n");
        MainWindow& main = *window.main;
        SelectSpecies(main, 0);
        const int lengths[] = {0, 0, 0, 0, 0, 0, 300}; // 1200 / 255 = 4, so 12 gives 300
        const char* numbers[] = {"   2", "   1", "   0", "   2", "   2", "   2", "  12"};
        for (int i = 0; i < 7; ++i) {
            QVERIFY2(BarMismatch(main, GraphRows[i], lengths[i]).isEmpty(), GraphRows[i]);
            QCOMPARE(NumberLabel(main, GraphRows[i])->text(), QString::fromLatin1(numbers[i]));
        }
    }

    void repaintGraphDrawsRowsInOrderAtOnce() {
        auto main = MakeMainWindow();
        PaintWatcher watcher(*main);
        SelectSpecies(*main, 4);
        // Every row is drawn during the selection itself, its number written as it is drawn.
        QStringList drawn;
        for (const auto& s : watcher.seen) {
            drawn << s.row;
            QVERIFY2(!s.number.isEmpty(), qPrintable(s.row));
        }
        // Only presence is checked here, because a selection may paint some boxes more than once;
        // the exact order is checked below.
        for (const char* row : GraphRows)
            QVERIFY2(drawn.contains(QLatin1String(row)), row);
        QCOMPARE(NumberLabel(*main, "hp")->text(), QStringLiteral(" 255"));

        // Delivers paints still pending from the selection, so that they cannot mix with those of
        // repaintBars().
        QCoreApplication::processEvents();
        watcher.seen.clear();
        // The entries are read with no event loop run in between, so this passes only if the call
        // paints all seven boxes before it returns, once each and from top to bottom.
        main->graph()->repaintBars();
        drawn.clear();
        for (const auto& s : watcher.seen)
            drawn << s.row;
        QCOMPARE(drawn, (QStringList{"hp", "attack", "defense", "specialAttack", "specialDefense", "speed",
                                     "total"}));
    }

    // Needs the calculator and planner pages filled in: their labels follow the selection.
    void selectionUpdatesGraphThenCalculatorThenPlanner() {
        auto main = MakeMainWindow();
        auto* calculator = main->findChild<QLabel*>("hpParameterLabel");
        auto* planner = main->findChild<QLabel*>("hpDefeatCountLabel");
        QVERIFY(calculator);
        QVERIFY(planner);
        SelectSpecies(*main, 0);
        const QString calculatorBefore = calculator->text();
        const QString plannerBefore = planner->text();
        QCOMPARE(plannerBefore, QStringLiteral("1261")); // 63002 / 50, rounded up

        // Created after the first selection and after both texts were saved, so it records only
        // paints that follow.
        PaintWatcher watcher(*main, calculator, planner);
        SelectSpecies(*main, 4);
        QVERIFY(watcher.seen.size() >= 7); // the caption change may get the group drawn along
        // While the graph draws, neither page has moved on yet.
        for (const auto& s : watcher.seen) {
            QCOMPARE(s.calculator, calculatorBefore);
            QCOMPARE(s.planner, plannerBefore);
        }
        // Both labels must change in the end; otherwise finding the old texts during drawing would
        // prove nothing about the order.
        QVERIFY(calculator->text() != calculatorBefore);
        QCOMPARE(planner->text(), QStringLiteral("248")); // 63002 / 255, rounded up
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(SpeciesListTest)
#include "species_list_test.moc"
