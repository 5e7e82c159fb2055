#include "app/command_line.h"
#include "app/startup.h"

#include <QApplication>

#include <optional>

int main(int argc, char** argv) {
    // Arguments are answered before any window system, or any application
    // object, is made.
    if (argc > 1) {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        if (const std::optional<int> status = AnswerCommandLine(arguments))
            return *status;
        // Only the end of the options was given: the window opens as without
        // arguments, and Qt is shown none of them.
        argc = 1;
    }
    QApplication app(argc, argv);
    return RunKorvale(app);
}
