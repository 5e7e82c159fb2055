// The built program's command line, run as a process: --version and --help
// answer without a window system; anything else is refused with one line.

#include <QProcess>
#include <QTest>

class CommandLineTest : public QObject {
    Q_OBJECT
  private slots:
    void answers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output"); // the start of standard output
        QTest::addColumn<QString>("error");  // the whole of standard error
        const QString version = QStringLiteral("KORVALE " KORVALE_VERSION "\n");
        const QString usage = QStringLiteral("使い方: korvale [オプション]\n");
        auto refused = [](const char* argument) {
            return QStringLiteral("korvale: 使えない引数です: %1 (使い方は korvale --help)\n").arg(argument);
        };
        QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString();
        QTest::newRow("-v") << QStringList{"-v"} << 0 << version << QString();
        QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QString();
        QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << QString();
        QTest::newRow("unknown option")
            << QStringList{"--fullscreen"} << 2 << QString() << refused("--fullscreen");
        QTest::newRow("a file name") << QStringList{"KORVOUT.TXT"} << 2 << QString()
                                     << refused("KORVOUT.TXT");
        QTest::newRow("a Qt option") << QStringList{"-platform", "xcb"} << 2 << QString()
                                     << refused("-platform");
        QTest::newRow("known, then unknown")
            << QStringList{"--version", "--what"} << 2 << QString() << refused("--what");
        QTest::newRow("a value to a switch")
            << QStringList{"--version=2"} << 2 << QString() << refused("--version=2");
    }
    void answers() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(QString, error);
        QProcess program;
        // No display at all: the answer must not need one.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KORVALE_BINARY), arguments);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        QVERIFY2(output.isEmpty() ? out.isEmpty() : out.startsWith(output), qPrintable(out));
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), error);
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
