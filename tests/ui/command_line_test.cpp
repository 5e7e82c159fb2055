// The built program's command line, run as a process: --version and --help
// answer without a window system; "--" ends the options; anything else is
// refused with one line.

#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <tuple>

namespace {

// Starts the built program with no display at all: an answer must not need one.
void StartWithoutDisplay(QProcess& program, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KORVALE_BINARY), arguments);
}

} // namespace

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
        auto refused = [](const char* argument, const char* hint = "使い方は korvale --help") {
            return QStringLiteral("korvale: 使えない引数です: %1 (%2)\n").arg(argument, hint);
        };
        const char* platformHint =
            "ウィンドウシステムは環境変数 QT_QPA_PLATFORM で選びます。使い方は korvale --help";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString();
        QTest::newRow("-v") << QStringList{"-v"} << 0 << version << QString();
        QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QString();
        QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << QString();
        QTest::newRow("unknown option")
            << QStringList{"--fullscreen"} << 2 << QString() << refused("--fullscreen");
        QTest::newRow("a file name") << QStringList{"KORVOUT.TXT"} << 2 << QString()
                                     << refused("KORVOUT.TXT");
        QTest::newRow("a Qt option") << QStringList{"-platform", "xcb"} << 2 << QString()
                                     << refused("-platform", platformHint);
        QTest::newRow("a Qt option with its value")
            << QStringList{"--platform=xcb"} << 2 << QString() << refused("--platform=xcb", platformHint);
        // An argument that would not show on the terminal is quoted.
        QTest::newRow("empty") << QStringList{""} << 2 << QString() << refused("\"\"");
        QTest::newRow("blank") << QStringList{" "} << 2 << QString() << refused("\" \"");
        QTest::newRow("a control character")
            << QStringList{"a\tb"} << 2 << QString() << refused("\"a\\x09b\"");
        // "--" ends the options: what follows is an argument, and none is taken.
        QTest::newRow("after the end of the options")
            << QStringList{"--", "KORVOUT.TXT"} << 2 << QString() << refused("KORVOUT.TXT");
        QTest::newRow("an option after the end of the options")
            << QStringList{"--", "--version"} << 2 << QString() << refused("--version");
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
        StartWithoutDisplay(program, arguments);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        QVERIFY2(output.isEmpty() ? out.isEmpty() : out.startsWith(output), qPrintable(out));
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), error);
    }

    // An answer that cannot be written is a failure, not a silent success.
    void failedWriteFails_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("--version") << "--version";
        QTest::newRow("--help") << "--help";
    }
    void failedWriteFails() {
        QFETCH(QString, option);
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full");
        QProcess program;
        program.setStandardOutputFile(QStringLiteral("/dev/full"));
        program.start(QStringLiteral(KORVALE_BINARY), {option});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QVERIFY(QString::fromUtf8(program.readAllStandardError())
                    .startsWith(QStringLiteral("korvale: 標準出力に書きこめません: ")));
    }

    // "--" alone asks for nothing but the window, as no argument does: with
    // no display both fail the same way in the window system, and neither
    // prints an answer.
    void endOfOptionsAloneStartsTheWindow() {
        auto run = [](const QStringList& arguments) {
            QProcess program;
            StartWithoutDisplay(program, arguments);
            program.waitForFinished(10000);
            return std::tuple(program.exitStatus(), program.exitCode(), program.readAllStandardOutput(),
                              program.readAllStandardError().contains("xcb"));
        };
        const auto plain = run({});
        QVERIFY(std::get<3>(plain)); // the window system was tried
        QCOMPARE(run({QStringLiteral("--")}), plain);
        QVERIFY(std::get<2>(plain).isEmpty());
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
