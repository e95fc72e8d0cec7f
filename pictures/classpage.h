// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// moc cannot read <compare> when it comes before any Qt header, as it
// does at the top of classreport.h; progresssource.h brings Qt's first.
#include "report/progresssource.h"
#include "report/classreport.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>

class Feedback;
class ProgressPage;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTreeWidget;

// One operation's facts over the chosen pupils: a cell per fact with how
// many of them know it, so the teacher sees which facts to teach next.
class ClassGridModel : public QAbstractTableModel {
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
    Operation operation() const { return m_operation; }
    int pupils() const { return m_pupils; }
    bool isEmpty() const { return m_facts.empty(); }
    // The fact in the cell with its counts; none when nobody was asked it.
    std::optional<ClassFact> fact(int row, int column) const;
    // "7/30": known by 7 of the 30 chosen pupils; empty when never asked.
    QString countText(int row, int column) const;
    // "8 × 7: known by 7 of 30, asked to 12".
    QString details(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Operation m_operation;
    int m_pupils = 0;
    int m_side = 10;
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

// The teacher's page: the class (pupils and their groups), a group chosen
// or the whole class; the class grids over the chosen pupils; a pupil's own
// report, the parents' Progress page over the same source; the chosen
// pupils' answers as CSV. The source's connection stays open for the
// page's life; every read is on the window's thread, which owns it.
class ClassPage : public QWidget {
    Q_OBJECT
public:
    ClassPage(std::shared_ptr<ClassSource> source, Feedback &feedback, QWidget *parent = nullptr);

    // Reads the class again, keeping the group and the pupil chosen.
    void refresh();
    // An empty name chooses the whole class. False for an unknown group.
    bool selectGroup(const QString &group);
    // Shows the pupil's report. False for a pupil not in the list.
    bool selectPupil(const QString &name);
    // Writes the chosen pupils' answers; on failure a box says why.
    bool exportCsv(const QString &file);

    // The pupils in the list (the group chosen, or all) who have answered,
    // by their ids; a pupil named in a group before answering has none.
    QList<qint64> chosenPupils() const;
    QStringList listedNames() const;
    ClassGridModel *grid(Operation operation) const;
    ProgressPage *pupilReport() const { return m_report; }
    bool isReportShown() const;
    bool isEmptyShown() const;
    QString problem() const;

    static QString titleText() { return tr("Class - Chalkpad Pictures"); }

private:
    bool wholeClass() const;
    void showGroup();
    void showGrids();
    void choosePupil();
    void logGrids() const;
    void say(const QString &message);

    std::shared_ptr<ClassSource> m_source;
    Feedback &m_feedback;
    QList<ClassPupil> m_pupils;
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
    ProgressPage *m_report = nullptr;
};
