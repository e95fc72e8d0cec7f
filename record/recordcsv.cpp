// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/recordcsv.h"

QStringList recordCsvHeader()
{
    return {QStringLiteral("child"),     QStringLiteral("session"), QStringLiteral("time"),
            QStringLiteral("operation"), QStringLiteral("top"),     QStringLiteral("bottom"),
            QStringLiteral("given"),     QStringLiteral("verdict"), QStringLiteral("millis")};
}

QByteArray csvRecord(const QStringList &fields)
{
    QByteArray line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        const QString &field = fields.at(i);
        if (field.contains(u',') || field.contains(u'"') || field.contains(u'\r') || field.contains(u'\n')) {
            QString quoted = field;
            quoted.replace(u'"', QStringLiteral("\"\""));
            line += '"' + quoted.toUtf8() + '"';
        } else {
            line += field.toUtf8();
        }
    }
    return line + "\r\n";
}
