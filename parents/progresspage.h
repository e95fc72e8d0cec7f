// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// moc cannot read <compare> (common/fact.h) before any Qt header.
#include <QAbstractTableModel>
#include "report/factstate.h"
#include "report/progresssummary.h"
#include "settings/practicesettings.h"

#include <QDate>
#include <QMarginsF>
#include <QPageSize>
#include <QStyledItemDelegate>
#include <QWidget>
#include <map>
#include <set>
#include <memory>

class QCalendarWidget;
class RecordQueries;
class RecordService;
class QComboBox;
class QLabel;
class QPagedPaintDevice;
class QSplitter;
class QStackedWidget;
class QTableView;
class QTableWidget;
class QTabWidget;
class QChart;

// One operation's facts as a square table, a cell per fact (the grid of a
// subtraction or a division being that of the fact it undoes), numbered
// 0 .. side - 1 each way. The family's and the class's grids differ only in
// what a cell holds.
class FactTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FactTableModel(Operation operation, QObject *parent = nullptr);
    Operation operation() const { return m_operation; }
    // What the cell holds, in words, for the line under the grid.
    virtual QString details(int row, int column) const = 0;
    // The cell is pointed at, clicked or moved to: a model whose details
    // come from the record asks for them now (detailsWanted), never in data().
    virtual void lookAt(int /*row*/, int /*column*/) { }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    // Within a model reset.
    void setSide(int side) { m_side = side; }
    int side() const { return m_side; }

private:
    Operation m_operation;
    int m_side = 10;
};

// A table view for a FactTableModel: fixed cells painted by the delegate,
// and the details of the cell pointed at, clicked or moved to shown in
// details, again when they arrive later (and in the tooltip, if it shows).
QTableView *makeFactTableView(FactTableModel *model, QStyledItemDelegate *delegate, QLabel *details);

// One operation's facts as a table: a cell per fact, its state by the quick
// time chosen, and its details (the wrong answers, the median time) asked for
// when a cell is looked at, kept per cell once they came.
class FactGridModel : public FactTableModel {
    Q_OBJECT
public:
    enum Role {
        StateRole = Qt::UserRole + 1,
        ChosenRole, // false for a fact outside the child's chosen tables and range
    };

    FactGridModel(Operation operation, QObject *parent = nullptr);
    // Another child's facts (or the same again): the details kept go.
    void setFacts(const QList<FactSummary> &facts, int side);
    // The details of a fact that detailsWanted asked for.
    void setDetails(const Fact &fact, const Result<FactDetails> &details);
    bool hasDetails(int row, int column) const;
    void lookAt(int row, int column) override;
    void setQuickMillis(qint64 millis);
    // The facts chosen for practice (report/progresssummary.h chosenFacts);
    // the others are marked as not chosen.
    void setChosen(const QList<Fact> &chosen);
    bool isChosen(int row, int column) const;

    QVariant data(const QModelIndex &index, int role) const override;
    FactMastery state(int row, int column) const;
    // "7 − 3: asked 5 times, right 3, wrong 2 (8, 6), median time 2.1 s".
    QString details(int row, int column) const override;

signals:
    // A cell of an asked fact was looked at whose details are not here yet.
    void detailsWanted(const Fact &fact);

private:
    qint64 m_quickMillis = defaultQuickMillis;
    std::map<Fact, FactSummary> m_facts;
    std::map<Fact, Result<FactDetails>> m_details;
    std::set<Fact> m_asked; // wanted, not come yet
    std::set<Fact> m_chosen;
    bool m_anyChosen = false; // none given: every fact counts as chosen
};

// A cell painted in its state's colour, with the state's mark, so the grid
// reads the same to a parent who cannot tell the colours apart.
class FactCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // chosen false: the fact's table is not among those chosen for practice,
    // greyed and hatched over its state.
    static void paintCell(QPainter &painter, const QRectF &rect, std::optional<FactMastery> state, bool chosen = true);
    static QString stateName(FactMastery state);
};

// The quick time that the parents set for each child's practice, with the
// child's typing time added (see childQuickMillis), rather than one for all.
inline constexpr qint64 childsOwnQuickMillis = -1;

// Everything a child's page of the report shows but the curve, read in one
// go on the record's thread: the page and the PDF draw from it.
struct ChildProgress {
    RecordChild child;
    // Why the child's answers could not be read; empty when they were.
    QString problem;
    QList<FactSummary> facts;
    QList<DaySummary> days;
    PracticeSettings settings;
    std::optional<ProgressSummary> summary;
    QString summaryProblem;
    // None on a record without the practice's memory, or when it failed
    // (practiceProblem).
    std::optional<PracticeHistory> practice;
    QString practiceProblem;
    qint64 quickMillis = defaultQuickMillis; // the time the grids go by
    std::optional<DayDetails> lastDay;
    QString lastDayProblem;
};

