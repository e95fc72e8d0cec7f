// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/recordserver.h"
#include "record/recorddatabase.h"
#include "record/recordschema.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

namespace {

// libpq's wait for a server to answer, in seconds, when the address names none.
constexpr int defaultConnectTimeoutS = 5;

// A value as libpq's key = 'value' pairs want it.
QString connectionValue(const QString &value)
{
    QString quoted = value;
    quoted.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
    return u'\'' + quoted + u'\'';
}

// A word of libpq's options, which splits them at spaces.
QString optionWord(const QString &value)
{
    QString escaped = value;
    escaped.replace(u'\\', QLatin1String("\\\\")).replace(u' ', QLatin1String("\\ "));
    return escaped;
}

} // namespace

Result<ServerAddress> serverAddress(const QString &uri, int connectLimitS, const QString &timeZone)
{
    const QUrl url(uri, QUrl::StrictMode);
    ServerAddress address;
    // The address's query may hold what must not be shown (a password, or
    // the name of a file holding one): messages name the server without it.
    address.shown = url.toString(QUrl::RemovePassword | QUrl::RemoveQuery);
    if (!url.isValid() || (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres")))
        return Failure {ErrorCode::Unsupported,
                        QStringLiteral("%1 is no postgresql:// connection URI").arg(address.shown)};
    if (!url.password().isEmpty())
        return Failure {ErrorCode::Unsupported,
                        QStringLiteral("the server's address holds a password, which every pupil could read; "
                                       "use the server's own log-in (peer, Kerberos, ~/.pgpass)")};
    address.host = url.host();
    address.port = url.port();
    address.database = url.path(QUrl::FullyDecoded).mid(1);
    address.user = url.userName(QUrl::FullyDecoded);
    // A server that does not answer must not hold the writer for long: the
    // URI may ask for another wait, but not for none at all (libpq's 0, which
    // waits forever), and the caller may bound it further.
    QStringList options;
    QStringList sessionOptions;
    int timeoutS = defaultConnectTimeoutS;
    for (const auto &[key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (key.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0)
            return Failure {ErrorCode::Unsupported,
                            QStringLiteral("the server's address holds a password, which every pupil could read")};
        if (key.compare(QLatin1String("connect_timeout"), Qt::CaseInsensitive) == 0) {
            bool number = false;
            const int given = value.trimmed().toInt(&number);
            timeoutS = number && given > 0 ? given : defaultConnectTimeoutS;
            continue;
        }
        if (key.compare(QLatin1String("options"), Qt::CaseInsensitive) == 0) {
            sessionOptions << value;
            continue;
        }
        options << key + u'=' + connectionValue(value);
    }
    if (connectLimitS > 0)
        timeoutS = std::min(timeoutS, connectLimitS);
    options << QStringLiteral("connect_timeout=%1").arg(timeoutS);
    if (!timeZone.isEmpty())
        sessionOptions << QStringLiteral("-c TimeZone=") + optionWord(timeZone);
    if (!sessionOptions.isEmpty())
        options << QStringLiteral("options=") + connectionValue(sessionOptions.join(u' '));
    address.connectOptions = options.join(u';');
    return address;
}

Result<void> setupRecordServer(const QString &uri)
{
    Result<std::unique_ptr<RecordDatabase>> record = RecordDatabase::connectServer(uri);
    if (!record)
        return record.failure();
    if (Result<void> migrated = migrateRecord((*record)->connection()); !migrated)
        return migrated;
    return (*record)->inTransaction(QStringLiteral("cannot set the rights"), [](QSqlQuery &query) {
        for (const QString &statement : recordServerRights())
            if (!query.exec(statement))
                return false;
        return true;
    });
}
