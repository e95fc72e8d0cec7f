// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/recordcsv.h"

#include "record/recorddatabase.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// A spreadsheet takes a cell that starts with one of these as a formula (a
// tab or a carriage return in front of one as well), and a formula can run
// commands or send the sheet away. A plain number stays a number.
bool readAsFormula(const QString &field)
{
    // Matches whole numbers only, over the entire field: "-3" passes untouched, while "-3.5" and
    // "+1+2" still count as formulas. \z, unlike $, does not let a trailing line break through.
    static const QRegularExpression number(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    if (field.isEmpty() || number.match(field).hasMatch())
        return false;
    const QChar first = field.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r';
}

} // namespace

// The order is tied to answersCsv, which writes the child's name and then its nine selected
// columns; a change here needs the same change there.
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
        // The apostrophe is added before the quoting test, so it ends up inside the quotes: =A,B
        // is written as "'=A,B".
        const QString field = readAsFormula(fields.at(i)) ? u'\'' + fields.at(i) : fields.at(i);
        if (field.contains(u',') || field.contains(u'"') || field.contains(u'\r') || field.contains(u'\n')) {
            QString quoted = field;
            // Inner quotes are doubled before the outer pair goes on: say "hi" becomes "say
            // ""hi""".
            quoted.replace(u'"', QStringLiteral("\"\""));
            line += '"' + quoted.toUtf8() + '"';
        } else {
            line += field.toUtf8();
        }
    }
    return line + "\r\n";
}

std::optional<QList<CsvRow>> readCsv(const QByteArray &bytes, int *badLine)
{
    QString text = QString::fromUtf8(bytes);
    // Left in place, the mark would become part of the first field and keep a quote there from
    // opening.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QList<CsvRow> rows;
    CsvRow row;
    QString field;
    int line = 1;
    row.line = 1;
    bool quoted = false;
    bool anything = false; // the record has a field or a separator so far
    int quoteLine = 0;
    // Closes a record and resets the state. A blank line has neither text nor a separator and adds
    // no row, whereas "a," gives two fields, the second empty, and a lone "" gives one empty
    // field.
    const auto endRecord = [&] {
        if (anything || !field.isEmpty()) {
            row.fields << field;
            rows << row;
        }
        row = CsvRow {};
        field.clear();
        anything = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n')
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only at the field's start; after other text, as in 5", it
        // is kept as a plain character.
        if (c == u'"' && field.isEmpty()) {
            quoted = true;
            anything = true;
            quoteLine = line;
        } else if (c == u',') {
            row.fields << field;
            field.clear();
            anything = true;
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            // Drops the CR of a CRLF and leaves the LF to end the record. A CR on its own is kept
            // as text.
            continue;
        } else if (c == u'\n') {
            endRecord();
            ++line;
            row.line = line;
        } else {
            if (!anything && field.isEmpty())
                row.line = line;
            field += c;
            anything = true;
        }
    }
    if (quoted) {
        if (badLine)
            *badLine = quoteLine;
        return std::nullopt;
    }
    // Adds a last record that has no line end; after a final line break there is nothing left to
    // add.
    endRecord();
    return rows;
}

Result<QByteArray> answersCsv(RecordDatabase &record, const RecordChild &child)
{
    QSqlQuery query(record.connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT session, at, operation, top, bottom, given, verdict, millis, retry"
                                 " FROM answers WHERE child = ? ORDER BY id"));
    query.addBindValue(child.id);
    if (!query.exec())
        return databaseFailure(QStringLiteral("cannot read %1's answers").arg(child.name), query.lastError());
    QByteArray csv = csvRecord(recordCsvHeader());
    while (query.next()) {
        csv += csvRecord({child.name, query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                          query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
                          query.value(6).toString(), query.value(7).toString(), query.value(8).toString()});
    }
    // The loop also ends on a read error, and without this check a shortened export would pass for
    // a complete one.
    if (query.lastError().isValid())
        return databaseFailure(QStringLiteral("cannot read %1's answers").arg(child.name), query.lastError());
    return csv;
}
