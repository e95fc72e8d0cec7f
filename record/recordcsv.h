// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/result.h"
#include "record/recordvalues.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

// The record's answers as CSV for a spreadsheet or a script: UTF-8, one
// header row, CRLF after every row and quotes only where a field needs them
// (RFC 4180). The columns, in this order:
//   child, session, time (ISO 8601, UTC), operation (add, subtract,
//   multiply, divide or empty before one is chosen), top, bottom, given (as
//   typed), verdict (correct, wrong, empty, refused), millis, retry (1 for
//   an answer to a problem the child got wrong just before, which says
//   nothing of what the child knows; 0 for a first try)
QStringList recordCsvHeader();

class RecordDatabase;

// The child's answers as CSV, oldest first, in the columns above.
Result<QByteArray> answersCsv(RecordDatabase &record, const RecordChild &child);

// One row with its line end. A field that a spreadsheet would take for a
// formula (it starts with =, +, -, @, a tab or a carriage return, and is not
// a plain number such as -3) gets a ' in front, which the spreadsheet shows as
// text and does not evaluate.
QByteArray csvRecord(const QStringList &fields);

// One record of a CSV file as read: its fields and the line it starts on
// (from 1; a quoted field may run over several lines).
struct CsvRow {
    int line = 0;
    QStringList fields;
};

// Reads CSV as RFC 4180 writes it, and as spreadsheets and school systems
// write it in practice: UTF-8 with or without a byte order mark, CRLF or LF,
// quoted fields with "" for a quote and line breaks inside, blank lines
// skipped. A quote left open at the end is an error: the line where the
// field started, in *badLine.
std::optional<QList<CsvRow>> readCsv(const QByteArray &bytes, int *badLine = nullptr);
