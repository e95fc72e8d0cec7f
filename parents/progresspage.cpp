// SPDX-License-Identifier: GPL-3.0-or-later
#include "parents/progresspage.h"
#include "parents/pagewindow.h"
#include "record/recordservice.h"
#include "settings/storedoptions.h"
#include "platform/appicon.h"
#include "report/progresssummary.h"
#include "settings/practicesettings.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCalendarWidget>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmapCache>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QTextCharFormat>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QtMath>
#include <QToolTip>
#include <QCursor>

namespace {

// The wording for Subtract and Divide tells the reader that their cells sit at the numbers of the
// inverse problem, as factOfCell places them. The page's group boxes, the grids' accessible names
// and the printed grids all take their title from here. The empty string after the switch is
// reached just for a value outside the enumeration.
QString operationTitle(Operation operation)
{
    switch (operation) {
    case Operation::Add:
        return ProgressPage::tr("Addition");
    case Operation::Subtract:
        return ProgressPage::tr("Subtraction (in the grid of the addition it undoes)");
    case Operation::Multiply:
        return ProgressPage::tr("Multiplication");
    case Operation::Divide:
        return ProgressPage::tr("Division (in the grid of the multiplication it undoes)");
    }
    return QString();
}

// One decimal, written with the decimal sign of the user's locale: 3200 becomes "3.2 s", or "3,2
// s" where a comma is usual.
QString secondsText(qint64 millis)
{
    return ProgressPage::tr("%1 s").arg(QLocale().toString(double(millis) / 1000.0, 'f', 1));
}

QString notChosenText()
{
    return ProgressPage::tr("not chosen for practice");
}

// The rule is spelled out in words here and is not derived from factMastery, so the two have to be
// changed together. The caller fills in the limit: a time in seconds, "any time" when there is no
// limit, or a general phrase for the page's legend.
QString knownRuleText(const QString &quick)
{
    return ProgressPage::tr("Known: right at the first try in at least two of the last three times it was shown"
                            " (a retry after a wrong answer does not count); quick: those two within %1.")
        .arg(quick);
}

QString axesText()
{
    return ProgressPage::tr("Rows: first number; columns: second number.");
}

// The return for a day without answers also keeps the percentage below from dividing by zero. 17
// right of 23 answers is 73.9 and shows as 74 %. A day with answers but no median time gets a dash
// in its place.
QString dayText(const DayDetails &day)
{
    if (day.answers == 0)
        return ProgressPage::tr("No practice on this day.");
    return ProgressPage::tr("answers: %1, right: %2 %, median time: %3")
        .arg(day.answers)
        .arg(qRound(100.0 * day.right / day.answers))
        .arg(day.medianMillis ? secondsText(*day.medianMillis) : QStringLiteral("-"));
}

// Okabe and Ito's palette, which the common kinds of colour blindness still
// tell apart; the mark in each cell says the same again.
struct StateLook {
    // The fill of the whole cell. paintCell chooses the colour of the mark by the state and not
    // from this value, so a darker or lighter fill may need another pen there.
    QColor colour;
    // Empty means that no mark is drawn, as for a fact that was never asked.
    QString mark;
};
StateLook lookOf(FactMastery state)
{
    switch (state) {
    case FactMastery::NeverAsked:
        return {QColor(0xf2, 0xf2, 0xf2), QString()};
    case FactMastery::MissedRecently:
        return {QColor(0xd5, 0x5e, 0x00), QStringLiteral("\u2717")};
    case FactMastery::Learning:
        return {QColor(0xf0, 0xe4, 0x42), QStringLiteral("\u2022")};
    case FactMastery::Known:
        return {QColor(0x56, 0xb4, 0xe9), QStringLiteral("\u2713")};
    case FactMastery::KnownQuick:
        return {QColor(0x00, 0x72, 0xb2), QStringLiteral("\u2605")};
    }
    return {};
}

// The order here is the order of the legend, on the page and in print. A new state has to be added
// by hand, or its colour would show in the grids without an entry that explains it.
constexpr FactMastery allStates[] = {FactMastery::NeverAsked, FactMastery::MissedRecently, FactMastery::Learning,
                                     FactMastery::Known, FactMastery::KnownQuick};

// The states, and a fact outside the chosen tables.
QList<std::pair<FactMastery, bool>> legendEntries()
{
    // Six entries result: the five states as chosen facts, then NeverAsked with false. In that
    // last pair the state gives just the ground under the hatching, since legendName ignores the
    // state of a fact that is not chosen.
    QList<std::pair<FactMastery, bool>> entries;
    for (FactMastery state : allStates)
        entries.append({state, true});
    entries.append({FactMastery::NeverAsked, false});
    return entries;
}

// The child's own quick time: what the parents chose for the child's
// practice, and the child's typing. Without timing every right answer is
// quick. quickMillis is the page's choice.
qint64 reportQuickMillis(const PracticeSettings &settings, const std::optional<PracticeHistory> &practice,
                         qint64 quickMillis)
{
    // childsOwnQuickMillis is a marker and not a time. Any other value is a limit picked on the
    // page, and it overrides the child's settings and typing time.
    if (quickMillis != childsOwnQuickMillis)
        return quickMillis;
    const qint64 millis
        = childQuickMillis(settings.quickMillis, practice ? practice->typingMillis : std::optional<qint64>());
    // Zero or less means no time limit. It becomes the largest qint64, so that a comparison with
    // the limit holds for any time and factMastery needs no special case. practiceText and
    // paintChild test for this same value to word the limit, so all three must agree on it.
    return millis > 0 ? millis : std::numeric_limits<qint64>::max();
}

// "This week: 4 facts learnt, practice on 2 of 3 days. ..." for the page and
// the PDF.
QString practiceText(const PracticeFigures &figures, const PracticeHistory &practice, qint64 quickMillis)
{
    // Three sentences are joined by spaces: the week's figures, how well learnt facts last, and
    // the quick time. The result goes to a label on the page and to a wrapped block in the report,
    // so it holds no line breaks of its own.
    QString text = ProgressPage::tr("Facts learnt this week: %1. Days practised this week: %2 of %3.")
                       .arg(figures.learntThisWeek)
                       .arg(figures.daysThisWeek)
                       .arg(practiceDaysGoal);
    text += u' ';
    // With nothing checked yet the text explains when the figure will come, where the other
    // sentence would read "0 of 0 facts".
    text += figures.checkedAfterWeek == 0
                ? ProgressPage::tr("Whether learnt facts stay known shows a week after they are learnt.")
                : ProgressPage::tr("Still known a week after they were learnt: %1 of %2 facts.")
                      .arg(figures.keptAfterWeek)
                      .arg(figures.checkedAfterWeek);
    text += u' ';
    // The largest qint64 is how reportQuickMillis says that there is no limit. It has to be caught
    // before secondsText, which would print it as an absurdly long time.
    if (quickMillis == std::numeric_limits<qint64>::max()) {
        text += ProgressPage::tr("Quick: no time limit.");
    } else {
        // Just the typing time above adultTypingMillis is named as the child's share: 400 ms above
        // it reads "0.4 s typing". An unknown typing time counts as 0, and a negative difference
        // is raised to 0, which picks the shorter sentence.
        const qint64 typing = std::max<qint64>(0, practice.typingMillis.value_or(0) - adultTypingMillis);
        text += typing > 0 ? ProgressPage::tr("Quick: within %1, of which %2 typing.")
                                 .arg(secondsText(quickMillis), secondsText(typing))
                           : ProgressPage::tr("Quick: within %1.").arg(secondsText(quickMillis));
    }
    return text;
}

// The list can hold days with 0 answers, so a list that is not empty is not enough. When this
// returns true the list has at least one day, and showProgress and paintChild rely on that when
// they take its first or last element.
bool hasAnswers(const QList<DaySummary> &days)
{
    return std::any_of(days.cbegin(), days.cend(), [](const DaySummary &d) { return d.answers > 0; });
}

// The operations the child practised, in the order of the Math menu.
QList<Operation> practisedOperations(const QList<FactSummary> &facts)
{
    // The outer loop runs over allOperations, so the result keeps that order whatever the order of
    // the facts, and an operation appears once however many facts it has.
    QList<Operation> operations;
    for (Operation operation : allOperations)
        if (std::any_of(facts.cbegin(), facts.cend(),
                        [&](const FactSummary &f) { return f.fact.operation == operation; }))
            operations.append(operation);
    return operations;
}

// The step of a count axis: 1, 2 or 5 times a power of ten, for at most
// about eight whole-numbered ticks.
int countStep(int most)
{
    // Steps are tried in the order 1, 2, 5, 10, 20 and so on until one fits. For 43 answers, 43/1
    // and 43/2 = 21 are too many, and 43/5 = 8 fits, so the step is 5. The division rounds down,
    // so the axis, which is rounded up to a whole step, can have nine steps: 43 gives an axis up
    // to 45.
    for (int power = 1;; power *= 10)
        for (int step : {1, 2, 5})
            if (most / (step * power) <= 8)
                return step * power;
}

// The chart is returned without a parent or a view, so the caller owns it. showWeeks moves its
// series and axes into the chart on screen and deletes the rest; a new kind of series or axis made
// here must be attached again there as well.
QChart *makeChart(const QList<WeekPoint> &weeks, const QList<OperationCurve> &curves)
{
    auto *chart = new QChart;
    chart->setTitle(ProgressPage::tr("Answers per week and known facts"));
    auto *answers = new QBarSet(ProgressPage::tr("Answers per week"));
    QStringList categories;
    // Starting at 1 keeps the answers axis from shrinking to an empty range when all weeks have 0
    // answers.
    int most = 1;
    for (qsizetype i = 0; i < weeks.size(); ++i) {
        *answers << weeks[i].answers;
        most = std::max(most, weeks[i].answers);
        categories << QLocale().toString(weeks[i].monday, QLocale::ShortFormat);
    }
    // The short date's year has two digits, so weeks centuries apart (a wrong
    // clock) can share a label, and the axis would merge them and shift every
    // bar after: then every week is named by its full date.
    if (QSet<QString>(categories.cbegin(), categories.cend()).size() < categories.size()) {
        // The ISO date writes the year in full, so two different Mondays cannot get the same
        // label. The list must be rebuilt whole, because its positions have to match those of the
        // bars.
        categories.clear();
        for (const WeekPoint &week : weeks)
            categories << week.monday.toString(Qt::ISODate);
    }
    auto *bars = new QBarSeries;
    bars->append(answers);
    chart->addSeries(bars);
    // A line per operation, its points marked, so the first week shows.
    QList<QLineSeries *> lines;
    // A point's x is the index of its week. The category axis centres category i on the value i,
    // so the lines pass over the middle of the bars and percent has to run in step with weeks.
    for (const OperationCurve &curve : curves) {
        auto *known = new QLineSeries;
        known->setName(ProgressPage::tr("%1: known of the chosen facts (%)").arg(operationName(curve.operation)));
        known->setPointsVisible(true);
        for (qsizetype i = 0; i < curve.percent.size(); ++i)
            known->append(qreal(i), curve.percent[i]);
        chart->addSeries(known);
        lines << known;
    }
    auto *weeksAxis = new QBarCategoryAxis;
    weeksAxis->append(categories);
    weeksAxis->setLabelsAngle(-90);
    chart->addAxis(weeksAxis, Qt::AlignBottom);
    bars->attachAxis(weeksAxis);
    for (QLineSeries *line : lines)
        line->attachAxis(weeksAxis);
    auto *countAxis = new QValueAxis;
    const int step = countStep(most);
    // The top is rounded up to a whole number of steps, so that the highest bar stays inside and
    // the last tick falls on the edge: 43 with step 5 gives (43 + 4) / 5 = 9 steps, thus 45.
    countAxis->setRange(0, ((most + step - 1) / step) * step);
    // Dynamic ticks are placed by anchor and interval, which puts them at whole multiples of the
    // step from 0. A fixed tick count would divide the range by itself and could give fractions
    // that "%d" cannot show.
    countAxis->setTickType(QValueAxis::TicksDynamic);
    countAxis->setTickAnchor(0);
    countAxis->setTickInterval(step);
    countAxis->setLabelFormat(QStringLiteral("%d"));
    countAxis->setTitleText(ProgressPage::tr("Answers"));
    chart->addAxis(countAxis, Qt::AlignLeft);
    bars->attachAxis(countAxis);
    auto *shareAxis = new QValueAxis;
    // The share keeps the full range of 0 to 100 for any child, so charts can be compared; six
    // ticks put a label at each 20 %. The axis is apart from that of the answers because the two
    // scales have nothing in common.
    shareAxis->setRange(0, 100);
    shareAxis->setTickCount(6);
    shareAxis->setLabelFormat(QStringLiteral("%d %%"));
    shareAxis->setTitleText(ProgressPage::tr("Known facts"));
    chart->addAxis(shareAxis, Qt::AlignRight);
    for (QLineSeries *line : lines)
        line->attachAxis(shareAxis);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

} // namespace

FactTableModel::FactTableModel(Operation operation, QObject *parent)
    : QAbstractTableModel(parent), m_operation(operation)
{ }

// A cell has no children, so a valid parent has no rows. Qt's item models require this of a table;
// columnCount follows the same rule.
int FactTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_side;
}

int FactTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_side;
}

// The section number is itself the operand, counted from 0, for rows and columns alike. That is
// why the orientation is ignored.
QVariant FactTableModel::headerData(int section, Qt::Orientation, int role) const
{
    if (role == Qt::DisplayRole)
        return section;
    return {};
}

// The view is returned without a parent and belongs to whoever puts it in a layout. It takes over
// the delegate but not the model. The details label is the context of most connections, so they
// end when the label is destroyed.
QTableView *makeFactTableView(FactTableModel *model, QStyledItemDelegate *delegate, QLabel *details)
{
    auto *view = new QTableView;
    view->setModel(model);
    // setItemDelegate does not take ownership, so the delegate is made a child of the view and
    // goes with it.
    delegate->setParent(view);
    view->setItemDelegate(delegate);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // One Tab stop: the arrow keys move inside, Tab goes on to what follows.
    view->setTabKeyNavigation(false);
    view->setShowGrid(false);
    // Without tracking, the view would send entered just while a mouse button is held, and
    // pointing at a cell would not show its details.
    view->setMouseTracking(true);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With no scroll bars, sizes adjusted to the contents and a fixed policy, the view is as large
    // as its grid. Scrolling is left to an area around it.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    view->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The cell looked at last: its details may come after the look.
    auto looked = std::make_shared<QPersistentModelIndex>();
    // The cell is noted before lookAt, which may ask for details that arrive later; the
    // dataChanged handler below then knows which cell the label describes. Meanwhile the label
    // shows what the model knows already.
    const auto look = [model, details, looked](const QModelIndex &index) {
        *looked = index;
        model->lookAt(index.row(), index.column());
        details->setText(model->details(index.row(), index.column()));
    };
    QObject::connect(view, &QTableView::entered, details, look);
    QObject::connect(view, &QTableView::clicked, details, look);
    // This serves the keyboard, since the arrow keys move the current cell without the mouse
    // entering it. The selection model is made by setModel, so this connection has to come after
    // that call, and another setModel would leave it on the old one.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, details, look);
    QObject::connect(model, &QAbstractItemModel::dataChanged, details,
                     [model, details, looked, view](const QModelIndex &from, const QModelIndex &to) {
                         // The persistent index becomes invalid when its cell is gone. A change in
                         // other cells leaves the label as it is, so an answer for a cell looked
                         // at earlier does not replace the text of the present one.
                         const QModelIndex index = *looked;
                         if (!index.isValid() || index.row() < from.row() || index.row() > to.row()
                             || index.column() < from.column() || index.column() > to.column())
                             return;
                         details->setText(model->details(index.row(), index.column()));
                         // A tooltip shown before the details came shows them now.
                         if (QToolTip::isVisible() && view->underMouse()
                             && view->indexAt(view->viewport()->mapFromGlobal(QCursor::pos())) == index)
                             QToolTip::showText(QCursor::pos(), index.data(Qt::ToolTipRole).toString(),
                                                view->viewport(), view->visualRect(index));
                     });
    // After a reset the same row and column may stand for another child's fact, so the noted cell
    // is forgotten and later changes do not write to the label until a cell is looked at again.
    QObject::connect(model, &QAbstractItemModel::modelReset, details, [looked] { *looked = QPersistentModelIndex(); });
    // After a reset the view would lay its cells out at the next turn of the
    // event loop, after the window's next paint, and the page would be laid
    // out and painted a second time for the grid's new size: it is laid out
    // now, so the first paint has it.
    QObject::connect(model, &QAbstractItemModel::modelReset, view, [view] { view->doItemsLayout(); });
    return view;
}

FactGridModel::FactGridModel(Operation operation, QObject *parent) : FactTableModel(operation, parent)
{ }

// Facts of other operations are skipped, so a caller can pass the whole list to each grid. The
// details and the open requests are dropped with the old facts, which lets the new child's cells
// be asked for afresh. The quick time and the chosen facts are not touched; callers set them
// afterwards.
void FactGridModel::setFacts(const QList<FactSummary> &facts, int side)
{
    beginResetModel();
    setSide(side);
    m_facts.clear();
    m_details.clear();
    m_asked.clear();
    for (const FactSummary &summary : facts)
        if (summary.fact.operation == operation())
            m_facts[summary.fact] = summary;
    endResetModel();
}

void FactGridModel::lookAt(int row, int column)
{
    const std::optional<Fact> fact = factOfCell(operation(), row, column);
    // Four cases need no request: a cell without a fact, a fact that was never asked, details that
    // are here already, and a request still under way.
    if (!fact || m_facts.count(*fact) == 0 || m_details.count(*fact) > 0 || m_asked.count(*fact) > 0)
        return;
    // Noted before the signal goes out, so that moving the mouse back over the cell while the
    // record is being read does not ask a second time.
    m_asked.insert(*fact);
    emit detailsWanted(*fact);
}

