#include "app/command_line.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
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

int AnswerCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("この説明を表示して終了します"));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("バージョンを表示して終了します"));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(help);
    parser.addOption(version);
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        Print(stderr, QStringLiteral("korvale: 使えない引数です: %1 (使い方は korvale --help)\n")
                          .arg(FirstRefused(parser, arguments)));
        return 2;
    }
    if (parser.isSet(version)) {
        Print(stdout, QStringLiteral("KORVALE %1\n").arg(QStringLiteral(KORVALE_VERSION)));
        return 0;
    }
    Print(stdout, QStringLiteral(
                      "使い方: korvale [オプション]\n"
                      "ケルナド パラメータ計算プログラム。引数なしで起動するとウィンドウを開きます。\n"
                      "korvale.dat と korvale.hlp は、今いるフォルダー、XDG のデータフォルダーの korvale/、\n"
                      "プログラムのある場所の ../share/korvale/ の順に探します。\n\n"
                      "  -h, --help     %1\n"
                      "  -v, --version  %2\n")
                      .arg(help.description(), version.description()));
    return 0;
}
