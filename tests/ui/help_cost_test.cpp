// What a help request costs: an unchanged file is not read or listed again, and
// one request lays out at most one topic; a changed file is used at once; a file
// past a limit on what a topic may cost to show is refused naming the line.

#include "ui/help/help_desk.h"
#include "ui/help/help_window.h"
#include "ui_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {

const QByteArray ThreeTopics = "[topic 1]\ntitle: 目次\nkeywords: 目次\n\n[[2]] と [[3]]\n"
                               "[topic 2]\ntitle: 二\nkeywords: 二\n\n本文二\n"
                               "[topic 3]\ntitle: 三\n\n本文三\n";

} // namespace

class HelpCostTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString previous_;

    void writeHelp(const QByteArray& bytes) {
        QFile file(dir_.filePath("korvale.hlp"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

  private slots:
    void init() {
        QVERIFY(dir_.isValid());
        previous_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_.path()));
    }
    void cleanup() { QDir::setCurrent(previous_); }

    void eachRequestLaysOutAtMostOneTopicAndAnUnchangedFileIsNotListedAgain() {
        writeHelp(ThreeTopics);
        QWidget owner;
        owner.show();
        HelpDesk help(QStringLiteral("korvale.hlp"), &owner);
        help.showContents();
        auto* window = owner.findChild<HelpWindow*>("helpWindow");
        QVERIFY(window);
        auto* browser = window->findChild<QTextBrowser*>("helpBrowser");
        auto* contents = window->findChild<QListWidget*>("helpContentsList");
        QSignalSpy laidOut(browser, &QTextEdit::textChanged);
        QSignalSpy listed(contents->model(), &QAbstractItemModel::rowsInserted);

        // One lay-out for another topic: what one costs.
        help.showContext(2);
        QCOMPARE(window->currentContext(), 2);
        const int perTopic = laidOut.count();
        QVERIFY(perTopic > 0);
        laidOut.clear();

        // The same topic again, or the keyword page: nothing laid out, nothing listed.
        help.showContext(2);
        help.showKeywordSearch(QStringLiteral("二"));
        QCOMPARE(laidOut.count(), 0);
        QCOMPARE(listed.count(), 0);
        help.showContext(3);
        QCOMPARE(laidOut.count(), perTopic);
        QCOMPARE(listed.count(), 0);
        laidOut.clear();

        // A changed file is read and listed again, and the topic asked for is laid out once.
        writeHelp(QByteArray(ThreeTopics).replace("title: 二", "title: 第二"));
        help.showContext(2);
        QCOMPARE(laidOut.count(), perTopic);
        QVERIFY(listed.count() > 0);
        QCOMPARE(contents->item(1)->text(), QStringLiteral("第二"));
        QVERIFY(browser->toPlainText().startsWith(QStringLiteral("第二")));
        laidOut.clear();

        // Changed again under the keyword page: the topic on show is laid out once from the new file.
        writeHelp(QByteArray(ThreeTopics).replace("本文二", "新しい本文"));
        help.showKeywordSearch(QString());
        QCOMPARE(laidOut.count(), perTopic);
        QVERIFY(browser->toPlainText().contains(QStringLiteral("新しい本文")));
    }

    void aTopicThatWouldCostTooMuchToShowIsRefusedNamingTheLine() {
        writeHelp("[topic 1]\ntitle: a\n\n" + QByteArray(200 * 1024, 'x') + "\n");
        QWidget owner;
        owner.show();
        HelpDesk help(QStringLiteral("korvale.hlp"), &owner);
        MessageBoxCatcher boxes;
        help.showContext(1);
        QCOMPARE(boxes.seen().size(), std::size_t{1});
        QVERIFY2(boxes.seen()[0].text.contains(QStringLiteral("4行目: 1行が長すぎます")),
                 qPrintable(boxes.seen()[0].text));
        QVERIFY(!owner.findChild<HelpWindow*>("helpWindow"));
    }
};

QTEST_MAIN(HelpCostTest)
#include "help_cost_test.moc"
