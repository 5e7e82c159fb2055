/*
 * Gives the core writer a waiting hook that runs the event loop briefly while user input stays
 * queued.
 */
#include "ui/file_writing.h"

#include "core/files/safe_replace.h"

#include <QCoreApplication>
#include <QFile>

bool WriteChosenFile(const QString& path, const std::string& bytes) {
    korvale::WriteStallLimit stall;
    stall.whileWaiting = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20); };
    return korvale::WriteFileReplacing(QFile::encodeName(path).toStdString(), bytes, stall);
}
