// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/result.h"
#include "record/recorddatabase.h"

#include <QDate>
#include <QString>
#include <QStringList>

// Everything the record keeps about one child, out (a copy a parent or a
// pupil may ask for) and gone (erasure), and the answers older than a
// school's or a family's retention period.

// The version of the export's layout, written into child.json; a reader
// that meets a higher one knows the files changed.
inline constexpr int childExportVersion = 1;

// What an export wrote: the files in the folder and the rows in each.
struct ChildExport {
    QStringList files;
    qint64 answers = 0;
};

// Writes everything the record keeps about the child into folder (made
// when missing): child.json (the version, the child, when, and the files),
// and a CSV file per table (sessions with their options, answers, the
// summaries per fact and per day, the practice's state of each fact, the
// typing checks, the groups), each streamed row by row, so a million
// answers take seconds and little memory. CSV as recordcsv.h writes it.
Result<ChildExport> exportChild(RecordDatabase &record, const RecordChild &child, const QString &folder);

// Removes the child and every row about them (answers, sessions with
// their outbox, summaries, the practice's state, typing checks, group
// places). On the family's file the freed pages are overwritten
// (secure_delete), the write-ahead log emptied and the file rebuilt
// (VACUUM), so none of the child's bytes are left in the file. On a
// school's server the administrator or a teacher deletes the rows; what
// the server keeps of deleted rows until its own vacuum is the server's.
Result<void> eraseChild(RecordDatabase &record, const RecordChild &child);

// The options file of the child at position index among the children
// (0: the first, who keeps the program's file). For the first child the
// program's file takes the next child's own options (next: their number, 0
// when none follows), so the next child keeps their options and nothing of
// the erased child's stays; without a file of their own the program's file
// goes and the next child starts from the defaults. The files removed or
// replaced, for the log line.
Result<QStringList> eraseChildOptions(qint64 childId, int index, qint64 next);

// The first day kept under a retention of keepDays days on the day today:
// answers before its start (local time) go.
QDate firstKeptDay(const QDate &today, int keepDays);

// What a purge removed.
struct PurgeResult {
    qint64 answers = 0;
    qint64 sessions = 0;
    qint64 children = 0; // children whose summaries were rebuilt
};

// Deletes the answers given before the start of firstKept (local time),
// with the typing checks of those days and the sessions left without
// answers that started before it, and rebuilds the summaries of every
// child who lost answers from those that stay, in one transaction.
Result<PurgeResult> purgeAnswers(RecordDatabase &record, const QDate &firstKept);

// [Records] KeepDays= of the system-wide file: 0 for none (the default,
// and for anything but a whole number from 1).
int recordKeepDaysSetting();

// The child called name erased everywhere this account keeps them: the
// family's record at recordPath with their options file (above), and the
// school's server when server names one and has them (as its administrator
// or a teacher). One log line (chalkpad.records) says what was erased and
// where; the places are handed back. NotFound when no place has the child.
Result<QStringList> eraseChildEverywhere(const QString &name, const QString &recordPath, const QString &server);
