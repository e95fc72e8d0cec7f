#include "media/mediadir.h"

#include <QStandardPaths>

QString mediaDirectory()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\locker\\");
#else
    // No drive letters here: the per-user data folder stands in for c:\, so
    // the media pack needs no special rights to install.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/chalkpad/locker/");
#endif
}

QString mediaPath(const QString &fileName)
{
    return mediaDirectory() + fileName;
}
