/*
 * Names the current folder for Qt, falling back to a fixed link path when its raw bytes are not
 * UTF-8, and turns that link back into a name for messages. Both ways ask the system anew on each
 * call.
 */
#include "ui/working_folder.h"

#include "ui/sjis_text.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <unistd.h>

namespace {

const QString CurrentFolderLink = QStringLiteral("/proc/self/cwd");

QByteArray CurrentFolderBytes() {
    QByteArray bytes(4096, '\0');
    // The buffer doubles from 4096 bytes while getcwd reports ERANGE; another error, or a buffer
    // already past 1 MiB, gives an empty result.
    while (::getcwd(bytes.data(), static_cast<std::size_t>(bytes.size())) == nullptr) {
        if (errno != ERANGE || bytes.size() > (1 << 20))
            return {};
        bytes.resize(bytes.size() * 2);
    }
    bytes.truncate(static_cast<qsizetype>(qstrlen(bytes.constData())));
    return bytes;
}

bool IsUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(decoder(bytes));
    return !decoder.hasError();
}

} // namespace

QString WorkingFolder() {
    const QByteArray bytes = CurrentFolderBytes();
    if (!bytes.isEmpty() && IsUtf8(bytes))
        return QFile::decodeName(bytes);
    return CurrentFolderLink;
}

QString ReadablePath(const QString& path) {
    QString readable = path;
    // The added slash keeps a sibling such as /proc/self/cwdx from matching.
    if (path == CurrentFolderLink || path.startsWith(CurrentFolderLink + QLatin1Char('/'))) {
        const QByteArray bytes = CurrentFolderBytes();
        const QString folder = IsUtf8(bytes) ? QFile::decodeName(bytes) : FromShiftJis(bytes.toStdString());
        readable = folder + path.mid(CurrentFolderLink.size());
    }
    return QDir::toNativeSeparators(readable);
}
