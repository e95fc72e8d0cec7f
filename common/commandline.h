// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QCommandLineOption>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The command line of a program that takes no arguments but --help,
// --version and the options it names (their values go into values, by the
// option's first name). Read before any window system is asked for, so both answers
// work without a display. Returns the exit status when the program is to
// end here: 0 after --help or --version, 2 (after a one-line message on
// standard error) for anything else on the command line.
std::optional<int> answerCommandLine(int &argc, char **argv, const char *program, const QString &description,
                                     const QList<QCommandLineOption> &options = {},
                                     QHash<QString, QString> *values = nullptr);
