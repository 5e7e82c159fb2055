#include "app/command_line.h"

#include <QCommandLineParser>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// False when the stream did not take the whole text (a full disk, a closed pipe).
bool Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    const bool written = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream) ==
                         static_cast<std::size_t>(bytes.size());
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

// An answer on standard output: a write that fails is the command's failure,
// not a success with nothing printed.
int Answer(const QString& text) {
    errno = 0;
    if (Print(stdout, text))
        return 0;
    const int error = errno;
    Print(stderr,
          QStringLiteral("korvale: 標準出力に書きこめません: %1\n")
              .arg(error ? QString::fromLocal8Bit(std::strerror(error)) : QStringLiteral("書きこみエラー")));
    return 1;
}

// An argument as the refusal names it: one that would not show on the
// terminal as it is (empty, blank, control characters) is quoted, with its
// control characters written out.
QString Visible(const QString& argument) {
    bool plain = !argument.isEmpty();
    for (const QChar c : argument)
        if (c.isSpace() || !c.isPrint())
            plain = false;
    if (plain)
        return argument;
    QString shown = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            shown += QLatin1Char('\\') + c;
        else if (c.isPrint() || c == QLatin1Char(' '))
            shown += c;
        else
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    }
    return shown + QLatin1Char('"');
}

// The first argument the parser did not take, as the user typed it.
QString FirstRefused(const QCommandLineParser& parser, const QStringList& arguments) {
    const QStringList unknown = parser.unknownOptionNames();
    for (const QString& argument : arguments.mid(1)) {
        QString name = argument;
        while (name.startsWith(QLatin1Char('-')))
            name.remove(0, 1);
        name = name.section(QLatin1Char('='), 0, 0);
        if (unknown.contains(name) || parser.positionalArguments().contains(argument))
            return argument;
    }
    return arguments.value(1);
}

} // namespace

std::optional<int> AnswerCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("この説明を表示して終了します"));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("バージョンを表示して終了します"));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(help);
    parser.addOption(version);
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        const QString refused = FirstRefused(parser, arguments);
        // Qt's own options are not taken on the command line; the window
        // system is chosen the way Qt also reads it, from the environment.
        const bool platform =
            refused.startsWith(QLatin1Char('-')) &&
            refused.section(QLatin1Char('='), 0, 0).remove(QLatin1Char('-')) == QLatin1String("platform");
        const QString hint = platform
                                 ? QStringLiteral("ウィンドウシステムは環境変数 QT_QPA_PLATFORM で選びます。"
                                                  "使い方は korvale --help")
                                 : QStringLiteral("使い方は korvale --help");
        Print(stderr, QStringLiteral("korvale: 使えない引数です: %1 (%2)\n").arg(Visible(refused), hint));
        return 2;
    }
    // "--" ends the options, as for any Unix command; with nothing after it
    // nothing is asked but the window.
    if (!parser.isSet(version) && !parser.isSet(help))
        return std::nullopt;
    if (parser.isSet(version))
        return Answer(QStringLiteral("KORVALE %1\n").arg(QStringLiteral(KORVALE_VERSION)));
    return Answer(QStringLiteral(
                      "使い方: korvale [オプション]\n"
                      "ケルナド パラメータ計算プログラム。引数なしで起動するとウィンドウを開きます。\n"
                      "korvale.dat と korvale.hlp は、今いるフォルダー、XDG のデータフォルダーの korvale/、\n"
                      "プログラムのある場所の ../share/korvale/ の順に探します。\n\n"
                      "  -h, --help     %1\n"
                      "  -v, --version  %2\n")
                      .arg(help.description(), version.description()));
}