void FactGridModel::setDetails(const Fact &fact, const Result<FactDetails> &details)
{
    if (fact.operation != operation() || m_facts.count(fact) == 0)
        return; // another child's, or facts that changed meanwhile
    m_asked.erase(fact);
    // A failed read is kept as well. details() then shows its message, and lookAt does not ask
    // again until setFacts clears the map.
    m_details.insert_or_assign(fact, details);
    const FactCell cell = cellOfFact(fact);
    const QModelIndex at = index(cell.row, cell.column);
    // The signal names one cell. The view made by makeFactTableView listens to it and rewrites the
    // label, and a visible tooltip, if that cell is the one looked at last.
    emit dataChanged(at, at, {Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}

// True after a failed read too, since what counts is that an answer has come. The screen reader
// then gets the message of the failure.
bool FactGridModel::hasDetails(int row, int column) const
{
    const std::optional<Fact> fact = factOfCell(operation(), row, column);
    return fact && m_details.count(*fact) > 0;
}

void FactGridModel::setQuickMillis(qint64 millis)
{
    m_quickMillis = millis;
    // A grid without cells has no valid corners to report. Otherwise all cells are announced:
    // states are worked out when they are asked for, so a new limit can turn any known fact quick
    // or back.
    if (side() > 0)
        emit dataChanged(index(0, 0), index(side() - 1, side() - 1), {StateRole, Qt::ToolTipRole});
}

void FactGridModel::setChosen(const QList<Fact> &chosen)
{
    m_chosen = std::set<Fact>(chosen.cbegin(), chosen.cend());
    // An empty list is remembered apart from the set, because isChosen reads it as "no choice was
    // made" and greys nothing, and not as "no fact is chosen".
    m_anyChosen = !chosen.isEmpty();
    if (side() > 0)
        emit dataChanged(index(0, 0), index(side() - 1, side() - 1), {ChosenRole, Qt::AccessibleTextRole});
}

// A cell without a fact counts as chosen, so its own hatching is not overlaid with the one for
// facts outside the chosen tables.
bool FactGridModel::isChosen(int row, int column) const
{
    const std::optional<Fact> fact = factOfCell(operation(), row, column);
    return !fact || !m_anyChosen || m_chosen.count(*fact) > 0;
}

// The state is computed from the summary and the present quick time at each call and stored
// nowhere, so no copy can go stale. A cell without a fact also yields NeverAsked; callers that
// must tell the two apart ask factOfCell first, as data() and paintReportGrid do.
FactMastery FactGridModel::state(int row, int column) const
{
    const std::optional<Fact> fact = factOfCell(operation(), row, column);
    if (!fact)
        return FactMastery::NeverAsked;
    const auto found = m_facts.find(*fact);
    return found == m_facts.end() ? FactMastery::NeverAsked : factMastery(found->second, m_quickMillis);
}

// The text grows with what is known: the problem alone, then the counts of the first tries, then
// what the record adds after lookAt. The label and the tooltip both use it, so it has to read well
// at each of these stages.
QString FactGridModel::details(int row, int column) const
{
    const std::optional<Fact> fact = factOfCell(operation(), row, column);
    if (!fact)
        return QString();
    const QString problem = factProblemText(*fact);
    const auto found = m_facts.find(*fact);
    if (found == m_facts.end())
        return ProgressPage::tr("%1: never asked").arg(problem);
    // The state goes by the first tries; the retries after a wrong answer
    // are counted apart.
    const FactSummary &summary = found->second;
    // The wrong count is derived and not stored: 5 first tries with 3 right show "first tries: 5,
    // right: 3, wrong: 2".
    QString text = ProgressPage::tr("%1: %2; first tries: %3, right: %4, wrong: %5")
                       .arg(problem, FactCellDelegate::stateName(state(row, column)))
                       .arg(summary.asked)
                       .arg(summary.right)
                       .arg(summary.asked - summary.right);
    // The rest comes from the record once the cell has been looked at.
    const auto kept = m_details.find(*fact);
    if (kept == m_details.end())
        return text + u'.';
    // A failed read ends the text with its message after the counts, which are still right as they
    // came with the summary.
    const Result<FactDetails> &details = kept->second;
    if (!details)
        return text + QStringLiteral(". ") + details.message();
    QStringList wrong;
    // An answer given more than once carries its count: 54 given twice shows as "54 (2×)", given
    // once as plain "54".
    for (const auto &[given, count] : details->wrongAnswers)
        wrong << (count > 1
                      ? QStringLiteral("%1 (%2\u00d7)").arg(given.isEmpty() ? QStringLiteral("?") : given).arg(count)
                      : given);
    // The details count all answers and the summary just the first tries, so the difference is the
    // retries: 7 answers with 5 first tries make 2 more.
    if (details->asked > summary.asked)
        text += ProgressPage::tr("; then %n more answer(s) after a wrong one", "", details->asked - summary.asked);
    if (!wrong.isEmpty())
        text += ProgressPage::tr(" (answered %1)").arg(wrong.join(QStringLiteral(", ")));
    if (details->medianMillis)
        text += ProgressPage::tr("; median time of the right answers %1").arg(secondsText(*details->medianMillis));
    return text + u'.';
}

QVariant FactGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const std::optional<Fact> fact = factOfCell(operation(), index.row(), index.column());
    switch (role) {
    case StateRole:
        // An invalid variant tells FactCellDelegate::paint that the cell has no fact, which
        // NeverAsked could not, since a real fact can have that state.
        return fact ? QVariant(int(state(index.row(), index.column()))) : QVariant();
    case ChosenRole:
        return isChosen(index.row(), index.column());
    case Qt::ToolTipRole:
        return details(index.row(), index.column());
    case Qt::AccessibleDescriptionRole:
        // What a screen reader says after the cell's name, once it came.
        return hasDetails(index.row(), index.column()) ? details(index.row(), index.column()) : QString();
    case Qt::AccessibleTextRole:
        // Three parts are joined: the problem, the name of its state and, for a fact outside the
        // chosen tables, a remark. It carries in words what a cell otherwise shows by colour, mark
        // and hatching.
        if (!fact)
            return QString();
        return factProblemText(*fact) + QStringLiteral(": ")
               + FactCellDelegate::stateName(state(index.row(), index.column()))
               + (isChosen(index.row(), index.column()) ? QString() : QStringLiteral(", ") + notChosenText());
    default:
        return {};
    }
}

namespace {

QString legendName(FactMastery state, bool chosen)
{
    return chosen ? FactCellDelegate::stateName(state) : notChosenText();
}

} // namespace

QString FactCellDelegate::stateName(FactMastery state)
{
    switch (state) {
    case FactMastery::NeverAsked:
        return ProgressPage::tr("never asked");
    case FactMastery::MissedRecently:
        return ProgressPage::tr("missed recently");
    case FactMastery::Learning:
        return ProgressPage::tr("learning");
    case FactMastery::Known:
        return ProgressPage::tr("known");
    case FactMastery::KnownQuick:
        return ProgressPage::tr("known and quick");
    }
    return QString();
}

// The one place where a cell's look is drawn, shared by the grids on screen, the legend's swatches
// and the report, so all three match. No state means that the cell has no fact. The painter is
// given back as it came.
void FactCellDelegate::paintCell(QPainter &painter, const QRectF &rect, std::optional<FactMastery> state, bool chosen)
{
    painter.save();
    if (!state) {
        // No fact here (a division by 0): hatched.
        painter.fillRect(rect, QBrush(QColor(0xbb, 0xbb, 0xbb), Qt::BDiagPattern));
    } else {
        const StateLook look = lookOf(*state);
        painter.fillRect(rect, look.colour);
        if (!look.mark.isEmpty()) {
            // Nine points in the pixels of the device: 12 at 96 dpi, and 37.5 rounded up to 38 at
            // 300 dpi. The mark takes 60 % of the cell's height when that is more, so a cell 30
            // pixels high at 96 dpi gets 18.
            QFont font = painter.font();
            // Never below the 9 pt the printed report keeps to.
            const int smallest = qCeil(9 * painter.device()->logicalDpiY() / 72.0);
            font.setPixelSize(std::max(smallest, int(rect.height() * 0.6)));
            painter.setFont(font);
            // White on the two dark fills, black on the light ones, so that the mark stands out
            // from its ground.
            painter.setPen(*state == FactMastery::KnownQuick || *state == FactMastery::MissedRecently ? Qt::white
                                                                                                      : Qt::black);
            painter.drawText(rect, Qt::AlignCenter, look.mark);
        }
        // The veil goes over the fill and the mark, so it must come after them. It is about 63 %
        // opaque (0xa0 of 0xff), which lets the state still show through.
        if (!chosen) {
            // Greyed and hatched the other way from a cell without a fact.
            painter.fillRect(rect, QColor(0xff, 0xff, 0xff, 0xa0));
            painter.fillRect(rect, QBrush(QColor(0x55, 0x55, 0x55), Qt::FDiagPattern));
        }
    }
    // The outline comes last so that no fill covers it, and without a brush so that drawRect does
    // not paint over the cell.
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    painter.restore();
}

void FactCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant state = index.data(FactGridModel::StateRole);
    const std::optional<FactMastery> mastery
        = state.isValid() ? std::optional<FactMastery>(FactMastery(state.toInt())) : std::nullopt;
    const bool chosen = index.data(FactGridModel::ChosenRole).toBool();
    // Half a pixel inwards puts the one-pixel outline on pixel centres, which keeps it sharp and
    // inside the cell.
    const QRectF rect = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    // A page's first paint draws four grids of up to 169 cells in a handful
    // of looks: each look is drawn once for its size and font, then copied.
    // A hatched cell is drawn in place, its lines running on from its
    // neighbours'.
    if (!mastery || !chosen) {
        paintCell(*painter, rect, mastery, chosen);
    } else {
        const qreal ratio = painter->device()->devicePixelRatioF();
        // The key holds all that changes the picture: state, size, pixel ratio and font. Whether
        // the fact is chosen is left out because just chosen facts come this way. If paintCell
        // comes to depend on anything more, that must go into the key, or cells would show a stale
        // look.
        const QString key = QStringLiteral("chalkpad-fact-cell %1 %2x%3 %4 %5")
                                .arg(int(*mastery))
                                .arg(option.rect.width())
                                .arg(option.rect.height())
                                .arg(ratio)
                                .arg(painter->font().key());
        QPixmap cell;
        if (!QPixmapCache::find(key, &cell)) {
            // The pixmap is made in device pixels and then told its ratio: a cell of 20 by 20 at a
            // ratio of 1.5 gets 30 by 30, while drawing goes on in the cell's own units.
            cell = QPixmap((QSizeF(option.rect.size()) * ratio).toSize());
            cell.setDevicePixelRatio(ratio);
            cell.fill(Qt::transparent);
            QPainter cellPainter(&cell);
            cellPainter.setFont(painter->font());
            paintCell(cellPainter, rect.translated(-option.rect.topLeft()), mastery, chosen);
            // Painting has to be over before the pixmap is put in the cache and drawn from.
            cellPainter.end();
            QPixmapCache::insert(key, cell);
        }
        painter->drawPixmap(option.rect.topLeft(), cell);
    }
    if (option.state & QStyle::State_Selected) {
        painter->save();
        painter->setPen(QPen(option.palette.highlight(), 3));
        painter->drawRect(QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5));
        painter->restore();
    }
}

