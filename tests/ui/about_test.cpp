#include "app/about_box.h"
#include "app/main_window.h"
#include "ui_support.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>

namespace {

// Plain copies taken while the box is open, because the box may be destroyed once closed. Only the
// box itself is held by a guarded pointer, which turns null on destruction and so shows its
// release. With opened false the other members keep their defaults and say nothing.
struct SeenAbout {
    bool opened = false;
    QPointer<AboutBox> box;
    bool blocksMain = false;
    QWidget* parent = nullptr;
    QWindow* transientParent = nullptr;
    QString caption;
    QSize client;
    Qt::WindowFlags flags;
    QPoint centre;
};

// Triggers the menu item, inspects the box while its modal loop runs and closes it.
SeenAbout OpenAbout(MainWindow& main, const std::function<void(AboutBox&)>& inspect) {
    SeenAbout seen;
    // The timer has to run before the action is triggered, as its timeouts are delivered by the
    // box's own event loop.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<AboutBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopped before inspecting, so that events handled during the inspection can't start a
        // second one.
        poll.stop();
        seen.opened = true;
        seen.box = box;
        seen.blocksMain =
            box->windowModality() == Qt::ApplicationModal && QApplication::activeModalWidget() == box;
        seen.parent = box->parentWidget();
        // There is no window handle until the native window exists, hence the check.
        seen.transientParent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
        seen.caption = box->windowTitle();
        seen.client = box->size();
        seen.flags = box->windowFlags();
        seen.centre = box->geometry().center();
        inspect(*box);
        // Ends the modal loop, which lets the trigger call below return.
        box->close();
    });
    poll.start();
    // A missing action leaves opened false, which the caller reports.
    QAction* item = main.findChild<QAction*>("aboutAction");
    if (item)
        item->trigger(); // returns when the box is closed
    poll.stop();
    return seen;
}

} // namespace

class AboutTest : public QObject {
    Q_OBJECT
  private slots:
    void opensTheSameModalBoxEachTime() {
        auto main = MakeMainWindow();
        for (int round = 0; round < 2; ++round) {
            struct LabelSeen {
                QString text;
                QRect place;
                QFont font;
                Qt::Alignment alignment;
                QColor colour;
                bool filled;
                int textWidth;
            };
            QMap<QString, LabelSeen> labels;
            QImage shown;
            QRect imagePlace;
            const SeenAbout seen = OpenAbout(*main, [&](AboutBox& box) {
                for (QLabel* label : box.findChildren<QLabel*>()) {
                    if (label->objectName() == "pictureLabel") {
                        shown = label->pixmap().toImage();
                        imagePlace = label->geometry();
                        continue;
                    }
                    labels[label->objectName()] = {
                        label->text(),
                        label->geometry(),
                        label->font(),
                        label->alignment(),
                        label->palette().color(QPalette::WindowText),
                        label->autoFillBackground(),
                        std::max(QFontMetrics(label->font()).horizontalAdvance(label->text()),
                                 QFontMetrics(label->font()).boundingRect(label->text()).width())};
                }
            });
            QVERIFY2(seen.opened, "the about box did not open as a modal window");
            QVERIFY(seen.blocksMain);
            // The main window's own box: the window system keeps it with the window.
            QCOMPARE(seen.parent, main.get());
            QCOMPARE(seen.transientParent, main->windowHandle());
            QCOMPARE(seen.caption, RowText("aboutBox"));
            QCOMPARE(seen.client, QSize(320, 220));
            QVERIFY(seen.flags & Qt::WindowStaysOnTopHint);
            QVERIFY(seen.flags & Qt::WindowCloseButtonHint);
            QVERIFY(!(seen.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            const QPoint screenCentre = main->screen()->availableGeometry().center();
            QVERIFY((seen.centre - screenCentre).manhattanLength() <= 4);

            QCOMPARE(imagePlace, QRect(0, 0, 320, 220));
            QCOMPARE(shown.size(), QSize(320, 220));
            QSet<QRgb> colours;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    colours.insert(shown.pixel(x, y));
            QVERIFY2(colours.size() <= 128, qPrintable(QString::number(colours.size())));
            QVERIFY(colours.size() >= 16); // a picture, not a blank

            struct Expected {
                const char* name;
                QRect place;
                bool blue;
            };
            const Expected expected[] = {
                {"editionLabel", {61, 128, 199, 16}, false}, {"titleLabel", {68, 144, 185, 16}, false},
                {"versionLabel", {116, 158, 89, 16}, false}, {"copyrightLabel", {60, 184, 200, 16}, true},
                {"creditLabel", {85, 200, 151, 16}, true},
            };
            QCOMPARE(labels.size(), 5);
            for (const Expected& e : expected) {
                QVERIFY2(labels.contains(e.name), e.name);
                const LabelSeen& label = labels[e.name];
                if (label.textWidth <= e.place.width()) {
                    QCOMPARE(label.place, e.place);
                } else {
                    // A wider substitute face widens the label about the same centre.
                    QCOMPARE(label.place.top(), e.place.top());
                    QCOMPARE(label.place.height(), e.place.height());
                    QVERIFY(qAbs(label.place.center().x() - e.place.center().x()) <= 1);
                }
                QCOMPARE(label.text, RowText(e.name));
                QVERIFY(!label.text.isEmpty());
                QCOMPARE(QFontInfo(label.font).family(), QStringLiteral("IPAPGothic"));
                QCOMPARE(label.font.pixelSize(), 16);
                QVERIFY(label.font.bold());
                QCOMPARE(label.alignment & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
                QVERIFY(!label.filled);
                QCOMPARE(label.colour == QColor(Qt::blue), e.blue);
                // The text is not cut off at either side.
                QVERIFY2(label.textWidth <= label.place.width(), e.name);
            }
            // Every box is a fresh one and is released once closed.
            QTRY_VERIFY(seen.box.isNull());
        }
    }

    // One version: the box shows the one `korvale --version` prints.
    void versionIsTheProgramsOwn() {
        QProcess program;
        program.start(QStringLiteral(KORVALE_BINARY), {QStringLiteral("--version")});
        QVERIFY(program.waitForFinished(10000));
        const QString printed = QString::fromUtf8(program.readAllStandardOutput()).trimmed();
        // This prefix is 8 characters long, which is what mid(8) below cuts off to leave the bare
        // version.
        QVERIFY2(printed.startsWith(QStringLiteral("KORVALE ")), qPrintable(printed));
        auto main = MakeMainWindow();
        QString shown;
        // If the box doesn't open or lacks the label, the text stays empty and the last comparison
        // fails.
        OpenAbout(*main, [&](AboutBox& box) {
            if (auto* label = box.findChild<QLabel*>(QStringLiteral("versionLabel")))
                shown = label->text();
        });
        QCOMPARE(shown, QStringLiteral("Version") + printed.mid(8));
    }

    void pictureIsIndexedWithAtMost128Colours() {
        const QImage picture = MakeAboutPicture();
        QCOMPARE(picture.format(), QImage::Format_Indexed8);
        QVERIFY(picture.colorCount() <= AboutPictureColours);
        QCOMPARE(picture.size(), QSize(320, 220));
        // Made twice and compared, so anything random or time-dependent in the drawing would fail.
        QCOMPARE(MakeAboutPicture(), picture); // the same picture every time
    }
};

// Supplies main with a QApplication and runs the private slots. The moc file is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(AboutTest)
#include "about_test.moc"
