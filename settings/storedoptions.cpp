// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/storedoptions.h"
#include "settings/zoom.h"

#include "common/logging.h"
#include "common/regularfile.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryFile>
#include <QVariant>
#include <stdexcept>

namespace {

// How long another holder of the store's lock file is waited for.
constexpr int lockWaitMs = 1000;

// Room asked for beyond the old file's size. The sixteen keys take about
// 250 bytes, but the new file and the lock file each take at least one whole
// block of the file system while the old file still holds its own.
constexpr qsizetype roomMarginBytes = 64 * 1024;

const QString trueText = QStringLiteral("True");
const QString falseText = QStringLiteral("False");

std::size_t indexOf(QAnyStringView key)
{
    const int index = storedOptionIndex(key);
    if (index < 0)
        throw std::out_of_range("no stored option named " + key.toString().toStdString());
    return std::size_t(index);
}

// Whether the store's file can be read or replaced: a regular file of a
// sane size, or none. QSettings reads a file whole, so one grown huge (with
// comments, or by a fault elsewhere) would cost seconds and hundreds of
// megabytes before the board shows; the family may want it back, so it is
// neither read nor written over.
Result<void> checkStoreFile(const QString &path)
{
    Result<void> check = checkRegularFile(path);
    if (!check)
        return check.code() == ErrorCode::NotFound ? Result<void>() : check;
    const qint64 size = QFileInfo(path).size();
    if (size > kLargestStoreBytes)
        return Failure {
            ErrorCode::TooLarge,
            QStringLiteral("is %1 bytes, more than the %2 an options file may take").arg(size).arg(kLargestStoreBytes)};
    return check;
}

// Checks made before anything is queued in a file-backed store, so that a
// store that cannot take the write is never asked to.
bool fileStoreCanTakeWrite(const QSettings &store)
{
#ifdef Q_OS_WIN
    if (store.format() == QSettings::NativeFormat)
        return true; // the registry: no file, no lock
#endif
    const QFileInfo file(store.fileName());
    // QSettings writes through a link to whatever it leads to, and would
    // put a regular file in place of a FIFO or a device (as root, even of
    // /dev/zero). Only a regular file is replaced; a missing one is made.
    if (const Result<void> check = checkStoreFile(file.absoluteFilePath()); !check) {
        qCWarning(lcSettings).noquote() << "options not stored:" << file.absoluteFilePath() << check.message();
        return false;
    }
    if (!QDir().mkpath(file.absolutePath())) {
        qCWarning(lcSettings).noquote() << "cannot store the options in" << file.filePath()
                                        << "- its folder cannot be made";
        return false;
    }

    // QSettings waits without limit for the lock file that guards its file;
    // a lock that never goes away (a writer that hangs, a folder left at the
    // lock's path) would freeze the board's close.
    {
        QLockFile lock(file.absoluteFilePath() + QStringLiteral(".lock"));
        if (!lock.tryLock(lockWaitMs) && lock.error() == QLockFile::LockFailedError) {
            qCWarning(lcSettings).noquote() << "cannot store the options in" << file.filePath() << "- its lock file"
                                            << lock.fileName() << "stays taken";
            return false;
        }
    }

    // QSaveFile (Qt 6.4) misses a write that fails while the file is being
    // closed, so on a full disk QSettings renames a short or empty file over
    // the good one and reports success. Make sure the room is there first:
    // a scratch file beside the old one, as big as it plus a margin.
    QTemporaryFile scratch(file.absoluteFilePath());
    if (!scratch.open()) {
        qCWarning(lcSettings).noquote() << "cannot store the options in" << file.filePath() << "-"
                                        << scratch.errorString();
        return false;
    }
    const QByteArray room(qsizetype(file.size()) + roomMarginBytes, '\n');
    if (scratch.write(room) != room.size() || !scratch.flush()) {
        qCWarning(lcSettings).noquote() << "cannot store the options in" << file.filePath()
                                        << "- no room for it:" << scratch.errorString();
        return false;
    }
    return true;
}

} // namespace

int storedOptionIndex(QAnyStringView key)
{
    for (std::size_t i = 0; i < storedOptionCount; ++i)
        if (QAnyStringView::compare(key, storedOptionTable[i].key) == 0)
            return int(i);
    return -1;
}