// The constructor builds all widgets but reads nothing itself: the buttons stay off and the
// reading text shows until the queued call at the end, or showOnly before it, starts the first
// read. Widgets get their parent when the layouts take them.
ProgressPage::ProgressPage(RecordService &record, QWidget *parent) : QWidget(parent), m_record(record)
{
    setObjectName(QStringLiteral("frmProgress"));
    makePageWindow(this);
    setWindowTitle(tr("Progress - Chalkpad Pictures"));
    setWindowIcon(appIcon());

    m_child = new QComboBox;
    m_child->setObjectName(QStringLiteral("cboChild"));
    // A long name shows whole: the names arrive after the box is made.
    m_child->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto *childLabel = new QLabel(tr("C&hild:"));
    childLabel->setBuddy(m_child);
    connect(m_child, &QComboBox::currentIndexChanged, this, &ProgressPage::showChild);
    m_quick = new QComboBox;
    m_quick->setObjectName(QStringLiteral("cboQuick"));
    // The item's data is the limit in milliseconds, or the marker for the child's own time.
    // setQuickMillis finds the item again by this value.
    m_quick->addItem(tr("Each child's own time"), childsOwnQuickMillis);
    m_quick->addItem(tr("3 seconds"), qint64(defaultQuickMillis));
    m_quick->addItem(tr("6 seconds (young children)"), qint64(youngChildQuickMillis));
    auto *quickLabel = new QLabel(tr("&Quick answer within:"));
    quickLabel->setBuddy(m_quick);
    // Connected after the items are in, because adding the first one changes the current index and
    // would start a read from within the constructor.
    connect(m_quick, &QComboBox::currentIndexChanged, this,
            [this] { setQuickMillis(m_quick->currentData().toLongLong()); });
    auto *pdf = new QPushButton(tr("Save as P&DF..."));
    pdf->setObjectName(QStringLiteral("cmdSavePdf"));
    connect(pdf, &QPushButton::clicked, this, [this] {
        const QString name = m_child->currentText();
        const QString suggested = proposedReportFile(name, QDate::currentDate());
        const QString file = QFileDialog::getSaveFileName(this, windowTitle(), suggested, tr("PDF files (*.pdf)"));
        if (!file.isEmpty())
            savePdf(file);
    });
    auto *print = new QPushButton(tr("&Print..."));
    print->setObjectName(QStringLiteral("cmdPrint"));
    connect(print, &QPushButton::clicked, this, [this] {
        // The dialog is opened without blocking, so the printer must outlive this function. The
        // lambda connected below shares it, and the connection lasts as long as the dialog, which
        // uses the plain pointer.
        auto printer = std::make_shared<QPrinter>();
        printer->setPageSize(reportPageSize());
        printer->setPageMargins(reportMargins(), QPageLayout::Millimeter);
        auto *dialog = new QPrintDialog(printer.get(), this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &QDialog::accepted, this, [this, printer] {
            // What the page shows is what is printed: nothing to read again.
            if (!m_shown)
                return;
            const Result<void> done = paintProgressReport({*m_shown}, *printer);
            m_problem->setText(done ? QString() : done.message());
        });
        dialog->open();
    });
    // These two work on m_shown, so showChild and showProgress switch them on when it is set and
    // off when it is reset.
    m_buttons = {pdf, print};
    // Two rows, so that a large font still fits a small screen.
    auto *top = new QGridLayout;
    top->addWidget(childLabel, 0, 0);
    top->addWidget(m_child, 0, 1);
    top->addWidget(quickLabel, 1, 0);
    top->addWidget(m_quick, 1, 1);
    top->setColumnStretch(2, 1);
    // What the page is still reading: the grids, or the curve after them.
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("lblStatus"));
    top->addWidget(m_status, 0, 2, Qt::AlignRight);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_problem = new QLabel, 1);
    bottom->addWidget(print);
    bottom->addWidget(pdf);

    m_empty = new QLabel;
    m_empty->setObjectName(QStringLiteral("lblEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);

    // Facts: a grid per operation, the legend, the details of a cell.
    m_details = new QLabel;
    m_details->setObjectName(QStringLiteral("lblDetails"));
    m_details->setWordWrap(true);
    m_details->setText(tr("Point at a fact to see its answers."));
    auto *facts = new QWidget;
    auto *grids = new QGridLayout;
    // The models are appended in the order of allOperations, and grid() looks them up by the
    // operation's number, so this order has to match the values of the enumeration.
    for (Operation operation : allOperations) {
        auto *model = new FactGridModel(operation, this);
        connect(model, &FactGridModel::detailsWanted, this, [this, operation](const Fact &fact) {
            if (!m_shown)
                return;
            // The child's id is fixed when the request leaves. takeDetails compares it with the
            // child shown when the answer comes, since another may have been chosen in between.
            const qint64 child = m_shown->child.id;
            m_record.run<FactDetails>(
                this, [child, fact](RecordQueries &queries) { return queries.factDetails(child, fact); },
                [this, operation, child, fact](Result<FactDetails> details) {
                    takeDetails(operation, child, fact, details);
                });
        });
        QTableView *view = makeFactTableView(model, new FactCellDelegate, m_details);
        view->setObjectName(QStringLiteral("grid%1").arg(int(operation)));
        view->setAccessibleName(operationTitle(operation));
        // Rows and columns get the same size, made from the font's height, so cells are square and
        // grow with a larger font.
        const int cell = fontMetrics().height() + 6;
        view->horizontalHeader()->setDefaultSectionSize(cell);
        view->verticalHeader()->setDefaultSectionSize(cell);
        view->horizontalHeader()->setMinimumSectionSize(cell);
        auto *box = new QGroupBox(operationTitle(operation));
        auto *boxLayout = new QGridLayout(box);
        auto *columns = new QLabel(tr("second number \u2192"));
        auto *rows = new QLabel(tr("first number \u2193"));
        rows->setWordWrap(true);
        rows->setMaximumWidth(cell * 3);
        rows->setAlignment(Qt::AlignTop | Qt::AlignRight);
        boxLayout->addWidget(columns, 0, 1);
        boxLayout->addWidget(rows, 1, 0);
        boxLayout->addWidget(view, 1, 1);
        boxLayout->setColumnStretch(2, 1);
        boxLayout->setRowStretch(2, 1);
        // The number of models made so far gives the place, two boxes to a row: the third has i =
        // 2 and lands in row 1, column 0.
        const int i = int(m_models.size());
        grids->addWidget(box, i / 2, i % 2);
        m_models << model;
        m_gridBoxes << box;
    }
    // The legend in rows of three, so that it wraps with a large font.
    auto *legend = new QGridLayout;
    int entry = 0;
    for (const auto &[state, chosen] : legendEntries()) {
        // The swatch is as high as a line of text. Its pixmap is scaled by the screen's pixel
        // ratio, as otherwise it would look blurred on a dense display.
        const int side = fontMetrics().height();
        QPixmap swatch(side * devicePixelRatio(), side * devicePixelRatio());
        swatch.setDevicePixelRatio(devicePixelRatio());
        swatch.fill(Qt::transparent);
        QPainter painter(&swatch);
        FactCellDelegate::paintCell(painter, QRectF(0.5, 0.5, side - 1, side - 1), state, chosen);
        painter.end();
        auto *icon = new QLabel;
        icon->setPixmap(swatch);
        icon->setAccessibleName(tr("Swatch: %1").arg(FactCellDelegate::stateName(state)));
        // An entry takes two columns, icon and name: entry 4 goes to row 1, columns 2 and 3. Three
        // pairs fill columns 0 to 5, and column 6 takes the spare width so that the entries stay
        // together on the left.
        legend->addWidget(icon, entry / 3, 2 * (entry % 3));
        legend->addWidget(new QLabel(legendName(state, chosen)), entry / 3, 2 * (entry % 3) + 1);
        ++entry;
    }
    legend->setColumnStretch(6, 1);
    auto *legendNote = new QLabel(axesText() + u' ' + knownRuleText(tr("the quick answer time")));
    legendNote->setWordWrap(true);
    auto *factsLayout = new QVBoxLayout(facts);
    factsLayout->addLayout(grids);
    factsLayout->addLayout(legend);
    factsLayout->addWidget(legendNote);
    factsLayout->addWidget(m_details);
    factsLayout->addStretch();
    auto *factsScroll = new QScrollArea;
    factsScroll->setWidget(facts);
    factsScroll->setWidgetResizable(true);
    // Not a Tab stop of its own: it scrolls to the grid the focus is in.
    factsScroll->setFocusPolicy(Qt::NoFocus);

    // Days: the calendar marks each day practised.
    auto *days = new QWidget;
    m_calendar = new QCalendarWidget;
    m_calendar->setObjectName(QStringLiteral("calDays"));
    m_calendar->setGridVisible(true);
    m_calendar->setAccessibleName(tr("Days practised"));
    // The month's arrows are icons only.
    if (auto *previous = m_calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_prevmonth")))
        previous->setAccessibleName(tr("Previous month"));
    // The names looked up here belong to inner widgets of QCalendarWidget and not to its
    // documented interface, so each find is checked for null: where nothing matches, the page just
    // goes without that accessible name.
    if (auto *next = m_calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_nextmonth")))
        next->setAccessibleName(tr("Next month"));
    if (auto *month = m_calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_calendarview")))
        month->setAccessibleName(tr("Days practised"));
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] { showDay(m_calendar->selectedDate()); });
    m_dayDetails = new QLabel;
    m_dayDetails->setObjectName(QStringLiteral("lblDay"));
    auto *daysLayout = new QVBoxLayout(days);
    daysLayout->addWidget(new QLabel(tr("The days practised are in bold on a blue ground.")));
    daysLayout->addWidget(m_calendar, 1);
    daysLayout->addWidget(m_dayDetails);

    // Over time: the chart is made when its tab is first shown (a chart
    // costs the window's thread several milliseconds to make and lay out,
    // even hidden), and the table is filled then; the table is made now,
    // so that it keeps its place in the Tab order.
    // The chart's weeks as a table, for a screen reader and the keyboard.
    m_weeks = new QTableWidget(0, 3);
    m_weeks->setObjectName(QStringLiteral("tblWeeks"));
    m_weeks->setAccessibleName(tr("Weeks"));
    m_weeks->setHorizontalHeaderLabels({tr("Week from"), tr("Answers"), tr("Facts known")});
    m_weeks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_weeks->setTabKeyNavigation(false);
    m_weeks->verticalHeader()->hide();
    m_overTime = new QSplitter;
    m_overTime->addWidget(m_weeks);

    m_tabs = new QTabWidget;
    m_tabs->addTab(factsScroll, tr("&Facts"));
    m_tabs->addTab(days, tr("Da&ys"));
    m_tabs->addTab(m_overTime, tr("&Over Time"));
    // The chart and its table wait until their tab is in front. showCurve leaves the new data in
    // the members, and this call draws them the first time they are wanted.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        if (m_tabs->currentWidget() == m_overTime)
            showWeeks();
    });

    m_stack = new QStackedWidget;
    m_stack->addWidget(m_tabs);
    m_stack->addWidget(m_empty);
    m_problem->setObjectName(QStringLiteral("lblProblem"));
    m_problem->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // What the parents read first, above every grid.
    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("lblSummary"));
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont summaryFont = m_summary->font();
    summaryFont.setBold(true);
    m_summary->setFont(summaryFont);
    layout->addWidget(m_summary);
    m_practice = new QLabel;
    m_practice->setObjectName(QStringLiteral("lblPractice"));
    m_practice->setWordWrap(true);
    layout->addWidget(m_practice);
    layout->addWidget(m_stack, 1);
    layout->addLayout(bottom);
    for (QWidget *button : std::as_const(m_buttons))
        button->setEnabled(false);
    m_empty->setText(tr("Reading the record..."));
    m_stack->setCurrentWidget(m_empty);
    // The children are read once the page knows whether it shows one child
    // only (showOnly, right after it is made), so it reads no list it drops.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Tested when the queued call runs and not when it is posted, so that a showOnly made
            // in between counts.
            if (!m_only)
                readChildren();
        },
        Qt::QueuedConnection);
}

