// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "report/progresssource.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QMarginsF>
#include <QPageSize>
#include <QStyledItemDelegate>
#include <QWidget>
#include <map>
#include <set>
#include <memory>

class QCalendarWidget;
class QComboBox;
class QLabel;
class QPagedPaintDevice;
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
// details.
QTableView *makeFactTableView(FactTableModel *model, QStyledItemDelegate *delegate, QLabel *details);

// One operation's facts as a table: a cell per fact, its state by the quick
// time chosen, and its details asked from the source when a cell is looked at.
class FactGridModel : public FactTableModel {
    Q_OBJECT
public:
    enum Role {
        StateRole = Qt::UserRole + 1,
        ChosenRole, // false for a fact outside the child's chosen tables and range
    };

    FactGridModel(Operation operation, QObject *parent = nullptr);
    void setFacts(ProgressSource *source, qint64 child, const QList<FactSummary> &facts, int side);
    void setQuickMillis(qint64 millis);
    // The facts chosen for practice (report/progresssummary.h chosenFacts);
    // the others are marked as not chosen.
    void setChosen(const QList<Fact> &chosen);
    bool isChosen(int row, int column) const;

    QVariant data(const QModelIndex &index, int role) const override;
    FactMastery state(int row, int column) const;
    // "7 − 3: asked 5 times, right 3, wrong 2 (8, 6), median time 2.1 s".
    QString details(int row, int column) const override;

private:
    ProgressSource *m_source = nullptr;
    qint64 m_child = 0;
    qint64 m_quickMillis = defaultQuickMillis;
    std::map<Fact, FactSummary> m_facts;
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

// The parents' Progress page: a chosen child's grids of facts, the days
// practised and the weeks, and the report as a PDF or on paper.
class ProgressPage : public QWidget {
    Q_OBJECT
public:
    // The source is the family's record by default; another can be given.
    explicit ProgressPage(std::shared_ptr<ProgressSource> source, QWidget *parent = nullptr);

    static std::shared_ptr<ProgressSource> openRecord(const QString &path, QString *problem);

    void refresh();
    bool selectChild(const QString &name);
    // For a page inside another that chooses the child itself.
    void hideChildChooser();
    void setQuickMillis(qint64 millis);
    bool savePdf(const QString &file);

    bool isEmptyShown() const;
    QString emptyText() const;
    QString problem() const;
    FactGridModel *grid(Operation operation) const;

private:
    void showChild();
    void showDay(QDate day);

    std::shared_ptr<ProgressSource> m_source;
    QList<RecordChild> m_children;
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
    QChart *m_chart = nullptr;
    QTableWidget *m_weeks = nullptr;
};

// The paper the report is laid out for: Letter where the system's locale
// measures in inches (the United States), A4 elsewhere.
QPageSize reportPageSize();
// The report's margins, in millimetres.
QMarginsF reportMargins();
// The name Save as PDF proposes: "Sam – Chalkpad report – 2026-12-14.pdf"
// in the Documents folder.
QString proposedReportFile(const QString &childName, QDate today);

// The report of each child given (every child when the list is empty) into
// a PDF (quickMillis: childsOwnQuickMillis, or one time for every child):
// one page per child with the name, the period, the summary, the grids and
// a table of the last weeks; a child without answers gets one line. Margins
// of 15 mm, text of 9 pt or more. Needs a QApplication, but no display.
Result<void> writeProgressPdf(ProgressSource &source, const QList<RecordChild> &children, qint64 quickMillis,
                              const QString &file, const QPageSize &pageSize = reportPageSize());
// The same onto any paged device (a printer).
Result<void> paintProgressReport(ProgressSource &source, const QList<RecordChild> &children, qint64 quickMillis,
                                 QPagedPaintDevice &device);