StoredOptions::StoredOptions()
{
    for (std::size_t i = 0; i < storedOptionCount; ++i)
        m_values[i] = storedOptionTable[i].defaultValue;
}

bool StoredOptions::get(QAnyStringView key) const
{
    return m_values[indexOf(key)];
}

void StoredOptions::set(QAnyStringView key, bool on)
{
    m_values[indexOf(key)] = on;
}

QString programStorePath()
{
#ifdef Q_OS_WIN
    return QString();
#else
    // Where QSettings puts the user's file of the organisation "chalkpad".
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/chalkpad.conf");
#endif
}

QString systemStorePath()
{
#ifdef Q_OS_WIN
    return QString();
#else
    // As QSettings finds it: the first folder of the list, even an empty one.
    const QString folders = qEnvironmentVariable("XDG_CONFIG_DIRS");
    const QString folder
        = folders.isEmpty() ? QLibraryInfo::path(QLibraryInfo::SettingsPath) : folders.section(u':', 0, 0);
    return folder + QStringLiteral("/chalkpad.conf");
#endif
}

std::unique_ptr<QSettings> openSystemStore()
{
    const QString path = systemStorePath();
    if (!path.isEmpty()) {
        if (const Result<void> check = checkStoreFile(path); !check) {
            qCWarning(lcSettings).noquote() << "the administrator's options are not read:" << path << check.message();
            return nullptr;
        }
    }
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("chalkpad"));
}

std::unique_ptr<QSettings> openProgramStore()
{
    // QSettings reads its file as soon as it is made, and waits without end
    // on a FIFO or reads a device for ever; so it is looked at first.
    const QString path = programStorePath();
    if (!path.isEmpty()) {
        if (const Result<void> check = checkStoreFile(path); !check) {
            qCWarning(lcSettings).noquote() << "options neither read nor stored:" << path << check.message();
            return nullptr;
        }
    }
    // The user's store reads the administrator's file too, for the values
    // the user has not chosen; one that fails its checks is left out, and
    // the user's own file read alone.
    const QString system = systemStorePath();
    if (!path.isEmpty() && !system.isEmpty() && !checkStoreFile(system))
        return std::make_unique<QSettings>(path, QSettings::IniFormat);
    auto store = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("chalkpad"));
    if (!path.isEmpty() && QFileInfo(store->fileName()) != QFileInfo(path))
        qCWarning(lcSettings).noquote() << "options store at" << store->fileName() << "not" << path;
    return store;
}

QString childStorePath(qint64 childId)
{
#ifdef Q_OS_WIN
    Q_UNUSED(childId);
    return QString();
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/chalkpad/child-%1.conf").arg(childId);
#endif
}