// Gathers all that the page and the report show of a child, on the thread that runs the queries,
// so it touches no widget. If the first read fails, just child and problem are filled. Later
// failures go to texts of their own, and the rest of the child's progress still shows.
ChildProgress readChildProgress(RecordQueries &queries, const RecordChild &child, qint64 quickMillis, QDate today)
{
    ChildProgress progress;
    progress.child = child;
    // One statement (a round trip to a far server) for what the page
    // shows first; a last day before this week takes one more.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    // dayOfWeek() counts Monday as 1, so on a Thursday the first date is 1 - 4 = three days back,
    // and on a Monday it is today. The last argument is tomorrow's date.
    Result<ChildReportRead> read = queries.childReport(child.id, monday, today.addDays(1));
    if (!read) {
        progress.problem = read.message();
        return progress;
    }
    progress.facts = std::move(read->facts);
    progress.days = std::move(read->days);
    // The first child keeps the program's options file.
    const std::unique_ptr<QSettings> store = read->first ? openProgramStore() : openChildStore(child.id);
    // Without a store the child gets the default settings. They have to be known before the
    // summary and the quick time, which both depend on them.
    progress.settings = store ? readPracticeSettings(*store, true) : PracticeSettings {};
    progress.summary = progressSummary(progress.facts, progress.settings, progress.days, read->practisedMillis, today);
    if (Result<PracticeHistory> practice = queries.practice(child.id); practice)
        progress.practice = std::move(*practice);
    else
        progress.practiceProblem = practice.message();
    // Needs the settings and the practice read above: the first hold the parents' choice, the
    // second the child's typing time. A failed practice read counts as an unknown typing time.
    progress.quickMillis = reportQuickMillis(progress.settings, progress.practice, quickMillis);
    if (read->lastDay) {
        progress.lastDay = *read->lastDay;
    } else if (!progress.days.isEmpty()) {
        // Reached when the first read brought no last day although there are days. Its failure
        // fills the day's line alone and leaves the grids as they are.
        if (const Result<DayDetails> last = queries.dayDetails(child.id, progress.days.constLast().day); last)
            progress.lastDay = *last;
        else
            progress.lastDayProblem = last.message();
    }
    return progress;
}

// A counter and not a flag, because reads overlap: the children, a child's progress and its curve
// can be under way together. Each +1 needs its -1 in the answer, before any early return there, or
// the status text would stay.
void ProgressPage::setLoading(int change)
{
    m_loading += change;
    m_status->setText(m_loading > 0 ? tr("Reading the record...") : QString());
}

void ProgressPage::refresh()
{
    if (m_only)
        showChild();
    else
        readChildren();
}

void ProgressPage::readChildren()
{
    setLoading(+1);
    // The first function runs the query on the record's thread, the second takes the answer back
    // on the page. The other reads on this page follow the same pattern.
    m_record.run<QList<RecordChild>>(
        this, [](RecordQueries &queries) { return queries.children(); },
        [this](Result<QList<RecordChild>> children) {
            setLoading(-1);
            // showOnly may have been called while the list was being read; its single child must
            // not be replaced. The count was lowered before this return.
            if (m_only)
                return;
            const QString current = m_child->currentText();
            m_children.clear();
            if (children)
                m_children = *children;
            else
                m_problem->setText(tr("The learning record %1 could not be read: %2")
                                       .arg(QDir::toNativeSeparators(m_record.where()), children.message()));
            // Clearing and filling the box would report a changed index several times, and each
            // would start a read. With the signals blocked, showChild runs once at the end.
            const QSignalBlocker blocker(m_child);
            m_child->clear();
            for (const RecordChild &child : std::as_const(m_children))
                m_child->addItem(child.name);
            // The child is found again by name, since its place in the list may have changed. If
            // the name is gone the first child is taken; an empty box stays at -1, and chosenChild
            // then returns nothing.
            const int again = m_child->findText(current);
            m_child->setCurrentIndex(again >= 0 ? again : 0);
            if (children || m_children.isEmpty())
                showChild();
        });
}

bool ProgressPage::selectChild(const QString &name)
{
    const int index = m_child->findText(name);
    if (index < 0)
        return false;
    // Setting the index it already has would send no signal, so the read is started directly. In
    // the other case the signal calls showChild, and a direct call as well would read twice.
    if (index == m_child->currentIndex())
        showChild(); // the same child again, read afresh
    else
        m_child->setCurrentIndex(index);
    return true;
}

void ProgressPage::showOnly(const RecordChild &child)
{
    // Set first, so that a list of children still on its way, or the queued first read, is
    // dropped. The box gets the one name because chosenChild goes by its index.
    m_only = true;
    m_children = {child};
    {
        const QSignalBlocker blocker(m_child);
        m_child->clear();
        m_child->addItem(child.name);
        m_child->setCurrentIndex(0);
    }
    showChild();
}

void ProgressPage::setQuickMillis(qint64 millis)
{
    m_quickMillis = millis;
    // The box calls this method when its index changes, so its signal is blocked to keep the call
    // from coming back. A limit that is not in the list leaves the box without a selection, but it
    // still applies.
    const QSignalBlocker blocker(m_quick);
    m_quick->setCurrentIndex(m_quick->findData(millis));
    showChild();
}

// The rows of the box and m_children run in parallel, so both have to be changed together. The
// check covers -1, the index of an empty box.
std::optional<RecordChild> ProgressPage::chosenChild() const
{
    const int index = m_child->currentIndex();
    if (index < 0 || index >= m_children.size())
        return std::nullopt;
    return m_children[index];
}

void ProgressPage::showChild()
{
    // A new number for each showing makes answers to earlier ones out of date. If child A is asked
    // for as 4 and child B as 5, A's answer arrives with 4 while m_serial is 5 and is dropped. The
    // number goes up even when there is no child to show.
    const int serial = ++m_serial;
    const std::optional<RecordChild> child = chosenChild();
    if (!child) {
        m_shown.reset();
        m_empty->setText(tr("The learning record has no children yet."));
        m_summary->clear();
        m_practice->hide();
        m_stack->setCurrentWidget(m_empty);
        for (QWidget *button : std::as_const(m_buttons))
            button->setEnabled(false);
        emit childShown();
        return;
    }
    // What is on screen stays until the child's own progress is there.
    setLoading(+1);
    // The values are copied here because the job runs on another thread and must not read the
    // page's members.
    const qint64 quick = m_quickMillis;
    const QDate today = QDate::currentDate();
    m_record.run<ChildProgress>(
        this,
        [child = *child, quick, today](RecordQueries &queries) -> Result<ChildProgress> {
            return readChildProgress(queries, child, quick, today);
        },
        [this, serial](Result<ChildProgress> progress) {
            setLoading(-1);
            if (serial != m_serial)
                return; // another child was chosen meanwhile
            showProgress(*progress);
        });
}

