// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class Feedback;
class ParentPicturesWindow;
class RecordService;

// The parents' and teacher's program put together in one place: the
// family's record and, where the administrator names one, the school's
// server, each behind a record service of its own; the window; and the
// pages the window asks for, each given the service it reads. Declared
// before the window, the services outlive every page.
class ParentsProgram : public QObject {
    Q_OBJECT
public:
    struct Places {
        QString pictures; // the family's media folder
        QString record; // the family's record file
        QString server; // the school's server; empty in a family
    };
    // This account's folder and record, the administrator's server.
    static Places defaultPlaces();

    // What the command line asked for besides the window.
    struct Request {
        std::optional<QString> pdf; // the report's file: no window
        QString child; // with pdf: this child only
        QString group; // with pdf: this group of the class only
        bool classReport = false; // with pdf: the class's (or the group's), as its teacher
    };
    // --pdf, --child, --group, --class, --help and --version. Returns the
    // exit status when the program is to end here (0 after --help or
    // --version, 2 after a message for anything else); otherwise fills
    // request. Read before any window system is asked for.
    static std::optional<int> readCommandLine(int &argc, char **argv, Request *request);
    // The report a request with pdf asks for, as writeChildrenReport or
    // writeClassReport; the application's object is made by then.
    static int writeReport(const Request &request);
    // Once the window's application object is made: its names, and the
    // same shipped pack the board finds.
    static void prepareApplication();

    // Without a window (--pdf): the children's report of the family's
    // record (child: that one only), or the class's (group: that group
    // only) as its teacher on the school's server. The exit status: 0 when
    // written, 1 when the record or the file failed, 2 for a child or a
    // group that is not there.
    static int writeChildrenReport(const QString &file, const QString &child);
    static int writeClassReport(const QString &file, const QString &group);

    ParentsProgram(Feedback &feedback, const Places &places);
    // school: null in a family (no class is offered).
    ParentsProgram(Feedback &feedback, const QString &pictures, std::unique_ptr<RecordService> record,
                   std::unique_ptr<RecordService> school);
    ~ParentsProgram() override;

    ParentPicturesWindow &window() { return *m_window; }
    RecordService &record() { return *m_record; }
    // Shows the window, in front, and asks the server about the class.
    void show();

    // Each opens its page, or brings it forward when it is open already.
    void openProgressPage();
    void openChildrenPage();
    void openPracticeDialog();
    // False, doing nothing, unless the server said the account teaches the
    // class. The page goes when it is closed.
    bool openClassPage();

signals:
    // The server said whether this account teaches the class, or could not
    // be asked (offered false; asked again when the window is next active).
    void classChecked(bool offered);

private:
    void checkClass();

    Feedback &m_feedback;
    std::unique_ptr<RecordService> m_record;
    std::unique_ptr<RecordService> m_school;
    std::unique_ptr<ParentPicturesWindow> m_window;
    bool m_classChecking = false;
    bool m_classKnown = false; // the server answered yes or no; no more asking
};
