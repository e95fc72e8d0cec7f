// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/mediadir.h"

#include "common/translations.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Something stands under the name: a file of any kind, or a link even when
// it leads nowhere or round in a loop.
bool standsThere(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QStringList &shippedDirectories()
{
    static QStringList directories;
    return directories;
}

QString withSeparator(const QString &directory)
{
    if (directory.endsWith(u'/') || directory.endsWith(u'\\'))
        return directory;
    return directory + u'/';
}

} // namespace

QString mediaFileName(MediaKind kind, int number)
{
    switch (kind) {
    case MediaKind::Picture:
        return QString::number(number) + QStringLiteral(".bmp");
    case MediaKind::Text:
        return QString::number(number) + QStringLiteral(".txt");
    case MediaKind::Sound:
        break;
    }
    return QString::number(number) + QStringLiteral(".wav");
}

QString mediaDirectory()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\locker\\");
#else
    // No drive letters here: the per-user data folder stands in for c:\, so
    // the user's own media need no special rights to put in place.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/chalkpad/locker/");
#endif
}

QString mediaPath(const QString &fileName)
{
    return locateMediaFile(mediaDirectory(), fileName);
}

QString locateMediaFile(const QString &directory, const QString &fileName)
{
    // Whatever stands under the name in the user's folder is the user's
    // choice, even a file that turns out unreadable: it is reported as the
    // user's, never quietly replaced by the shipped one.
    const QString own = directory + fileName;
    if (standsThere(own))
        return own;
    const QString shipped = shippedMediaFile(fileName);
    return shipped.isEmpty() ? own : shipped;
}

QString shippedMediaFile(const QString &fileName)
{
    for (const QString &shipped : std::as_const(shippedDirectories())) {
        const QString path = shipped + fileName;
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

QString locateMediaText(const QString &directory, const QString &fileName)
{
    const QString own = directory + fileName;
    if (standsThere(own))
        return own;
    const QStringList languages = mediaLanguageFolders();
    for (const QString &shipped : std::as_const(shippedDirectories())) {
        for (const QString &language : languages) {
            const QString path = shipped + language + u'/' + fileName;
            if (QFileInfo::exists(path))
                return path;
        }
        const QString path = shipped + fileName;
        if (QFileInfo::exists(path))
            return path;
    }
    return own;
}

QStringList shippedMediaDirectories()
{
    return shippedDirectories();
}

void setShippedMediaDirectories(const QStringList &directories)
{
    QStringList &shipped = shippedDirectories();
    shipped.clear();
    for (const QString &directory : directories)
        shipped.append(withSeparator(directory));
}

QStringList findShippedMediaDirectories(const QString &programDirectory)
{
    const QString pack = QStringLiteral("share/chalkpad/locker");
    QStringList candidates {programDirectory + u'/' + pack, programDirectory + QStringLiteral("/../") + pack};
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        if (data != userData)
            candidates.append(data + QStringLiteral("/chalkpad/locker"));
    }

    const QString own = QFileInfo(mediaDirectory()).canonicalFilePath();
    QStringList found;
    QStringList seen;
    for (const QString &candidate : std::as_const(candidates)) {
        const QFileInfo info(candidate);
        if (!info.isDir())
            continue;
        const QString canonical = info.canonicalFilePath();
        if (canonical == own || seen.contains(canonical))
            continue;
        seen.append(canonical);
        found.append(withSeparator(QDir::cleanPath(info.absoluteFilePath())));
    }
    return found;
}