// Ends in one of three ways: the read failed, the child has no answers yet, or the tabs are
// filled. childShown goes out in each of them. In the last case the lines of the curve follow
// later with curveShown.
void ProgressPage::showProgress(const ChildProgress &progress)
{
    const RecordChild &child = progress.child;
    if (!progress.problem.isEmpty()) {
        m_shown.reset();
        m_problem->setText(progress.problem);
        m_empty->setText(tr("%1's answers could not be read.").arg(child.name));
        m_summary->clear();
        m_practice->hide();
        m_stack->setCurrentWidget(m_empty);
        for (QWidget *button : std::as_const(m_buttons))
            button->setEnabled(false);
        emit childShown();
        return;
    }
    // Kept before the test for answers, so a child without any can still be saved or printed; the
    // report then holds a single line for it.
    m_shown = progress;
    for (QWidget *button : std::as_const(m_buttons))
        button->setEnabled(true);
    m_problem->clear();
    m_summary->setText(progress.summary ? progressSummaryLines(*progress.summary).join(u'\n')
                                        : progress.summaryProblem);
    // A record without the practice's memory (a school's server) has
    // nothing to say here.
    m_practice->setText(!progress.practice ? progress.practiceProblem
                        : progress.practice->facts.empty()
                            ? QString()
                            : practiceText(practiceFigures(*progress.practice, progress.days, QDate::currentDate()),
                                           *progress.practice, progress.quickMillis));
    // An empty label would still take its share of the layout, so it is hidden when there is
    // nothing to say and comes back for a child with figures.
    m_practice->setVisible(!m_practice->text().isEmpty());
    if (!hasAnswers(progress.days)) {
        m_empty->setText(tr("%1 has not answered any problem yet. The grids, the days and the curve appear here"
                            " after the first practice on the board.")
                             .arg(child.name));
        m_stack->setCurrentWidget(m_empty);
        emit childShown();
        return;
    }
    const int side = gridSide(progress.facts);
    const QList<Operation> practised = practisedOperations(progress.facts);
    for (qsizetype i = 0; i < m_models.size(); ++i) {
        // The facts come first, as they reset the model and set its size. The next two calls
        // announce a change of all cells and need the new size for it. Grids of operations without
        // practice are filled too, and just their boxes are hidden.
        m_models[i]->setFacts(progress.facts, side);
        m_models[i]->setQuickMillis(progress.quickMillis);
        m_models[i]->setChosen(chosenFacts(m_models[i]->operation(), progress.settings));
        m_gridBoxes[i]->setVisible(practised.contains(m_models[i]->operation()));
    }
    m_details->setText(tr("Point at a fact to see its answers."));

    // A null date clears the formats of all dates. Without this the days of the child shown before
    // would stay marked.
    m_calendar->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat practisedDay;
    practisedDay.setFontWeight(QFont::Bold);
    practisedDay.setBackground(QColor(0x56, 0xb4, 0xe9));
    practisedDay.setForeground(Qt::black);
    for (const DaySummary &day : progress.days)
        if (day.answers > 0)
            m_calendar->setDateTextFormat(day.day, practisedDay);
    {
        // The last day's details came with the rest.
        const QSignalBlocker blocker(m_calendar);
        // The list has at least one day here, because hasAnswers was true above. With the signal
        // let through, showDay would read again what progress.lastDay already holds.
        m_calendar->setSelectedDate(progress.days.constLast().day);
    }
    m_dayDetails->setText(QLocale().toString(progress.days.constLast().day, QLocale::LongFormat) + QStringLiteral(": ")
                          + (progress.lastDay ? dayText(*progress.lastDay) : progress.lastDayProblem));

    const QList<WeekPoint> weeks = weeklyProgress(progress.days);
    // The bars at once; the curve reads every first try (seconds for a
    // million answers), so its lines follow when they are worked out.
    showCurve(weeks, {});
    m_stack->setCurrentWidget(m_tabs);
    emit childShown();
    // The grids' boxes and their scroll area take their new sizes before
    // the page's first paint, not after it (and a second paint).
    settleLayouts();

    setLoading(+1);
    // Taken without raising it: the curve belongs to the showing that is on screen, and goes out
    // of date together with it.
    const int serial = m_serial;
    const qint64 id = child.id;
    const PracticeSettings settings = progress.settings;
    m_record.run<QList<OperationCurve>>(
        this,
        [id, weeks, settings](RecordQueries &queries) -> Result<QList<OperationCurve>> {
            Result<QList<FirstTry>> tries = queries.firstTries(id);
            if (!tries)
                return tries.failure();
            return knownShareByWeek(std::move(*tries), weeks, settings);
        },
        [this, serial, weeks](Result<QList<OperationCurve>> curves) {
            setLoading(-1);
            if (serial != m_serial)
                return;
            // Without the first tries the bars stay alone, as before.
            if (curves)
                showCurve(weeks, *curves);
            // Sent even when the first tries could not be read, so that whoever waits for the end
            // of loading hears of it. An answer that is out of date sends nothing.
            emit curveShown();
        });
}

// Keeps the data and marks table and chart as not yet done; the drawing is left to showWeeks. It
// runs twice for a child, first with the bars alone and then with the lines, so the later call has
// to clear both flags again.
void ProgressPage::showCurve(const QList<WeekPoint> &weeks, const QList<OperationCurve> &curves)
{
    m_weekPoints = weeks;
    m_curves = curves;
    m_weeksFilled = m_chartDrawn = false;
    if (m_tabs->currentWidget() == m_overTime)
        showWeeks();
}

void ProgressPage::showWeeks()
{
    // Each flag says that its part matches the stored data, so going back to the tab costs
    // nothing. setRowCount drops the rows of a longer list before, and setItem deletes the item it
    // replaces.
    if (!m_weeksFilled) {
        m_weeksFilled = true;
        const QList<WeekPoint> &weeks = m_weekPoints;
        m_weeks->setRowCount(int(weeks.size()));
        for (int row = 0; row < int(weeks.size()); ++row) {
            const WeekPoint &week = weeks[row];
            m_weeks->setItem(row, 0, new QTableWidgetItem(QLocale().toString(week.monday, QLocale::ShortFormat)));
            m_weeks->setItem(row, 1, new QTableWidgetItem(QLocale().toString(week.answers)));
            m_weeks->setItem(row, 2, new QTableWidgetItem(QLocale().toString(week.known)));
        }
        m_weeks->resizeColumnsToContents();
    }
    if (m_chartDrawn)
        return;
    m_chartDrawn = true;
    // The view is made once and kept. Later children change just its contents, so the splitter's
    // sizes stay as the user left them.
    if (!m_chart) {
        auto *chartView = new QChartView;
        chartView->setObjectName(QStringLiteral("chartWeeks"));
        chartView->setRenderHint(QPainter::Antialiasing);
        chartView->setAccessibleName(tr("Facts known and answers per week"));
        chartView->setAccessibleDescription(tr("The same weeks are in the table beside the chart."));
        // The table beside it is the chart for the keyboard.
        chartView->setFocusPolicy(Qt::NoFocus);
        m_chart = chartView->chart();
        m_overTime->insertWidget(0, chartView);
        // First to a screen reader too, as on screen.
        chartView->stackUnder(m_weeks);
        m_overTime->setStretchFactor(0, 1);
    }
    const QList<WeekPoint> &weeks = m_weekPoints;
    const QList<OperationCurve> &curves = m_curves;
    // A chart gives up what is removed from it without deleting it.
    for (QAbstractSeries *series : m_chart->series()) {
        m_chart->removeSeries(series);
        delete series;
    }
    QChart *fresh = makeChart(weeks, curves);
    // The view's own chart stays; the series and axes move over.
    m_chart->setTitle(fresh->title());
    for (QAbstractAxis *axis : m_chart->axes()) {
        m_chart->removeAxis(axis);
        delete axis;
    }
    // Both lists are taken before anything is removed, as afterwards fresh no longer knows its
    // series and axes.
    const QList<QAbstractSeries *> series = fresh->series();
    const QList<QAbstractAxis *> axes = fresh->axes();
    for (QAbstractSeries *s : series)
        fresh->removeSeries(s);
    for (QAbstractAxis *a : axes) {
        // addAxis has to be told the side, so it is read while the axis still stands on its first
        // chart.
        const Qt::Alignment alignment = a->alignment();
        fresh->removeAxis(a);
        m_chart->addAxis(a, alignment);
    }
    for (QAbstractSeries *s : series) {
        // A series leaves its axes behind when it is removed from a chart and must be attached
        // anew, after both are on m_chart. All series use the weeks at the bottom, bars the count
        // on the left, lines the share on the right.
        m_chart->addSeries(s);
        for (QAbstractAxis *a : axes)
            if ((a->alignment() == Qt::AlignBottom)
                || (qobject_cast<QBarSeries *>(s) && a->alignment() == Qt::AlignLeft)
                || (qobject_cast<QLineSeries *>(s) && a->alignment() == Qt::AlignRight))
                s->attachAxis(a);
    }
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    // Its series and axes have moved to m_chart by now. Deleted earlier, it would take them along.
    delete fresh;
}

// The label says that it is reading until the answer comes. Both the serial and the selected date
// are checked then, because a quick second click changes the day while the child stays the same.
void ProgressPage::showDay(QDate day)
{
    if (!m_shown)
        return;
    const qint64 child = m_shown->child.id;
    const int serial = m_serial;
    m_dayDetails->setText(QLocale().toString(day, QLocale::LongFormat) + QStringLiteral(": ") + tr("reading..."));
    m_record.run<DayDetails>(
        this, [child, day](RecordQueries &queries) { return queries.dayDetails(child, day); },
        [this, serial, day](Result<DayDetails> details) {
            // Another day or child chosen meanwhile has its own answer coming.
            if (serial != m_serial || m_calendar->selectedDate() != day)
                return;
            m_dayDetails->setText(QLocale().toString(day, QLocale::LongFormat) + QStringLiteral(": ")
                                  + (details ? dayText(*details) : details.message()));
        });
}

void ProgressPage::takeDetails(Operation operation, qint64 child, const Fact &fact, const Result<FactDetails> &details)
{
    // Details of a child no longer shown are dropped; the grid asks again.
    if (!m_shown || m_shown->child.id != child)
        return;
    // setDetails does a further check: a fact that is no longer among the child's is ignored
    // there.
    if (FactGridModel *model = grid(operation))
        model->setDetails(fact, details);
}

// The label beside the box is not kept in a member, so it is found by its buddy. Hidden alone, the
// box would leave a label that names nothing.
void ProgressPage::hideChildChooser()
{
    m_child->hide();
    for (QLabel *label : findChildren<QLabel *>())
        if (label->buddy() == m_child)
            label->hide();
}

void ProgressPage::savePdf(const QString &file)
{
    if (!m_shown) {
        // The signal is sent here too, so that a caller waiting for pdfSaved gets an answer even
        // with no child on the page.
        emit pdfSaved(false);
        return;
    }
    // Drawn and written on the record's thread: a large report takes a
    // moment, and the file may be on a slow disk.
    const ChildProgress progress = *m_shown;
    // The job works on its own copy of the progress, so the user can choose another child while
    // the file is being written and the report still shows the one it was asked for.
    m_record.run<bool>(
        this,
        [progress, file](RecordQueries &) -> Result<bool> {
            if (Result<void> written = writeProgressPdf({progress}, file); !written)
                return written.failure();
            return true;
        },
        [this](Result<bool> done) {
            m_problem->setText(done ? QString() : tr("The report could not be saved: %1").arg(done.message()));
            emit pdfSaved(done.ok());
        });
}

bool ProgressPage::isEmptyShown() const
{
    return m_stack->currentWidget() == m_empty;
}

QString ProgressPage::emptyText() const
{
    return m_empty->text();
}

QString ProgressPage::problem() const
{
    return m_problem->text();
}

// The operation's number is the index into m_models. value() returns null for a number outside the
// list, so callers have to check.
FactGridModel *ProgressPage::grid(Operation operation) const
{
    return m_models.value(int(operation));
}

