// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// moc cannot read <compare> when it comes before any Qt header, as it
// does at the top of classreport.h; progresspage.h brings Qt's first.
#include "parents/progresspage.h"
#include "record/recordvalues.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QWidget>
#include <map>
#include <optional>

class Feedback;
class RecordService;
class ProgressPage;
class QStackedWidget;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTreeWidget;

// One operation's facts over the chosen pupils: a cell per fact with how
// many of them know it, so the teacher sees which facts to teach next.
class ClassGridModel : public FactTableModel {
    Q_OBJECT
public:
    enum Role {
        // The share of the chosen pupils who know the fact, 0 … 1; none for
        // a fact nobody was asked.
        ShareRole = Qt::UserRole + 1,
        // Whether the cell holds a fact at all (a division by 0 does not).
        HasFactRole,
    };

    explicit ClassGridModel(Operation operation, QObject *parent = nullptr);
    void setFacts(const QList<ClassFact> &facts, int pupils, int side);
    int pupils() const { return m_pupils; }
    bool isEmpty() const { return m_facts.empty(); }
    // The fact in the cell with its counts; none when nobody was asked it.
    std::optional<ClassFact> fact(int row, int column) const;
    // "7/12": known by 7 of the 12 chosen pupils who practised it; empty
    // when never asked.
    QString countText(int row, int column) const;
    // "8 × 7: known by 7 of 12 who practised it", and who misses it.
    QString details(int row, int column) const override;

    QVariant data(const QModelIndex &index, int role) const override;

private:
    int m_pupils = 0;
    std::map<Fact, ClassFact> m_facts;
};

// A cell in the colour of its share on one sequential scale, light (few
// know it) to dark (all do), which keeps its order in grey and to the
// common kinds of colour blindness; the count is written in it as well.
class ClassCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // share: none for a fact nobody was asked (a plain cell); hasFact false
    // for a cell without a fact (hatched).
    static void paintCell(QPainter &painter, const QRectF &rect, bool hasFact, std::optional<double> share,
                          const QString &text);
    static QColor shareColour(double share);
};

// The teacher's page: the class as a sortable table of pupils (groups,
// last day, this week's answers, right at the first try, facts known and to
// work on), a group chosen or the whole class, groups made and changed; the
// class grids over the chosen pupils; a pupil's own report, the parents'
// Progress page over the same source; the chosen pupils' answers as CSV.
// Everything is read through the class's record service (the school's
// server), beside the window, which shows what it has meanwhile.
class ClassPage : public QWidget {
    Q_OBJECT
public:
    // school: the class's record; it outlives the page.
    ClassPage(RecordService &school, Feedback &feedback, QWidget *parent = nullptr);

    // Reads the class again, keeping the group and the pupil chosen.
    void refresh();
    // An empty name chooses the whole class; its facts are read next.
    // False for an unknown group.
    bool selectGroup(const QString &group);
    // Reads the pupil's report, then shows it (reportRead). False for a
    // pupil not in the list.
    bool selectPupil(const QString &name);
    // Starts writing the chosen pupils' answers into file; exported says
    // how it went, and on failure a box has said why.
    void exportCsv(const QString &file);
    // Makes the group, or replaces its members (none removes it), then
    // reads the class again; groupChanged says how it went.
    void changeGroup(const QString &group, const QStringList &pupils);
    // A read of the class, or of the pupil's report, is under way (or the
    // report read is yet to come forward).
    bool isReading() const;

    // The pupils in the list, by name.
    QStringList listedNames() const;
    ClassGridModel *grid(Operation operation) const;
    // Made when the first pupil is chosen.
    ProgressPage *pupilReport() const { return m_report; }
    bool isReportShown() const;
    bool isEmptyShown() const;
    // The report's place says the chosen pupil has no answers.
    bool isNoAnswersShown() const;
    QString problem() const;

    static QString titleText() { return tr("Class - Chalkpad Pictures"); }

signals:
    // A read of the class was shown (or its failure).
    void classRead();
    // A pupil's report was read and shown (or its failure).
    void reportRead();
    void exported(bool ok);
    void groupChanged(bool ok);

private:
    bool wholeClass() const;
    void read(const QString &group);
    void showView(const Result<ClassRead> &view);
    void showList(const QString &group, const QList<PupilFigures> &figures);
    void editGroup();
    void showNoAnswers(const QString &name);
    void showGrids(const QList<ClassFact> &facts);
    void choosePupil();
    // forward: the report's tab comes to the front once it is read.
    void showReport(const RecordChild &pupil, bool forward);
    void reportShown();
    void showReading();
    void logGrids() const;
    void say(const QString &message);

    RecordService &m_school;
    Feedback &m_feedback;
    int m_serial = 0; // of the last read asked for; an older one is not shown
    int m_reading = 0;
    std::optional<RecordChild> m_reportPupil; // whose report was asked for last
    bool m_reportForward = false;
    bool m_reportComing = false; // read, and to come forward at the next turn
    QList<ClassPupil> m_pupils;
    QLabel *m_status = nullptr;
    QStackedWidget *m_reportStack = nullptr;
    QComboBox *m_group = nullptr;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_export = nullptr;
    QTabWidget *m_views = nullptr;
    QWidget *m_grids = nullptr;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_empty = nullptr;
    QTabWidget *m_gridTabs = nullptr;
    QList<ClassGridModel *> m_models;
    QList<QTableView *> m_gridViews;
    QLabel *m_details = nullptr;
    QLabel *m_problem = nullptr;
    QLabel *m_noAnswers = nullptr;
    ProgressPage *m_report = nullptr;
};
