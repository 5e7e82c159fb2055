#include "app/command_line.h"
#include "app/startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Arguments are answered before any window system is opened.
    if (argc > 1) {
        QCoreApplication app(argc, argv);
        return AnswerCommandLine(QCoreApplication::arguments());
    }
    QApplication app(argc, argv);
    return RunKorvale(app);
}
