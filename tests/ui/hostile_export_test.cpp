// Exports to pipes that misbehave, on the real window: a reader that leaves
// after 100 bytes and a reader that never reads. Either is one failure message;
// the program goes on, and it is never stuck in a write.

#include "app/main_window.h"
#include "ui/calc/parameter_calc_page.h"
#include "ui_support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Plays the user: puts the path into the save dialog and saves, agrees to
// replace what is there, and closes every other box, recording its text.
class SaveAs {
  public:
    explicit SaveAs(const QString& path) : path_(path) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    QStringList errors;

  private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // Accepting runs the export inside this tick: do it once the tick has returned.
            QTimer::singleShot(0, [dialog = QPointer<QFileDialog>(dialog), path = path_] {
                if (!dialog || !dialog->isVisible())
                    return;
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
                static_cast<QDialog*>(dialog.data())->accept();
            });
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                yes->click(); // the pipe exists: replace it
                return;
            }
            errors << box->text();
            box->defaultButton() ? box->defaultButton()->click() : box->done(0);
        }
    }
    QTimer timer_;
    QString path_;
};

// A FIFO with a reader end held by the test, its pipe cut to one page.
struct SmallPipe {
    explicit SmallPipe(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        if (::mkfifo(name.constData(), 0600) == 0)
            reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (reader >= 0 && ::fcntl(reader, F_SETPIPE_SZ, 4096) < 0)
            close();
    }
    ~SmallPipe() { close(); }
    void close() {
        if (reader >= 0)
            ::close(reader);
        reader = -1;
    }
    int reader = -1;
};

} // namespace

class HostileExportTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString previous_;

    QString failure(const QString& name) const {
        return QStringLiteral("一覧リストの %1 への書きこみに失敗しました").arg(dir_.filePath(name));
    }

  private slots:
    void initTestCase() {
        // The shipped data: 250 species make a table several pages long.
        QVERIFY(dir_.isValid());
        QVERIFY(QFile::copy(QStringLiteral(KORVALE_FIXTURES "/../../data/korvale.dat"),
                            dir_.filePath("korvale.dat")));
        previous_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_.path()));
    }
    void cleanupTestCase() { QDir::setCurrent(previous_); }

    void aReaderThatLeavesIsOneFailureAndTheProgramGoesOn() {
        auto main = MakeMainWindow();
        SmallPipe pipe(dir_.filePath("leaves.TXT"));
        QVERIFY(pipe.reader >= 0);
        std::thread reader([&pipe] {
            pollfd in{pipe.reader, POLLIN, 0};
            char bytes[100];
            if (::poll(&in, 1, 20000) == 1 && ::read(pipe.reader, bytes, sizeof bytes) > 0)
                pipe.close();
        });
        SaveAs user(dir_.filePath("leaves.TXT"));
        main->calcPage()->exportStatTable();
        reader.join();
        QCOMPARE(user.errors, QStringList{failure("leaves.TXT")});
        QVERIFY(main->isVisible());
        QCOMPARE(main->speciesList()->count(), 250);
    }

    void aPipeNobodyDrainsFailsWhileTheWindowKeepsRepainting() {
        auto main = MakeMainWindow();
        SmallPipe pipe(dir_.filePath("stuck.TXT"));
        QVERIFY(pipe.reader >= 0);
        // Ticks of a timer while the export waits show that the event loop ran.
        int ticks = 0;
        qint64 longestGap = 0;
        QElapsedTimer sinceTick;
        QTimer ticker;
        ticker.setInterval(10);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (sinceTick.isValid())
                longestGap = std::max(longestGap, sinceTick.elapsed());
            sinceTick.start();
            ++ticks;
        });
        SaveAs user(dir_.filePath("stuck.TXT"));
        QElapsedTimer took;
        took.start();
        ticker.start();
        main->calcPage()->exportStatTable();
        ticker.stop();
        qInfo("export to an undrained pipe failed after %lld ms; %d ticks, longest gap %lld ms",
              static_cast<long long>(took.elapsed()), ticks, static_cast<long long>(longestGap));
        QCOMPARE(user.errors, QStringList{failure("stuck.TXT")});
        QVERIFY(ticks > 10);
        QVERIFY(main->isVisible());
    }
};

QTEST_MAIN(HostileExportTest)
#include "hostile_export_test.moc"
