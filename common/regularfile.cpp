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

// Opens, reads and checks files by path, turning each problem into a Failure whose code callers
// can branch on. On Unix, openRegularFile opens without waiting, inspects the descriptor it got
// and then hands that same descriptor to a QFile; elsewhere it asks QFileInfo first.
// readRegularFile builds on it and copies a bounded number of bytes, while checkRegularFile only
// looks and never opens.
Failure fail(ErrorCode code, const QString &text)
{
    return Failure {code, text};
}

Failure notFound()
{
    return fail(ErrorCode::NotFound, QStringLiteral("file not found"));
}

#ifdef Q_OS_UNIX
// Call this only after S_ISREG has said no, because a regular file would fall through to the last
// line and be reported as not regular.
Failure kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return fail(ErrorCode::NotRegularFile, QStringLiteral("is a folder"));
    if (S_ISFIFO(mode))
        return fail(ErrorCode::NotRegularFile, QStringLiteral("is a FIFO"));
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return fail(ErrorCode::NotRegularFile, QStringLiteral("is a device"));
    if (S_ISSOCK(mode))
        return fail(ErrorCode::NotRegularFile, QStringLiteral("is a socket"));
    return fail(ErrorCode::NotRegularFile, QStringLiteral("is not a regular file"));
}

// ENOTDIR counts as not found: with "a/b" where "a" is a plain file, nothing can stand under the
// name.
Failure openError(int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return notFound();
    if (error == ELOOP)
        return fail(ErrorCode::Link, qt_error_string(error));
    return fail(ErrorCode::Unreadable, qt_error_string(error));
}
#endif

} // namespace

Result<std::unique_ptr<QFile>> openRegularFile(const QString &path)
{
    if (path.isEmpty())
        return notFound();
#ifdef Q_OS_UNIX
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a
    // writer, and some devices wait for a carrier. O_NOCTTY: a terminal must
    // not become ours.
    const QByteArray native = QFile::encodeName(path);
    int fd;
    // A signal can interrupt open before it finishes, so EINTR means try again, not failure.
    do {
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return openError(errno);
    struct stat st;
    // The descriptor is examined, not the path, so the answer holds for the very file that will be
    // read even if the name changes meanwhile.
    if (::fstat(fd, &st) != 0) {
        // close may overwrite errno, so the reason is kept first.
        const int error = errno;
        ::close(fd);
        return fail(ErrorCode::Unreadable, qt_error_string(error));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return kindOf(st.st_mode);
    }
    // A regular file never makes a read wait; the flag goes so that no
    // reader downstream mistakes a short read for the end.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    // From a successful open on, the QFile owns the descriptor and closes it when destroyed; until
    // then each early return has to close it by hand.
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(ErrorCode::Unreadable, file->errorString());
    }
    return file;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return notFound();
    if (!info.isFile())
        return fail(ErrorCode::NotRegularFile,
                    info.isDir() ? QStringLiteral("is a folder") : QStringLiteral("is not a regular file"));
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return fail(ErrorCode::Unreadable, file->errorString());
    return file;
#endif
}

Result<QByteArray> readRegularFile(const QString &path, qint64 maxBytes, bool *truncated)
{
    Result<std::unique_ptr<QFile>> opened = openRegularFile(path);
    if (!opened)
        return opened.failure();
    QFile &file = **opened;
    QByteArray bytes;
    // The size is only a hint: files under /proc say 0 and still have text.
    bytes.reserve(qsizetype(std::clamp<qint64>(file.size(), 0, maxBytes)));
    char chunk[16 * 1024];
    // Each request is capped by the room left: with maxBytes 20000 the first asks for 16384 bytes
    // and, if that is filled, the next for 3616. A read error drops what was gathered, and
    // truncated stays untouched.
    while (bytes.size() < maxBytes) {
        const qint64 got = file.read(chunk, std::min<qint64>(sizeof chunk, maxBytes - bytes.size()));
        if (got < 0)
            return fail(ErrorCode::Unreadable, file.errorString());
        if (got == 0)
            break;
        bytes.append(chunk, qsizetype(got));
    }
    if (truncated) {
        // One byte beyond the limit is tried, since a file of exactly maxBytes also fills the
        // buffer but is not truncated.
        char one;
        *truncated = bytes.size() >= maxBytes && file.read(&one, 1) == 1;
    }
    return bytes;
}

Result<void> checkRegularFile(const QString &path)
{
#ifdef Q_OS_UNIX
    // stat and lstat only look: nothing is opened, so nothing can block or
    // wake a device.
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    // stat follows links, so a link to a regular file passes.
    if (::stat(native.constData(), &st) == 0) {
        if (S_ISREG(st.st_mode))
            return {};
        return kindOf(st.st_mode);
    }
    // lstat below may change errno, and openError needs the reason stat gave.
    const int error = errno;
    if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode))
        return fail(ErrorCode::Link, QStringLiteral("is a link to nothing"));
    return openError(error);
#else
    const QFileInfo info(path);
    // exists() follows the link and is false for a dangling one, so isSymLink() tells that case
    // from an empty name.
    if (!info.exists())
        return info.isSymLink() ? fail(ErrorCode::Link, QStringLiteral("is a link to nothing")) : notFound();
    if (!info.isFile())
        return fail(ErrorCode::NotRegularFile,
                    info.isDir() ? QStringLiteral("is a folder") : QStringLiteral("is not a regular file"));
    return {};
#endif
}
