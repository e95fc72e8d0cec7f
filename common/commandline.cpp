// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

std::optional<int> answerCommandLine(int &argc, char **argv, const char *program, const QString &description,
                                     const QList<QCommandLineOption> &options, QHash<QString, QString> *values)
{
    // The parser's help names the program from the running application.
    const QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOptions(options);
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "%s: %s Try '%s --help'.\n", program, qPrintable(parser.errorText()), program);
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
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "%s: unexpected argument '%s'. Try '%s --help'.\n", program,
                     qPrintable(parser.positionalArguments().constFirst()), program);
        return 2;
    }
    if (values) {
        for (const QCommandLineOption &option : options)
            if (parser.isSet(option))
                values->insert(option.names().constFirst(), parser.value(option));
    }
    return std::nullopt;
}