namespace {

// Lays a child's page out from the top: blocks of wrapped text, the grids
// two by two in the room left, the legend and the table of the last weeks.
// Lengths are in points, turned into the device's pixels.
class ReportPainter {
public:
    // One point is dpi / 72 pixels, thus 4.17 at 300 dpi. Width and height are taken once, so the
    // device's page size, margins and resolution have to be set before this object is made.
    ReportPainter(QPainter &painter, QPagedPaintDevice &device)
        : m_painter(painter), m_pt(device.logicalDpiY() / 72.0), m_width(device.width()), m_height(device.height())
    { }

    qreal pt(qreal points) const { return points * m_pt; }
    qreal width() const { return m_width; }
    qreal height() const { return m_height; }
    qreal y() const { return m_y; }
    void setY(qreal y) { m_y = y; }
    void skip(qreal points) { m_y += pt(points); }

    // The font is the painter's own with size and weight replaced, so the family stays and the
    // result does not depend on what was drawn last.
    QFont font(qreal points, bool bold = false) const
    {
        QFont font = m_painter.font();
        font.setPointSizeF(points);
        font.setBold(bold);
        return font;
    }
    // The height the text takes, wrapped at width.
    qreal measure(const QString &text, const QFont &font, qreal width) const
    {
        // The metrics are made for the painter's device. Those of the screen would give heights
        // that do not fit the printed text.
        const QFontMetricsF metrics(font, m_painter.device());
        // The height of 1e6 is just more than any text needs, so that the width alone decides how
        // it wraps.
        return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | Qt::AlignLeft, text).height();
    }
    // Wrapped at the page's width (or the width given), from the current
    // line down.
    void block(const QString &text, const QFont &font, qreal after = 4, qreal x = 0, qreal width = -1)
    {
        // A negative width stands for the rest of the line to the right of x.
        if (width < 0)
            width = m_width - x;
        // The same measure that paintChild uses to reserve room, with the same flags as the
        // drawing below. A flag changed in one place would make the reserved height wrong.
        const qreal height = measure(text, font, width);
        m_painter.setFont(font);
        m_painter.drawText(QRectF(x, m_y, width, height), Qt::TextWordWrap | Qt::AlignLeft, text);
        m_y += height + pt(after);
    }
    QPainter &painter() { return m_painter; }

private:
    QPainter &m_painter;
    qreal m_pt;
    qreal m_width;
    qreal m_height;
    qreal m_y = 0;
};

constexpr qreal headingPoints = 14;
constexpr qreal bodyPoints = 10;
constexpr qreal smallPoints = 9; // the smallest text of the report
constexpr int weeksInReport = 6;

// The room the numbers along a grid's side take: two digits and a little.
qreal gridNumbersWidth(const QFontMetricsF &metrics)
{
    // paintChild uses this to find the size of a cell and paintReportGrid to place the cells, so
    // both see the same margin.
    return metrics.horizontalAdvance(QStringLiteral("12")) + metrics.averageCharWidth();
}

// One grid with its title and the numbers along both sides, the first
// number down the rows and the second along the columns.
void paintReportGrid(ReportPainter &report, const QRectF &area, qreal titleHeight, const FactGridModel &model, int side,
                     qreal cell)
{
    QPainter &painter = report.painter();
    const QFont title = report.font(bodyPoints, true);
    const QFont small = report.font(smallPoints);
    painter.setFont(title);
    painter.drawText(QRectF(area.x(), area.y(), area.width(), titleHeight), Qt::TextWordWrap | Qt::AlignLeft,
                     operationTitle(model.operation()));
    painter.setFont(small);
    const QFontMetricsF metrics(small, painter.device());
    const qreal line = metrics.height();
    const qreal numbers = gridNumbersWidth(metrics);
    // From the top the area holds the title, a line for "second number", the row of numbers and
    // the cells; from the left, a line for "first number", the column of numbers and the cells.
    // paintChild counts the same parts when it works out gridHeight.
    const QPointF origin(area.x() + line, area.y() + titleHeight + line);
    const QPointF cells(origin.x() + numbers, origin.y() + numbers);
    painter.drawText(QRectF(cells.x(), origin.y() - line, area.width() - line - numbers, line),
                     Qt::AlignLeft | Qt::AlignBottom, ProgressPage::tr("second number \u2192"));
    painter.save();
    // After a turn of 90 degrees x runs down the page and y to the left, so a rectangle from -line
    // to 0 falls in the strip just right of the area's edge. Its length is that of the cells
    // beside it.
    painter.translate(area.x(), cells.y());
    painter.rotate(90);
    painter.drawText(QRectF(0, -line, side * cell, line), Qt::AlignLeft | Qt::AlignBottom,
                     ProgressPage::tr("first number \u2193"));
    painter.restore();
    // The numbers along the top stand upright where two digits are wider
    // than a cell.
    const bool upright = metrics.horizontalAdvance(QString::number(side - 1)) + metrics.averageCharWidth() > cell;
    for (int n = 0; n < side; ++n) {
        if (upright) {
            painter.save();
            // Turned by -90 degrees, x runs upwards from the top of the cells and y to the right.
            // The rectangle, numbers long and cell wide, thus fills the space above its column.
            painter.translate(cells.x() + n * cell, cells.y());
            painter.rotate(-90);
            painter.drawText(QRectF(0, 0, numbers, cell), Qt::AlignLeft | Qt::AlignVCenter, QString::number(n));
            painter.restore();
        } else {
            painter.drawText(QRectF(cells.x() + n * cell, origin.y(), cell, numbers), Qt::AlignCenter,
                             QString::number(n));
        }
        painter.drawText(QRectF(origin.x(), cells.y() + n * cell, numbers, cell), Qt::AlignCenter, QString::number(n));
    }
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const QRectF rect(cells.x() + column * cell, cells.y() + row * cell, cell, cell);
            // A cell without a fact gets no state, which paintCell draws as hatching;
            // model.state() would call it never asked.
            const std::optional<FactMastery> state
                = factOfCell(model.operation(), row, column) ? std::optional(model.state(row, column)) : std::nullopt;
            FactCellDelegate::paintCell(painter, rect, state, model.isChosen(row, column));
        }
    }
}

// The last weeks as a table: when, days practised, answers, facts known at
// the week's end.
void paintWeeksTable(ReportPainter &report, const QList<WeekPoint> &weeks, const QList<DaySummary> &days)
{
    QPainter &painter = report.painter();
    report.block(ProgressPage::tr("The last weeks"), report.font(bodyPoints, true), 2);
    const QFont small = report.font(smallPoints);
    const QFont bold = report.font(smallPoints, true);
    const QStringList headers {ProgressPage::tr("Week from"), ProgressPage::tr("Days practised"),
                               ProgressPage::tr("Answers"), ProgressPage::tr("Facts known at the week's end")};
    // The parts of the page's width, one for each header and adding up to 1. A column more needs
    // an entry here, in the headers and in the cells of each row.
    const QList<qreal> shares {0.34, 0.18, 0.18, 0.30};
    const qreal gap = report.pt(4);
    qreal headerHeight = 0;
    // The headers may wrap, so the row takes the height of the tallest one. The gap is taken off
    // as in the drawing, or the text would wrap differently from what was measured.
    for (qsizetype i = 0; i < headers.size(); ++i)
        headerHeight = std::max(headerHeight, report.measure(headers[i], bold, report.width() * shares[i] - gap));
    const auto row = [&](const QStringList &cells, const QFont &font, qreal height) {
        painter.setFont(font);
        qreal x = 0;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            painter.drawText(QRectF(x, report.y(), report.width() * shares[i] - gap, height),
                             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignBottom, cells[i]);
            x += report.width() * shares[i];
        }
        report.setY(report.y() + height);
    };
    row(headers, bold, headerHeight);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawLine(QPointF(0, report.y() + report.pt(1)), QPointF(report.width(), report.y() + report.pt(1)));
    painter.setPen(Qt::black);
    report.skip(2);
    const qreal line = QFontMetricsF(small, painter.device()).height() * 1.2;
    // Starts six weeks before the end: with 9 weeks at index 3. With 4 weeks the difference is -2
    // and the maximum makes it 0; the type is signed, so it does not wrap round.
    for (qsizetype i = std::max<qsizetype>(0, weeks.size() - weeksInReport); i < weeks.size(); ++i) {
        const WeekPoint &week = weeks[i];
        // Counts the days with answers from the Monday up to, but not including, the next Monday.
        // Days listed with 0 answers do not count.
        const auto practised = std::count_if(days.cbegin(), days.cend(), [&](const DaySummary &day) {
            return day.answers > 0 && day.day >= week.monday && day.day < week.monday.addDays(7);
        });
        row({QLocale().toString(week.monday, QLocale::ShortFormat), QLocale().toString(qlonglong(practised)),
             QLocale().toString(week.answers), QLocale().toString(week.known)},
            small, line);
    }
}

// Room the legend and its note take below the grids.
qreal legendHeight(ReportPainter &report, const QString &note)
{
    // Walks through the entries exactly as paintLegend does, without drawing. The widths, the line
    // height of 1.4 swatches and the spaces of 3 and 8 points must be the same in both, or the
    // grids would get too much or too little room.
    const QFont small = report.font(smallPoints);
    const QFontMetricsF metrics(small, report.painter().device());
    const qreal swatch = metrics.height();
    qreal x = 0;
    int lines = 1;
    for (const auto &[state, chosen] : legendEntries()) {
        const qreal entry = swatch * 1.5 + metrics.horizontalAdvance(legendName(state, chosen)) + swatch;
        if (x > 0 && x + entry > report.width()) {
            ++lines;
            x = 0;
        }
        x += entry;
    }
    return lines * swatch * 1.4 + report.pt(3) + report.measure(note, small, report.width()) + report.pt(8);
}

void paintLegend(ReportPainter &report, const QString &note)
{
    QPainter &painter = report.painter();
    const QFont small = report.font(smallPoints);
    painter.setFont(small);
    const QFontMetricsF metrics(small, painter.device());
    const qreal swatch = metrics.height();
    qreal x = 0;
    for (const auto &[state, chosen] : legendEntries()) {
        const QString name = legendName(state, chosen);
        const qreal entry = swatch * 1.5 + metrics.horizontalAdvance(name) + swatch;
        // An entry goes to a new line when it would cross the right edge. The test x > 0 keeps one
        // that is wider than the page from leaving an empty line before it.
        if (x > 0 && x + entry > report.width()) {
            report.setY(report.y() + swatch * 1.4);
            x = 0;
        }
        FactCellDelegate::paintCell(painter, QRectF(x, report.y(), swatch, swatch), state, chosen);
        painter.setFont(small);
        painter.drawText(QRectF(x + swatch * 1.5, report.y(), entry - swatch * 1.5, swatch),
                         Qt::AlignLeft | Qt::AlignVCenter, name);
        x += entry;
    }
    report.setY(report.y() + swatch * 1.4 + report.pt(3));
    report.block(note, small, 8);
}

