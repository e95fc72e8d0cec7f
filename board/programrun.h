// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/result.h"
#include "record/recorddatabase.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class ChildChooser;
class DesktopFeedback;
class Program;
class QSettings;

// A run of the child's program as main() starts it: who is practising, read
// from the record off the window's thread and asked with the chooser when
// the record has several children; then the Program for that child, with
// their options, their past, the administrator's locks and their record;
// and the run's end, when the board has closed or the chooser closed with
// nobody chosen. Nothing here waits in a loop of its own.
class ProgramRun : public QObject {
    Q_OBJECT
public:
    // What the command line chose.
    struct Choices {
        std::optional<int> zoom; // this run only
        std::optional<QString> child; // the child's name: no question asked
    };

    // The board's command line: --zoom, --child, --help and --version.
    // Returns the exit status when the program is to end here (0 after
    // --help or --version, 2 after a message for anything else); otherwise
    // fills choices. Read before any window system is asked for.
    static std::optional<int> readCommandLine(int &argc, char **argv, Choices *choices);

    explicit ProgramRun(Choices choices, QObject *parent = nullptr);
    ~ProgramRun() override;

    // Once the application object is made: starts reading who is
    // practising, and sets up what every window of the run takes (the
    // translations, the program's name, the shipped media). The rest follows
    // in the event loop.
    void start();
    // Null until the board is built.
    Program *program() const { return m_program.get(); }

signals:
    // The run is over, with the program's exit status: 0, or 2 when the
    // command line named a child the record does not have.
    void finished(int status);

private:
    void childrenRead(const Result<QList<RecordChild>> &found);
    void askWhoIsPractising();
    void openBoard(qsizetype chosen);

    Choices m_choices;
    QList<RecordChild> m_children;
    QPointer<ChildChooser> m_chooser;
    // In this order: the board's program uses the feedback and the store.
    std::unique_ptr<DesktopFeedback> m_feedback;
    std::unique_ptr<QSettings> m_store;
    std::unique_ptr<Program> m_program;
};