// Reads the child's progress (quickMillis: childsOwnQuickMillis, or one time
// for every child), with the child's practice settings from their options
// file. For the record's thread, or a tool's own.
ChildProgress readChildProgress(RecordQueries &queries, const RecordChild &child, qint64 quickMillis, QDate today);

// The parents' Progress page: a chosen child's grids of facts, the days
// practised and the weeks, and the report as a PDF or on paper. Everything
// is read through the record's service; the page shows what it has and
// says what it is still reading.
class ProgressPage : public QWidget {
    Q_OBJECT
public:
    // record: the family's record, or the class's; it outlives the page.
    explicit ProgressPage(RecordService &record, QWidget *parent = nullptr);

    // Reads the children again, keeping the one chosen.
    void refresh();
    // False for a child not (yet) in the list.
    bool selectChild(const QString &name);
    // For a page inside another that chooses the child itself: this child
    // only, without the chooser.
    void showOnly(const RecordChild &child);
    void hideChildChooser();
    void setQuickMillis(qint64 millis);
    // Starts writing the chosen child's report; pdfSaved says how it went.
    void savePdf(const QString &file);

    // A read for the page is under way.
    bool isLoading() const { return m_loading > 0; }
    bool isEmptyShown() const;
    QString emptyText() const;
    QString problem() const;
    FactGridModel *grid(Operation operation) const;

signals:
    // The chosen child's grids, days and summary are shown (or why not).
    void childShown();
    // The curve over the weeks is worked out, and drawn where the Over Time
    // tab has been shown (its chart is made when it is first shown).
    void curveShown();
    void pdfSaved(bool ok);

private:
    void readChildren();
    void showChild();
    void showProgress(const ChildProgress &progress);
    void showCurve(const QList<WeekPoint> &weeks, const QList<OperationCurve> &curves);
    // The Over Time tab is shown: its chart made, and it and the table
    // brought up to the weeks and curves last given.
    void showWeeks();
    void showDay(QDate day);
    void takeDetails(Operation operation, qint64 child, const Fact &fact, const Result<FactDetails> &details);
    std::optional<RecordChild> chosenChild() const;
    void setLoading(int change);

    RecordService &m_record;
    QList<RecordChild> m_children;
    bool m_only = false; // one child given by the page around this one
    int m_serial = 0; // of the child's read last asked for; an older one is not shown
    int m_loading = 0;
    std::optional<ChildProgress> m_shown;
    qint64 m_quickMillis = childsOwnQuickMillis;
    QComboBox *m_child = nullptr;
    QComboBox *m_quick = nullptr;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_empty = nullptr;
    QLabel *m_problem = nullptr;
    QLabel *m_summary = nullptr;
    QLabel *m_practice = nullptr;
    QTabWidget *m_tabs = nullptr;
    QList<FactGridModel *> m_models;
    QList<QWidget *> m_gridBoxes;
    QLabel *m_details = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    QLabel *m_dayDetails = nullptr;
    QSplitter *m_overTime = nullptr;
    QChart *m_chart = nullptr; // made with the Over Time tab's first showing
    QTableWidget *m_weeks = nullptr;
    QList<WeekPoint> m_weekPoints;
    QList<OperationCurve> m_curves;
    bool m_weeksFilled = false;
    bool m_chartDrawn = false;
    QLabel *m_status = nullptr;
    QList<QWidget *> m_buttons; // the report's, while a child is shown
};

// The paper the report is laid out for: Letter where the system's locale
// measures in inches (the United States), A4 elsewhere.
QPageSize reportPageSize();
// The report's margins, in millimetres.
QMarginsF reportMargins();
// The name Save as PDF proposes: "Sam – Chalkpad report – 2026-12-14.pdf"
// in the Documents folder.
QString proposedReportFile(const QString &childName, QDate today);

// The report of each child given into a PDF: one page per child with the
// name, the period, the summary, the grids and a table of the last weeks; a
// child without answers gets one line. Margins of 13 mm, text of 9 pt or
// more. Needs a QApplication, but no display, and no window's thread.
Result<void> writeProgressPdf(const QList<ChildProgress> &children, const QString &file,
                              const QPageSize &pageSize = reportPageSize());
// Each child given (every child when the list is empty) read through
// queries (quickMillis as readChildProgress), then written as above.
Result<void> writeProgressPdf(RecordQueries &queries, const QList<RecordChild> &children, qint64 quickMillis,
                              const QString &file, const QPageSize &pageSize = reportPageSize());
// The same onto any paged device (a printer).
Result<void> paintProgressReport(const QList<ChildProgress> &children, QPagedPaintDevice &device);
