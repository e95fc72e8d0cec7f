// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A school's server: where its address leads, and setting it up.
// RecordDatabase::connectServer and openServer connect to it; serversync.h
// sends the family's answers there.
#include "common/result.h"

#include <QString>

// What a libpq connection URI (postgresql://host:port/database,
// postgresql:///database?host=/run/postgresql) asks for, as Qt's PostgreSQL
// driver takes it.
struct ServerAddress {
    // The address without the password or the query (which may name a file
    // holding one), for messages.
    QString shown;
    QString host;
    int port = -1;
    QString database;
    QString user;
    // libpq's key='value' pairs of the URI's query, connect_timeout among them.
    QString connectOptions;
};

// A URI with a password is refused (Unsupported): pupils can read the
// settings it comes from. The connection is to wait for the server as long
// as the URI's connect_timeout says, 5 s without one (never forever), and at
// most connectLimitS when that is given (libpq waits 2 s at least). A
// timeZone given is the session's from its start (libpq's options, sent
// with the log-in: no round trip of its own), beside any options the URI
// gives.
Result<ServerAddress> serverAddress(const QString &uri, int connectLimitS = 0, const QString &timeZone = {});

// Creates or updates the server's tables and sets who may do what
// (recordServerRights); the administrator's run.
Result<void> setupRecordServer(const QString &uri);
