// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QCommandLineOption>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// What a program's command line offers besides --help and --version.
struct CommandLineInterface {
    QString description; // the first lines of --help
    QList<QCommandLineOption> options;
    // Looks at the options given (by first name); a message returned is
    // printed and ends the program with status 2.
    std::function<QString(const QHash<QString, QString> &)> check;
    // One argument besides the options, given to check and in values under
    // the empty name: its name in the help and what it is; empty: none.
    QString argument {};
    QString argumentDescription {};
};

// The command line of a program that takes no arguments (or the one it names) but --help,
// --version and the options describe() names (their values go into values,
// by the option's first name). Read before any window system is asked for,
// so the answers work without a display. describe() is called once the
// user's translation is in place, so the help comes in the user's language.
// Returns the exit status when the program is to end here: 0 after --help
// or --version, 2 (after a one-line message on standard error) for anything
// else on the command line.
std::optional<int> answerCommandLine(int &argc, char **argv, const char *program,
                                     const std::function<CommandLineInterface()> &describe,
                                     QHash<QString, QString> *values = nullptr);