// A child's page: the name, the period, the summary, the practice, the
// grids, the legend and the last weeks.
void paintChild(ReportPainter &report, const ChildProgress &progress)
{
    // Needs at least one day and a summary, since it takes the first and last day and reads the
    // summary without asking. paintProgressReport sorts out the children that lack them.
    const RecordChild &child = progress.child;
    const QList<FactSummary> &facts = progress.facts;
    const QList<DaySummary> &days = progress.days;
    const PracticeSettings &settings = progress.settings;
    const qint64 quickMillis = progress.quickMillis;
    QPainter &painter = report.painter();
    report.setY(0);
    report.block(ProgressPage::tr("Progress of %1").arg(child.name), report.font(headingPoints, true), 2);
    report.block(ProgressPage::tr("From %1 to %2")
                     .arg(QLocale().toString(days.constFirst().day, QLocale::LongFormat),
                          QLocale().toString(days.constLast().day, QLocale::LongFormat)),
                 report.font(bodyPoints), 6);
    report.block(progressSummaryLines(*progress.summary).join(u'\n'), report.font(bodyPoints + 1, true), 6);
    const std::optional<PracticeHistory> &practice = progress.practice;
    // A practice that was read but holds no facts prints nothing, and one that could not be read
    // prints its problem, as on the page.
    if (!practice || !practice->facts.empty())
        report.block(practice
                         ? practiceText(practiceFigures(*practice, days, QDate::currentDate()), *practice, quickMillis)
                         : progress.practiceProblem,
                     report.font(smallPoints), 8);

    // The weeks and the legend take what they need at the bottom; the grids
    // take the rest, two by two.
    const QList<WeekPoint> weeks = weeklyProgress(days);
    const QString note
        = axesText() + u' '
          + knownRuleText(quickMillis == std::numeric_limits<qint64>::max() ? ProgressPage::tr("any time")
                                                                            : secondsText(quickMillis));
    const QFontMetricsF smallMetrics(report.font(smallPoints), painter.device());
    // An estimate made before the table is drawn: the heading, three lines for wrapped headers,
    // and up to six rows at the 1.2 line height of paintWeeksTable. A larger weeksInReport is
    // followed here by itself, a taller header is not.
    const qreal weeksHeight
        = report.measure(ProgressPage::tr("The last weeks"), report.font(bodyPoints, true), report.width())
          + report.pt(2) + smallMetrics.height() * 3
          + std::min<qsizetype>(weeks.size(), weeksInReport) * smallMetrics.height() * 1.2 + report.pt(6);
    const qreal bottom = legendHeight(report, note) + weeksHeight;
    const int side = gridSide(facts);
    const QList<Operation> practised = practisedOperations(facts);
    const int columns = 2;
    // Rounded up, so three operations take two rows and the last place stays empty.
    const int rows = int((practised.size() + 1) / 2);
    const qreal gap = report.pt(14);
    const qreal columnWidth = (report.width() - gap * (columns - 1)) / columns;
    // The tallest title sets the height for all, so that grids side by side begin at the same
    // height even when one title wraps.
    qreal titleHeight = 0;
    for (Operation operation : practised)
        titleHeight = std::max(titleHeight,
                               report.measure(operationTitle(operation), report.font(bodyPoints, true), columnWidth));
    titleHeight += report.pt(2);
    const qreal line = smallMetrics.height();
    const qreal rowHeight = (report.height() - report.y() - bottom) / std::max(rows, 1) - gap / 2;
    const qreal numbers = gridNumbersWidth(smallMetrics);
    // The smallest of three limits: what the column's width allows, what the row's height allows,
    // and 22 points, so that a small grid does not fill the page with huge cells. Title, axis line
    // and numbers are taken off first because they do not shrink with the cell.
    const qreal cell = std::min(
        {(columnWidth - line - numbers) / side, (rowHeight - titleHeight - line - numbers) / side, report.pt(22)});
    const qreal gridHeight = titleHeight + line + numbers + side * cell;
    for (qsizetype i = 0; i < practised.size(); ++i) {
        // A model without a view, used for its rules alone: state and choice come out as on the
        // page because the same code decides them.
        FactGridModel model(practised[i]);
        model.setFacts(facts, side);
        model.setQuickMillis(quickMillis);
        model.setChosen(chosenFacts(practised[i], settings));
        // The place follows from the index, two to a row: i = 2 gives column 0 in row 1. The rows
        // move down by the real height of a grid, which may be less than the room it was given.
        const QRectF area((i % 2) * (columnWidth + gap), report.y() + (i / 2) * (gridHeight + gap / 2), columnWidth,
                          gridHeight);
        paintReportGrid(report, area, titleHeight, model, side, cell);
    }
    report.setY(report.y() + rows * (gridHeight + gap / 2) + report.pt(4));
    paintLegend(report, note);
    paintWeeksTable(report, weeks, days);
}

} // namespace

QPageSize reportPageSize()
{
    // Letter where the locale measures in US units, A4 elsewhere.
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

QMarginsF reportMargins()
{
    // Bare numbers: both callers pass them on with the unit millimetre.
    return QMarginsF(13, 13, 13, 13);
}

QString proposedReportFile(const QString &childName, QDate today)
{
    // No folder separator may come from the name.
    QString name = childName;
    name.replace(u'/', u'-');
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u'/'
           + ProgressPage::tr("%1 \u2013 Chalkpad report \u2013 %2.pdf").arg(name, today.toString(Qt::ISODate));
}

Result<void> paintProgressReport(const QList<ChildProgress> &children, QPagedPaintDevice &device)
{
    QPainter painter;
    // The painter starts on a first page that is already there, which is why newPage is called
    // just between children.
    if (!painter.begin(&device))
        return Failure {ErrorCode::WriteFailed, ProgressPage::tr("cannot start the report")};
    ReportPainter report(painter, device);
    // A page per child who practised; a line each for the others, after them.
    QStringList withoutAnswers;
    // Set once a child has been drawn. It keeps a blank sheet from coming first, and tells the
    // closing lines whether they follow something or start at the top.
    bool pageUsed = false;
    for (const ChildProgress &child : children) {
        if (!child.problem.isEmpty()) {
            withoutAnswers << QStringLiteral("%1: %2").arg(child.child.name, child.problem);
        } else if (!hasAnswers(child.days)) {
            withoutAnswers << ProgressPage::tr("%1 has not answered any problem yet.").arg(child.child.name);
        } else if (!child.summary) {
            withoutAnswers << QStringLiteral("%1: %2").arg(child.child.name, child.summaryProblem);
        } else {
            if (pageUsed)
                device.newPage();
            pageUsed = true;
            paintChild(report, child);
        }
    }
    if (!withoutAnswers.isEmpty()) {
        const QFont body = report.font(bodyPoints);
        const QString text = withoutAnswers.join(u'\n');
        // The lines go below the last child if they fit with their space of 8 points, and
        // otherwise to a new page. Without a child before them they begin at the top, where the
        // position is still 0.
        if (pageUsed && report.y() + report.measure(text, body, report.width()) + report.pt(8) > report.height()) {
            device.newPage();
            report.setY(0);
        } else if (pageUsed) {
            report.skip(8);
        }
        report.block(text, body);
    }
    // Ending the painter completes the output, so a failure can show here that did not show while
    // drawing.
    if (!painter.end())
        return Failure {ErrorCode::WriteFailed, ProgressPage::tr("cannot finish the report")};
    return {};
}

Result<void> writeProgressPdf(const QList<ChildProgress> &children, const QString &file, const QPageSize &pageSize)
{
    // Written whole or not at all: an old report stays until the new one is done.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return Failure {ErrorCode::WriteFailed, QStringLiteral("%1: %2").arg(file, out.errorString())};
    {
        // The writer lives in an inner block, so it is gone before the file is committed and
        // writes nothing after that.
        QPdfWriter pdf(&out);
        pdf.setTitle(ProgressPage::tr("Chalkpad progress report"));
        pdf.setCreator(QStringLiteral("Chalkpad"));
        // Layout and resolution come before the painting, because ReportPainter reads the page's
        // size and dpi when it is made.
        pdf.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, reportMargins(), QPageLayout::Millimeter));
        pdf.setResolution(300);
        // Returning without a commit makes QSaveFile discard what it has written, and the old file
        // under that name stays.
        if (Result<void> painted = paintProgressReport(children, pdf); !painted)
            return painted;
    }
    // The new file takes its final name here, and errors from the earlier writes show up here as
    // well, so success can be reported just after this.
    if (!out.commit())
        return Failure {ErrorCode::WriteFailed, QStringLiteral("%1: %2").arg(file, out.errorString())};
    return {};
}

Result<void> writeProgressPdf(RecordQueries &queries, const QList<RecordChild> &children, qint64 quickMillis,
                              const QString &file, const QPageSize &pageSize)
{
    QList<RecordChild> wanted = children;
    // An empty list stands for all children of the record. If that list cannot be read there is
    // nothing to report, and no file is touched.
    if (wanted.isEmpty()) {
        Result<QList<RecordChild>> all = queries.children();
        if (!all)
            return all.failure();
        wanted = *all;
    }
    QList<ChildProgress> read;
    // Taken once for all children, so that a report begun just before midnight does not count some
    // of them by another day.
    const QDate today = QDate::currentDate();
    // A child whose read fails is still added with its problem. It becomes a line at the end of
    // the report and does not stop the others.
    for (const RecordChild &child : std::as_const(wanted))
        read.append(readChildProgress(queries, child, quickMillis, today));
    return writeProgressPdf(read, file, pageSize);
}
