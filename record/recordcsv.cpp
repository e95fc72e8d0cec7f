// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/recordcsv.h"

#include <QRegularExpression>

namespace {

// A spreadsheet takes a cell that starts with one of these as a formula (a
// tab or a carriage return in front of one as well), and a formula can run
// commands or send the sheet away. A plain number stays a number.
bool readAsFormula(const QString &field)
{
    static const QRegularExpression number(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    if (field.isEmpty() || number.match(field).hasMatch())
        return false;
    const QChar first = field.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r';
}

} // namespace

QStringList recordCsvHeader()
{
    return {QStringLiteral("child"),  QStringLiteral("session"), QStringLiteral("time"),  QStringLiteral("operation"),
            QStringLiteral("top"),    QStringLiteral("bottom"),  QStringLiteral("given"), QStringLiteral("verdict"),
            QStringLiteral("millis"), QStringLiteral("retry")};
}

QByteArray csvRecord(const QStringList &fields)
{
    QByteArray line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        const QString field = readAsFormula(fields.at(i)) ? u'\'' + fields.at(i) : fields.at(i);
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
