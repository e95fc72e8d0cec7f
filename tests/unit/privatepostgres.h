// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PostgreSQL server of the test's own: a cluster in a temporary folder,
// listening only on a Unix socket there, stopped and removed at the end.
// PostgreSQL refuses to run as root, so under root (CI) the server runs as
// the unprivileged account "nobody"; log-ins are trusted on the socket, so
// the test can connect as any database role (the pupils, the teacher).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <unistd.h>

class PrivatePostgres {
public:
    PrivatePostgres() : m_dir(QStringLiteral("/tmp/chalkpad-pg-XXXXXX")) { }
    ~PrivatePostgres() { stop(); }
    PrivatePostgres(const PrivatePostgres &) = delete;
    PrivatePostgres &operator=(const PrivatePostgres &) = delete;

    // The newest PostgreSQL under /usr/lib/postgresql; empty when none.
    static QString binFolder()
    {
        QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        std::sort(versions.begin(), versions.end(),
                  [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
            const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it);
            if (QFile::exists(bin + QStringLiteral("/initdb")))
                return bin;
        }
        return QString();
    }

    // Makes the cluster, starts it and creates the database "chalkpad".
    // Gives what went wrong, or an empty text.
    QString start()
    {
        m_bin = binFolder();
        if (m_bin.isEmpty())
            return QStringLiteral("no PostgreSQL under /usr/lib/postgresql (scripts/setup.sh installs it)");
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        if (::geteuid() == 0 && ::chown(QFile::encodeName(m_dir.path()).constData(), 65534, 65534) != 0)
            return QStringLiteral("cannot hand the folder to nobody");
        if (QString error = run(m_bin + QStringLiteral("/initdb"),
                                {QStringLiteral("-D"), dataFolder(), QStringLiteral("-U"), QStringLiteral("postgres"),
                                 QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
                                 QStringLiteral("UTF8"), QStringLiteral("--locale=C"), QStringLiteral("--no-sync")});
            !error.isEmpty())
            return error;
        if (QString error = startServer(); !error.isEmpty())
            return error;
        m_running = true;
        return sql(QStringLiteral("postgres"), QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE chalkpad"));
    }

    QString startServer()
    {
        return run(m_bin + QStringLiteral("/pg_ctl"),
                   {QStringLiteral("-D"), dataFolder(), QStringLiteral("-l"), m_dir.filePath(QStringLiteral("log")),
                    QStringLiteral("-w"), QStringLiteral("-o"),
                    QStringLiteral("-k %1 -c listen_addresses='' -F").arg(m_dir.path()), QStringLiteral("start")});
    }
    QString stopServer()
    {
        return run(m_bin + QStringLiteral("/pg_ctl"),
                   {QStringLiteral("-D"), dataFolder(), QStringLiteral("-m"), QStringLiteral("immediate"),
                    QStringLiteral("-w"), QStringLiteral("stop")});
    }
    void stop()
    {
        if (m_running)
            stopServer();
        m_running = false;
    }

    // The record's address as the administrator's settings give it, for
    // one role of the server.
    QString uri(const QString &role) const
    {
        return QStringLiteral("postgresql:///chalkpad?host=%1&user=%2").arg(m_dir.path(), role);
    }

    // Runs statements through psql as a role; gives psql's complaint, or an
    // empty text.
    QString sql(const QString &role, const QString &database, const QString &statements) const
    {
        return run(m_bin + QStringLiteral("/psql"),
                   {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                    QStringLiteral("-h"), m_dir.path(), QStringLiteral("-U"), role, QStringLiteral("-d"), database,
                    QStringLiteral("-c"), statements});
    }

private:
    QString dataFolder() const { return m_dir.filePath(QStringLiteral("data")); }

    // As nobody when this is root; psql needs no such care but it does no harm.
    QString run(const QString &program, const QStringList &arguments) const
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setWorkingDirectory(m_dir.path());
        if (::geteuid() == 0)
            process.start(QStringLiteral("setpriv"),
                          QStringList {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                       QStringLiteral("--clear-groups"), QStringLiteral("--"), program}
                              + arguments);
        else
            process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAll()));
        return QString();
    }

    QTemporaryDir m_dir;
    QString m_bin;
    bool m_running = false;
};