std::unique_ptr<QSettings> openChildStore(qint64 childId)
{
    const QString path = childStorePath(childId);
    if (path.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("chalkpad"),
                                           QStringLiteral("child-%1").arg(childId));
    if (const Result<void> check = checkStoreFile(path); !check) {
        qCWarning(lcSettings).noquote() << "options neither read nor stored:" << path << check.message();
        return nullptr;
    }
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

StoredOptions readStoredOptions(QSettings &store)
{
    StoredOptions options;
    store.beginGroup(storedOptionsGroup);
    for (std::size_t i = 0; i < storedOptionCount; ++i) {
        const QVariant value = store.value(storedOptionTable[i].key);
        // Only text counts: an INI line such as "a, b" comes back as a list.
        if (value.typeId() != QMetaType::QString)
            continue;
        const QString text = value.toString();
        if (text.compare(trueText, Qt::CaseInsensitive) == 0)
            options.setAt(i, true);
        else if (text.compare(falseText, Qt::CaseInsensitive) == 0)
            options.setAt(i, false);
    }
    store.endGroup();
    return options;
}

StoredOptions repairStoredOptions(StoredOptions options)
{
    // A group left with nothing checked gets its defaults back: Add among
    // the operations, 5 x 5 among the grid sizes.
    const auto repairGroup = [&options](auto inGroup) {
        for (std::size_t i = 0; i < storedOptionCount; ++i)
            if (inGroup(storedOptionTable[i]) && options.at(i))
                return;
        for (std::size_t i = 0; i < storedOptionCount; ++i)
            if (inGroup(storedOptionTable[i]))
                options.setAt(i, storedOptionTable[i].defaultValue);
    };
    repairGroup([](const StoredOptionSpec &row) { return row.operation.has_value(); });
    repairGroup([](const StoredOptionSpec &row) { return row.gridSize != 0; });
    return options;
}

namespace {
QString storedZoomPath()
{
    return QString(storedViewGroup) + QLatin1Char('/') + QString(storedZoomKey);
}
} // namespace

int readStoredZoom(QSettings &store)
{
    const QVariant value = store.value(storedZoomPath());
    if (value.typeId() != QMetaType::QString)
        return normalZoom;
    return parseZoom(value.toString()).value_or(normalZoom);
}

bool readStoredViewSwitch(QSettings &store, QLatin1StringView key)
{
    const QVariant value = store.value(QString(storedViewGroup) + QLatin1Char('/') + QString(key));
    return value.typeId() == QMetaType::QString && value.toString().compare(trueText, Qt::CaseInsensitive) == 0;
}

bool writeStoredOptions(QSettings &store, const StoredOptions &options, const StoredView &view)
{
    if (!fileStoreCanTakeWrite(store))
        return false;

    store.beginGroup(storedOptionsGroup);
    for (std::size_t i = 0; i < storedOptionCount; ++i) {
        // As text: a bool would be stored as "true"/"false".
        store.setValue(storedOptionTable[i].key, options.at(i) ? trueText : falseText);
    }
    store.endGroup();
    if (view.zoom)
        store.setValue(storedZoomPath(), QString::number(*view.zoom));
    const auto writeSwitch = [&store](QLatin1StringView key, std::optional<bool> on) {
        if (on)
            store.setValue(QString(storedViewGroup) + QLatin1Char('/') + QString(key), *on ? trueText : falseText);
    };
    writeSwitch(storedReadAloudKey, view.readAloud);
    writeSwitch(storedHighContrastKey, view.highContrast);
    // QSettings writes a new file beside the old one and renames it over the
    // old one only when complete, so a failed or interrupted write leaves the
    // previous file whole.
    store.sync();

    switch (store.status()) {
    case QSettings::NoError:
        return true;
    case QSettings::AccessError:
        qCWarning(lcSettings).noquote() << "cannot store the options in" << store.fileName()
                                        << "- the file cannot be written";
        return false;
    case QSettings::FormatError:
        break;
    }
    // The status keeps its first error, so a damaged file read earlier hides
    // how this write went. A second view of the same file shares the unsaved
    // changes of the first: it finds none when the write went through, and
    // tries again and fails with AccessError when it did not.
    const QSettings again(store.fileName(), store.format());
    if (again.status() == QSettings::AccessError) {
        qCWarning(lcSettings).noquote() << "cannot store the options in" << store.fileName()
                                        << "- the file cannot be written";
        return false;
    }
    return true;
}

Options optionsFromStored(const StoredOptions &stored)
{
    Options options;
    options.operation.reset();
    options.gridSize = 0;
    for (std::size_t i = 0; i < storedOptionCount; ++i) {
        const StoredOptionSpec &row = storedOptionTable[i];
        const bool on = stored.at(i);
        if (row.flag) {
            options.*row.flag = on;
        } else if (row.operation) {
            if (on && !options.operation)
                options.operation = row.operation;
        } else if (on) {
            if (options.gridSize == 0)
                options.gridSize = row.gridSize;
            else
                options.extraGridSizes.push_back(row.gridSize);
        }
    }
    return options;
}

StoredOptions storedFromOptions(const Options &options)
{
    StoredOptions stored;
    for (std::size_t i = 0; i < storedOptionCount; ++i) {
        const StoredOptionSpec &row = storedOptionTable[i];
        if (row.flag)
            stored.setAt(i, options.*row.flag);
        else if (row.operation)
            stored.setAt(i, options.operation == row.operation);
        else
            stored.setAt(i, options.gridSizeChecked(row.gridSize));
    }
    return stored;
}
