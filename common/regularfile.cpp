// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/regularfile.h"

#include <QFileInfo>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

void say(QString *why, const QString &text)
{
    if (why)
        *why = text;
}

#ifdef Q_OS_UNIX
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("is a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("is a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("is a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("is a socket");
    return QStringLiteral("is not a regular file");
}

QString openError(int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return QStringLiteral("file not found");
    return qt_error_string(error);
}
#endif

} // namespace

std::unique_ptr<QFile> openRegularFile(const QString &path, QString *why)
{
    if (path.isEmpty()) {
        say(why, QStringLiteral("file not found"));
        return nullptr;
    }
#ifdef Q_OS_UNIX
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a
    // writer, and some devices wait for a carrier. O_NOCTTY: a terminal must
    // not become ours.
    const QByteArray native = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        say(why, openError(errno));
        return nullptr;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        say(why, qt_error_string(errno));
        ::close(fd);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        say(why, kindOf(st.st_mode));
        ::close(fd);
        return nullptr;
    }
    // A regular file never makes a read wait; the flag goes so that no
    // reader downstream mistakes a short read for the end.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        say(why, file->errorString());
        ::close(fd);
        return nullptr;
    }
    return file;
#else
    const QFileInfo info(path);
    if (!info.exists()) {
        say(why, QStringLiteral("file not found"));
        return nullptr;
    }
    if (!info.isFile()) {
        say(why, info.isDir() ? QStringLiteral("is a folder") : QStringLiteral("is not a regular file"));
        return nullptr;
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        say(why, file->errorString());
        return nullptr;
    }
    return file;
#endif
}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes, bool *truncated, QString *why)
{
    const std::unique_ptr<QFile> file = openRegularFile(path, why);
    if (!file)
        return std::nullopt;
    QByteArray bytes;
    // The size is only a hint: files under /proc say 0 and still have text.
    bytes.reserve(qsizetype(std::clamp<qint64>(file->size(), 0, maxBytes)));
    char chunk[16 * 1024];
    while (bytes.size() < maxBytes) {
        const qint64 got = file->read(chunk, std::min<qint64>(sizeof chunk, maxBytes - bytes.size()));
        if (got < 0) {
            say(why, file->errorString());
            return std::nullopt;
        }
        if (got == 0)
            break;
        bytes.append(chunk, qsizetype(got));
    }
    if (truncated) {
        char one;
        *truncated = bytes.size() >= maxBytes && file->read(&one, 1) == 1;
    }
    return bytes;
}

QString regularFileProblem(const QString &path)
{
#ifdef Q_OS_UNIX
    // stat and lstat only look: nothing is opened, so nothing can block or
    // wake a device.
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (::stat(native.constData(), &st) == 0)
        return S_ISREG(st.st_mode) ? QString() : kindOf(st.st_mode);
    const int error = errno;
    if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode))
        return QStringLiteral("is a link to nothing");
    return openError(error);
#else
    const QFileInfo info(path);
    if (!info.exists())
        return info.isSymLink() ? QStringLiteral("is a link to nothing") : QStringLiteral("file not found");
    if (!info.isFile())
        return info.isDir() ? QStringLiteral("is a folder") : QStringLiteral("is not a regular file");
    return QString();
#endif
}
