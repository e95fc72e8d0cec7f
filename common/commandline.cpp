// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/commandline.h"

#include "common/translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

// Works through the arguments in a fixed order: parse errors, --help, --version, surplus
// arguments, then the caller's check. The first that applies prints its text and returns a status;
// when none does, the collected values are handed out and nullopt lets the program go on. The
// QCoreApplication lives only for this call, so the caller can create its own application object
// afterwards.
std::optional<int> answerCommandLine(int &argc, char **argv, const char *program,
                                     const std::function<CommandLineInterface()> &describe,
                                     QHash<QString, QString> *values)
{
    // The parser's help names the program from the running application.
    QCoreApplication core(argc, argv);
    installTranslations(&core);
    const CommandLineInterface wanted = describe();
    QCommandLineParser parser;
    parser.setApplicationDescription(wanted.description);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("CommandLine", "Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QCoreApplication::translate("CommandLine", "Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOptions(wanted.options);
    if (!wanted.argument.isEmpty())
        parser.addPositionalArgument(wanted.argument, wanted.argumentDescription);
    const QString tryHelp = QCoreApplication::translate("CommandLine", "Try '%1 --help'.").arg(QLatin1String(program));
    // parse() only reports a failure, where process() would print and exit by itself; this way the
    // status goes back to the caller.
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "%s: %s %s\n", program, qPrintable(parser.errorText()), qPrintable(tryHelp));
        return 2;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", program, CHALKPAD_VERSION);
        return 0;
    }
    const QStringList arguments = parser.positionalArguments();
    // With no argument named the limit is 0; with one named, "a b" fails and the message quotes b,
    // the last.
    if (arguments.size() > (wanted.argument.isEmpty() ? 0 : 1)) {
        const QString unexpected
            = QCoreApplication::translate("CommandLine", "unexpected argument '%1'.").arg(arguments.constLast());
        std::fprintf(stderr, "%s: %s %s\n", program, qPrintable(unexpected), qPrintable(tryHelp));
        return 2;
    }
    QHash<QString, QString> given;
    // An option left out gets no entry, even if it has a default, so a lookup can tell given from
    // not given. One given twice keeps its last value.
    for (const QCommandLineOption &option : wanted.options)
        if (parser.isSet(option))
            given.insert(option.names().constFirst(), parser.value(option));
    if (!arguments.isEmpty())
        given.insert(QString(), arguments.constFirst());
    if (wanted.check) {
        if (const QString problem = wanted.check(given); !problem.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", program, qPrintable(problem));
            return 2;
        }
    }
    // Every path that returns a status leaves before this, so values is then untouched.
    if (values)
        *values = given;
    return std::nullopt;
}
