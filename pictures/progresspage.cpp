// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/progresspage.h"
#include "pictures/pagewindow.h"
#include "platform/appicon.h"
#include "settings/practicesettings.h"
#include "settings/storedoptions.h"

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

namespace {

// Turns a child's learning record into a page with fact grids, a calendar and a weekly chart, and
// into a report for a printer or a PDF. Both read from a ProgressSource and share the same helpers
// for the texts, the cells and the chart, so they show the same figures in the same look. On the
// page, a change of child or quick time and a refresh end in showChild, which fills all the tabs
// or shows a message in their place. The chosen quick time may be the marker childsOwnQuickMillis,
// which reportQuickMillis turns into a real limit for one child before any fact is judged.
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

// One decimal in the user's locale: 2340 ms gives 2.3 s, or 2,3 s where a comma is used.
QString secondsText(qint64 millis)
{
    return ProgressPage::tr("%1 s").arg(QLocale().toString(double(millis) / 1000.0, 'f', 1));
}

// A day without answers returns first, which also keeps the percentage from dividing by zero.
// 100.0 makes the division a fractional one: 7 right of 9 is 77.8 and shows as 78 %. Without a
// median a dash stands in its place.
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
    QColor colour;
    QString mark;
};
StateLook lookOf(FactMastery state)
{
    switch (state) {
    case FactMastery::NeverAsked:
        // An empty mark tells paintCell to leave the ground bare.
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

// The order of the legend, on the page and in the report. A state that is missing here would still
// be painted in the grids but have no explanation.
constexpr FactMastery allStates[] = {FactMastery::NeverAsked, FactMastery::MissedRecently, FactMastery::Learning,
                                     FactMastery::Known, FactMastery::KnownQuick};

// The child's own quick time: what the parents chose for the child's
// practice, and the child's typing. Without timing every right answer is
// quick. quickMillis is the page's choice.
qint64 reportQuickMillis(ProgressSource &source, const RecordChild &child, const PracticeHistory &practice,
                         qint64 quickMillis)
{
    // A fixed choice holds for every child alike; the rest works out the child's own limit from
    // the store that keeps its practice.
    if (quickMillis != childsOwnQuickMillis)
        return quickMillis;
    // The first child keeps the program's options file.
    const Result<QList<RecordChild>> children = source.children();
    // If the list cannot be read or is empty, the child is taken for the first one, and the
    // program's options file is used.
    const bool first = !children || children->isEmpty() || children->constFirst().id == child.id;
    const std::unique_ptr<QSettings> store = first ? openProgramStore() : openChildStore(child.id);
    // A store that cannot be opened gives the default settings, so a limit can be worked out all
    // the same.
    const PracticeSettings settings = store ? readPracticeSettings(*store, true) : PracticeSettings {};
    const qint64 millis = childQuickMillis(settings.quickMillis, practice.typingMillis);
    // No timing comes out as zero or less. The largest number stands for it from here on, since no
    // answer takes longer; practiceText and paintChild look for exactly this value to write words
    // in place of a number.
    return millis > 0 ? millis : std::numeric_limits<qint64>::max();
}

// "This week: 4 facts learnt, practice on 2 of 3 days. ..." for the page and
// the PDF.
QString practiceText(const PracticeFigures &figures, const PracticeHistory &practice, qint64 quickMillis)
{
    // Joins three statements with spaces: this week's figures, what was kept after a week, and the
    // quick limit. quickMillis has to be a limit already resolved by reportQuickMillis, not the
    // marker.
    QString text = ProgressPage::tr("Facts learnt this week: %1. Days practised this week: %2 of %3.")
                       .arg(figures.learntThisWeek)
                       .arg(figures.daysThisWeek)
                       .arg(practiceDaysGoal);
    text += u' ';
    // Until a fact has been checked a week later, a sentence says when the figure comes, since 0
    // of 0 would tell a parent nothing.
    text += figures.checkedAfterWeek == 0
                ? ProgressPage::tr("Whether learnt facts stay known shows a week after they are learnt.")
                : ProgressPage::tr("Still known a week after they were learnt: %1 of %2 facts.")
                      .arg(figures.keptAfterWeek)
                      .arg(figures.checkedAfterWeek);
    text += u' ';
    if (quickMillis == std::numeric_limits<qint64>::max()) {
        text += ProgressPage::tr("Quick: no time limit.");
    } else {
        // Only the time beyond adultTypingMillis is named as typing: a child measured 800 ms above
        // it gets 0.8 s. A child who types faster, or has not been measured, comes out at zero and
        // gets the shorter sentence.
        const qint64 typing = std::max<qint64>(0, practice.typingMillis.value_or(0) - adultTypingMillis);
        text += typing > 0 ? ProgressPage::tr("Quick: within %1, of which %2 typing.")
                                 .arg(secondsText(quickMillis), secondsText(typing))
                           : ProgressPage::tr("Quick: within %1.").arg(secondsText(quickMillis));
    }
    return text;
}

// Days with zero answers do not count. When this is true the list is not empty, and showChild and
// paintChild rely on that before they take its first or last day.
bool hasAnswers(const QList<DaySummary> &days)
{
    return std::any_of(days.cbegin(), days.cend(), [](const DaySummary &d) { return d.answers > 0; });
}

// The operations the child practised, in the order of the Math menu.
QList<Operation> practisedOperations(const QList<FactSummary> &facts)
{
    QList<Operation> operations;
    for (Operation operation : allOperations)
        if (std::any_of(facts.cbegin(), facts.cend(),
                        [&](const FactSummary &f) { return f.fact.operation == operation; }))
            operations.append(operation);
    return operations;
}

// Builds a chart without a parent, which the caller has to take over: showChild moves its parts
// into the page's chart, paintChild gives it to a scene. factCount is the whole of which the known
// facts are a share.
QChart *makeChart(const QList<WeekPoint> &weeks, int factCount)
{
    auto *chart = new QChart;
    chart->setTitle(ProgressPage::tr("Answers per week and known facts"));
    auto *answers = new QBarSet(ProgressPage::tr("Answers per week"));
    auto *known = new QLineSeries;
    known->setName(ProgressPage::tr("Known facts (%)"));
    QStringList categories;
    // Starts at 1 so that the count axis has a height even if no week has an answer. Weeks of 12,
    // 40 and 7 answers give an axis from 0 to 40.
    int most = 1;
    for (qsizetype i = 0; i < weeks.size(); ++i) {
        *answers << weeks[i].answers;
        most = std::max(most, weeks[i].answers);
        // The x value is the week's index because the category axis puts category i at i, so the
        // point stands over its bar. 30 known of 120 facts give 25 %; with no facts to count, the
        // line stays at zero.
        known->append(qreal(i), factCount > 0 ? 100.0 * weeks[i].known / factCount : 0.0);
        categories << QLocale().toString(weeks[i].monday, QLocale::ShortFormat);
    }
    // The short date's year has two digits, so weeks centuries apart (a wrong
    // clock) can share a label, and the axis would merge them and shift every
    // bar after: then every week is named by its full date.
    if (QSet<QString>(categories.cbegin(), categories.cend()).size() < categories.size()) {
        categories.clear();
        for (const WeekPoint &week : weeks)
            categories << week.monday.toString(Qt::ISODate);
    }
    auto *bars = new QBarSeries;
    bars->append(answers);
    chart->addSeries(bars);
    chart->addSeries(known);
    auto *weeksAxis = new QBarCategoryAxis;
    weeksAxis->append(categories);
    weeksAxis->setLabelsAngle(-90);
    // An axis and a series both have to be in the chart before they can be attached to each other,
    // so the series are added first, then each axis before its attachAxis.
    chart->addAxis(weeksAxis, Qt::AlignBottom);
    bars->attachAxis(weeksAxis);
    known->attachAxis(weeksAxis);
    auto *countAxis = new QValueAxis;
    countAxis->setRange(0, most);
    countAxis->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(countAxis, Qt::AlignLeft);
    bars->attachAxis(countAxis);
    // The line has a scale of its own on the right, since a share up to 100 and a count of answers
    // have no common measure. showChild tells the axes apart by these sides when it moves them.
    auto *shareAxis = new QValueAxis;
    shareAxis->setRange(0, 100);
    shareAxis->setLabelFormat(QStringLiteral("%d %%"));
    chart->addAxis(shareAxis, Qt::AlignRight);
    known->attachAxis(shareAxis);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

// Known facts are counted among the facts of the grids the child practised.
int gridFactCount(const QList<FactSummary> &facts)
{
    // Walks the cells of the practised operations and adds one for each that holds a fact, so
    // cells without one (a division by 0) do not lower the share. All grids use the same side, as
    // on the page.
    const int side = gridSide(facts);
    int count = 0;
    for (Operation operation : practisedOperations(facts))
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column)
                count += factOfCell(operation, row, column).has_value();
    return count;
}

} // namespace

FactTableModel::FactTableModel(Operation operation, QObject *parent)
    : QAbstractTableModel(parent), m_operation(operation)
{ }

// Zero under a valid parent, because a table's cells have no children of their own; the same holds
// for the columns.
int FactTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_side;
}

int FactTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_side;
}

// Rows and columns count from 0, so the section number is itself the number to show, whichever way
// the header runs.
QVariant FactTableModel::headerData(int section, Qt::Orientation, int role) const
{
    if (role == Qt::DisplayRole)
        return section;
    return {};
}

// Sets up a grid that shows all its cells at once and writes the text of the cell pointed at,
// clicked or reached by keyboard into details. The model stays with the caller and has to outlive
// the view, since the connections keep a plain pointer to it.
QTableView *makeFactTableView(FactTableModel *model, QStyledItemDelegate *delegate, QLabel *details)
{
    auto *view = new QTableView;
    view->setModel(model);
    // setItemDelegate does not take ownership, so the view is made the parent and deletes the
    // delegate with itself.
    delegate->setParent(view);
    view->setItemDelegate(delegate);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // One Tab stop: the arrow keys move inside, Tab goes on to what follows.
    view->setTabKeyNavigation(false);
    view->setShowGrid(false);
    // The entered signal below comes without a pressed button only when the mouse is tracked.
    view->setMouseTracking(true);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the scroll bars off, the view has to be as large as its contents, or the outer cells
    // could not be reached with the mouse. On the page, the scroll area around the grids does the
    // scrolling.
    view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    view->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const auto look
        = [model, details](const QModelIndex &index) { details->setText(model->details(index.row(), index.column())); };
    QObject::connect(view, &QTableView::entered, details, look);
    QObject::connect(view, &QTableView::clicked, details, look);
    // The selection model exists only once setModel has been called, and a later setModel would
    // bring a new one that is not connected. This signal is what makes the arrow keys update the
    // details.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, details, look);
    return view;
}

FactGridModel::FactGridModel(Operation operation, QObject *parent) : FactTableModel(operation, parent)
{ }

// Takes over the summaries of this model's own operation from the child's whole list; a fact
// listed twice keeps the later summary. source may be null when only states are needed, as in the
// report, and otherwise has to outlive its use here.
void FactGridModel::setFacts(ProgressSource *source, qint64 child, const QList<FactSummary> &facts, int side)
{
    // The side can change with the child, so the views are told of a full reset around all the
    // changes and not of single cells.
    beginResetModel();
    m_source = source;
    m_child = child;
    setSide(side);
    m_facts.clear();
    for (const FactSummary &summary : facts)
        if (summary.fact.operation == operation())
            m_facts[summary.fact] = summary;
    endResetModel();
}

void FactGridModel::setQuickMillis(qint64 millis)
{
    // States are worked out from this limit whenever they are asked for, so nothing has to be
    // recomputed: the views only have to ask again.
    m_quickMillis = millis;
    // An empty grid has no first or last cell to name in the signal.
    if (side() > 0)
        emit dataChanged(index(0, 0), index(side() - 1, side() - 1), {StateRole, Qt::ToolTipRole});
}

// A cell without a fact and a fact not yet asked give the same answer. Callers that draw or
// describe them differently, such as data and paintChild, ask factOfCell first.
FactMastery FactGridModel::state(int row, int column) const
{
    const std::optional<Fact> fact = factOfCell(operation(), row, column);
    if (!fact)
        return FactMastery::NeverAsked;
    const auto found = m_facts.find(*fact);
    return found == m_facts.end() ? FactMastery::NeverAsked : factMastery(found->second, m_quickMillis);
}

// Asks the source anew at each call, so the text comes from the record at that moment, while the
// state in it comes from the summaries given to setFacts.
QString FactGridModel::details(int row, int column) const
{
    const std::optional<Fact> fact = factOfCell(operation(), row, column);
    if (!fact)
        return QString();
    const QString problem = factProblemText(*fact);
    // A fact without a summary has no answers to look up, so the source is spared the question.
    if (m_facts.find(*fact) == m_facts.end() || !m_source)
        return ProgressPage::tr("%1: never asked").arg(problem);
    // A failed reading is shown as the cell's text, after the problem it concerns.
    const Result<FactDetails> details = m_source->factDetails(m_child, *fact);
    if (!details)
        return problem + QStringLiteral(": ") + details.message();
    // Repeated wrong answers are given with their count: 54 answered twice reads 54 (2×), and 54
    // answered once is just 54.
    QStringList wrong;
    for (const auto &[given, count] : details->wrongAnswers)
        wrong << (count > 1
                      ? QStringLiteral("%1 (%2\u00d7)").arg(given.isEmpty() ? QStringLiteral("?") : given).arg(count)
                      : given);
    // Wrong answers are the difference: 9 asked and 7 right leave 2 wrong.
    QString text = ProgressPage::tr("%1: %2; asked: %3, right: %4, wrong: %5")
                       .arg(problem, FactCellDelegate::stateName(state(row, column)))
                       .arg(details->asked)
                       .arg(details->right)
                       .arg(details->asked - details->right);
    if (!wrong.isEmpty())
        text += ProgressPage::tr(" (answered %1)").arg(wrong.join(QStringLiteral(", ")));
    if (details->medianMillis)
        text += ProgressPage::tr("; median time of the right answers %1").arg(secondsText(*details->medianMillis));
    return text + u'.';
}

// Answers three roles only. There is no display text, because FactCellDelegate paints the cell
// from StateRole, and a screen reader gets the same state in words.
QVariant FactGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const std::optional<Fact> fact = factOfCell(operation(), index.row(), index.column());
    switch (role) {
    case StateRole:
        // An invalid value, not NeverAsked, marks a cell without a fact; the delegate turns it
        // back into nullopt and hatches the cell.
        return fact ? QVariant(int(state(index.row(), index.column()))) : QVariant();
    case Qt::ToolTipRole:
        return details(index.row(), index.column());
    case Qt::AccessibleTextRole:
        return fact ? factProblemText(*fact) + QStringLiteral(": ")
                          + FactCellDelegate::stateName(state(index.row(), index.column()))
                    : QString();
    default:
        return {};
    }
}

// The one place for the states' names: the details, the screen reader, both legends and the
// swatches use it, so a state is called the same everywhere.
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

// Paints for the grid on screen, the swatches and the report alike. All sizes but the thin border
// come from rect, so it works in any device's units, and save and restore give the caller back its
// font, pen and brush.
void FactCellDelegate::paintCell(QPainter &painter, const QRectF &rect, std::optional<FactMastery> state)
{
    painter.save();
    if (!state) {
        // No fact here (a division by 0): hatched.
        painter.fillRect(rect, QBrush(QColor(0xbb, 0xbb, 0xbb), Qt::BDiagPattern));
    } else {
        const StateLook look = lookOf(*state);
        painter.fillRect(rect, look.colour);
        if (!look.mark.isEmpty()) {
            QFont font = painter.font();
            // The mark takes six tenths of the cell's height and at least 6 pixels: a cell 20 high
            // gets a font of 12, one 8 high gets 6, not 4.
            font.setPixelSize(std::max(6, int(rect.height() * 0.6)));
            painter.setFont(font);
            // The two darker grounds get a white mark and the others a black one, to keep it
            // legible.
            painter.setPen(*state == FactMastery::KnownQuick || *state == FactMastery::MissedRecently ? Qt::white
                                                                                                      : Qt::black);
            painter.drawText(rect, Qt::AlignCenter, look.mark);
        }
    }
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    painter.restore();
}

void FactCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant state = index.data(FactGridModel::StateRole);
    // The half pixel on each side puts the one-pixel border on pixel centres and inside the cell,
    // so it is drawn sharp and the neighbour does not paint over it.
    paintCell(*painter, QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5),
              state.isValid() ? std::optional<FactMastery>(FactMastery(state.toInt())) : std::nullopt);
    if (option.state & QStyle::State_Selected) {
        painter->save();
        painter->setPen(QPen(option.palette.highlight(), 3));
        painter->drawRect(QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5));
        painter->restore();
    }
}

// Builds every widget first and calls refresh last, because showChild fills nearly all of them.
// source may be null: the page then has no children and shows the empty message.
ProgressPage::ProgressPage(std::shared_ptr<ProgressSource> source, QWidget *parent)
    : QWidget(parent), m_source(std::move(source))
{
    setObjectName(QStringLiteral("frmProgress"));
    makePageWindow(this);
    setWindowTitle(tr("Progress - Chalkpad Pictures"));
    setWindowIcon(appIcon());

    m_child = new QComboBox;
    m_child->setObjectName(QStringLiteral("cboChild"));
    auto *childLabel = new QLabel(tr("C&hild:"));
    childLabel->setBuddy(m_child);
    connect(m_child, &QComboBox::currentIndexChanged, this, &ProgressPage::showChild);
    m_quick = new QComboBox;
    m_quick->setObjectName(QStringLiteral("cboQuick"));
    // The data is the limit in milliseconds, except in this entry, whose marker is resolved anew
    // for each child shown.
    m_quick->addItem(tr("Each child's own time"), childsOwnQuickMillis);
    m_quick->addItem(tr("3 seconds"), qint64(defaultQuickMillis));
    m_quick->addItem(tr("6 seconds (young children)"), qint64(youngChildQuickMillis));
    auto *quickLabel = new QLabel(tr("&Quick answer within:"));
    quickLabel->setBuddy(m_quick);
    // setQuickMillis sets this box in turn, but with its signals blocked, so the two do not call
    // each other without end.
    connect(m_quick, &QComboBox::currentIndexChanged, this,
            [this] { setQuickMillis(m_quick->currentData().toLongLong()); });
    auto *pdf = new QPushButton(tr("Save as P&DF..."));
    pdf->setObjectName(QStringLiteral("cmdSavePdf"));
    connect(pdf, &QPushButton::clicked, this, [this] {
        const QString name = m_child->currentText();
        const QString suggested = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u'/' + name
                                  + QStringLiteral(".pdf");
        const QString file = QFileDialog::getSaveFileName(this, windowTitle(), suggested, tr("PDF files (*.pdf)"));
        // A cancelled dialog gives an empty name, and nothing is written.
        if (!file.isEmpty())
            savePdf(file);
    });
    auto *print = new QPushButton(tr("&Print..."));
    print->setObjectName(QStringLiteral("cmdPrint"));
    connect(print, &QPushButton::clicked, this, [this] {
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        // Without a source there are no children and so no current index, which makes this check
        // guard the use of m_source below as well.
        if (dialog.exec() != QDialog::Accepted || m_child->currentIndex() < 0)
            return;
        // Prints just the child shown. The quick time goes along as chosen, marker included,
        // because the report resolves it itself.
        const Result<void> done
            = paintProgressReport(*m_source, {m_children.value(m_child->currentIndex())}, m_quickMillis, printer);
        m_problem->setText(done ? QString() : done.message());
    });
    // Two rows, so that a large font still fits a small screen.
    auto *top = new QGridLayout;
    top->addWidget(childLabel, 0, 0);
    top->addWidget(m_child, 0, 1);
    top->addWidget(quickLabel, 1, 0);
    top->addWidget(m_quick, 1, 1);
    top->setColumnStretch(2, 1);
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
    for (Operation operation : allOperations) {
        // The page owns the models, not the views, and keeps them for its whole life; showChild
        // only gives them new facts.
        auto *model = new FactGridModel(operation, this);
        QTableView *view = makeFactTableView(model, new FactCellDelegate, m_details);
        view->setObjectName(QStringLiteral("grid%1").arg(int(operation)));
        view->setAccessibleName(operationTitle(operation));
        // The same size for both headers makes the cells square, and it follows the font: a font
        // 16 high gives cells of 22.
        const int cell = fontMetrics().height() + 6;
        view->horizontalHeader()->setDefaultSectionSize(cell);
        view->verticalHeader()->setDefaultSectionSize(cell);
        view->horizontalHeader()->setMinimumSectionSize(cell);
        auto *box = new QGroupBox(operationTitle(operation));
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->addWidget(view);
        // The number of models so far places the box, two to a row: the third goes to row 1,
        // column 0. m_models and m_gridBoxes stay in step, and grid() looks a model up by the
        // operation's value, so allOperations has to run in the order of the enum.
        const int i = int(m_models.size());
        grids->addWidget(box, i / 2, i % 2);
        m_models << model;
        m_gridBoxes << box;
    }
    // The legend in rows of three, so that it wraps with a large font.
    auto *legend = new QGridLayout;
    int entry = 0;
    for (FactMastery state : allStates) {
        const int side = fontMetrics().height();
        // The pixmap has the screen's real pixels and is painted in logical ones: at a ratio of 2,
        // a side of 16 takes 32 pixels and the swatch stays sharp.
        QPixmap swatch(side * devicePixelRatio(), side * devicePixelRatio());
        swatch.setDevicePixelRatio(devicePixelRatio());
        swatch.fill(Qt::transparent);
        QPainter painter(&swatch);
        FactCellDelegate::paintCell(painter, QRectF(0.5, 0.5, side - 1, side - 1), state);
        // The painter has to let go of the pixmap before the label takes it.
        painter.end();
        auto *icon = new QLabel;
        icon->setPixmap(swatch);
        icon->setAccessibleName(tr("Swatch: %1").arg(FactCellDelegate::stateName(state)));
        // Each entry takes two columns, swatch and name: entry 4 goes to row 1, columns 2 and 3.
        // Three entries fill columns 0 to 5, so the spare width is given to column 6.
        legend->addWidget(icon, entry / 3, 2 * (entry % 3));
        legend->addWidget(new QLabel(FactCellDelegate::stateName(state)), entry / 3, 2 * (entry % 3) + 1);
        ++entry;
    }
    legend->setColumnStretch(6, 1);
    auto *legendNote = new QLabel(tr("Known: right in at least two of its last three answers; quick: those two within"
                                     " the quick answer time."));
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

    // Over time.
    auto *chartView = new QChartView;
    chartView->setObjectName(QStringLiteral("chartWeeks"));
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setAccessibleName(tr("Facts known and answers per week"));
    chartView->setAccessibleDescription(tr("The same weeks are in the table beside the chart."));
    // The table beside it is the chart for the keyboard.
    chartView->setFocusPolicy(Qt::NoFocus);
    // The view keeps this chart for good; showChild empties it and fills it again.
    m_chart = chartView->chart();
    // The chart's weeks as a table, for a screen reader and the keyboard.
    m_weeks = new QTableWidget(0, 3);
    m_weeks->setObjectName(QStringLiteral("tblWeeks"));
    m_weeks->setAccessibleName(tr("Weeks"));
    m_weeks->setHorizontalHeaderLabels({tr("Week from"), tr("Answers"), tr("Facts known")});
    m_weeks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_weeks->setTabKeyNavigation(false);
    m_weeks->verticalHeader()->hide();
    auto *overTime = new QSplitter;
    overTime->addWidget(chartView);
    overTime->addWidget(m_weeks);
    overTime->setStretchFactor(0, 1);

    m_tabs = new QTabWidget;
    m_tabs->addTab(factsScroll, tr("&Facts"));
    m_tabs->addTab(days, tr("Da&ys"));
    m_tabs->addTab(overTime, tr("&Over Time"));

    // Either the tabs or the message is on top, and isEmptyShown reads the state from here.
    m_stack = new QStackedWidget;
    m_stack->addWidget(m_tabs);
    m_stack->addWidget(m_empty);
    m_problem->setObjectName(QStringLiteral("lblProblem"));
    m_problem->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    m_practice = new QLabel;
    m_practice->setObjectName(QStringLiteral("lblPractice"));
    m_practice->setWordWrap(true);
    layout->addWidget(m_practice);
    layout->addWidget(m_stack, 1);
    layout->addLayout(bottom);
    refresh();
}

// Returns null when the record cannot be opened, with the reason in problem if the caller gave
// one. The source is shared from here on, as the page's constructor takes it.
std::shared_ptr<ProgressSource> ProgressPage::openRecord(const QString &path, QString *problem)
{
    Result<std::unique_ptr<RecordProgressSource>> source = RecordProgressSource::open(path);
    if (!source) {
        if (problem)
            *problem = tr("The learning record %1 could not be read: %2")
                           .arg(QDir::toNativeSeparators(path), source.message());
        return nullptr;
    }
    return std::shared_ptr<ProgressSource>(std::move(*source));
}

// Reads the children again and keeps the one shown, found by name. If that name is gone, the first
// child is shown; an empty list leaves no child current.
void ProgressPage::refresh()
{
    const QString current = m_child->currentText();
    m_children.clear();
    if (m_source) {
        Result<QList<RecordChild>> children = m_source->children();
        if (children)
            m_children = *children;
        else
            m_problem->setText(children.message());
    }
    // Clearing and filling the box would call showChild several times, with an index that does not
    // yet fit the list. It is called once at the end, which also covers the case that the index
    // has not changed but the answers have.
    const QSignalBlocker blocker(m_child);
    m_child->clear();
    for (const RecordChild &child : m_children)
        m_child->addItem(child.name);
    const int again = m_child->findText(current);
    m_child->setCurrentIndex(again >= 0 ? again : 0);
    showChild();
}

// Goes through the box, so its signal shows the child; if that child is already current, nothing
// is read again. An unknown name leaves the page as it is.
bool ProgressPage::selectChild(const QString &name)
{
    const int index = m_child->findText(name);
    if (index < 0)
        return false;
    m_child->setCurrentIndex(index);
    return true;
}

void ProgressPage::setQuickMillis(qint64 millis)
{
    m_quickMillis = millis;
    const QSignalBlocker blocker(m_quick);
    // A limit that is not among the entries leaves the box blank but is used all the same.
    m_quick->setCurrentIndex(m_quick->findData(millis));
    showChild();
}

// Fills the whole page for the current child. It leaves early with a message in place of the tabs
// if there is no child, if the facts or days cannot be read, or if nothing has been answered yet.
void ProgressPage::showChild()
{
    const int index = m_child->currentIndex();
    if (!m_source || index < 0 || index >= m_children.size()) {
        m_empty->setText(tr("The learning record has no children yet."));
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    const RecordChild child = m_children[index];
    Result<QList<FactSummary>> facts = m_source->facts(child.id);
    Result<QList<DaySummary>> days = m_source->days(child.id);
    if (!facts || !days) {
        // Where both readings fail, the facts' message is the one shown.
        m_problem->setText(!facts ? facts.message() : days.message());
        m_empty->setText(tr("%1's answers could not be read.").arg(child.name));
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    m_problem->clear();
    const Result<PracticeHistory> practice = m_source->practice(child.id);
    // Practice that cannot be read is no reason to stop: an empty history stands for it, without a
    // typing time, and the reason goes into the practice line.
    const qint64 quickMillis
        = reportQuickMillis(*m_source, child, practice ? *practice : PracticeHistory {}, m_quickMillis);
    // A record without the practice's memory (a school's server) has
    // nothing to say here.
    m_practice->setText(
        !practice ? practice.message()
        : practice->facts.empty()
            ? QString()
            : practiceText(practiceFigures(*practice, *days, QDate::currentDate()), *practice, quickMillis));
    m_practice->setVisible(!m_practice->text().isEmpty());
    // Comes after the practice line is set, so that line belongs to this child even when the tabs
    // are not shown.
    if (!hasAnswers(*days)) {
        m_empty->setText(tr("%1 has not answered any problem yet. The grids, the days and the curve appear here"
                            " after the first practice on the board.")
                             .arg(child.name));
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    // One side for all grids, taken from all the facts, so that the boxes are equal in size.
    const int side = gridSide(*facts);
    const QList<Operation> practised = practisedOperations(*facts);
    for (qsizetype i = 0; i < m_models.size(); ++i) {
        m_models[i]->setFacts(m_source.get(), child.id, *facts, side);
        m_models[i]->setQuickMillis(quickMillis);
        // Every model gets this child's facts, but only the practised operations are shown; a
        // hidden grid thus keeps nothing of the child before.
        m_gridBoxes[i]->setVisible(practised.contains(m_models[i]->operation()));
    }
    m_details->setText(tr("Point at a fact to see its answers."));

    // A null date clears the format of every day, or the days of the child shown before would stay
    // marked.
    m_calendar->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat practisedDay;
    practisedDay.setFontWeight(QFont::Bold);
    practisedDay.setBackground(QColor(0x56, 0xb4, 0xe9));
    practisedDay.setForeground(Qt::black);
    for (const DaySummary &day : *days)
        if (day.answers > 0)
            m_calendar->setDateTextFormat(day.day, practisedDay);
    m_calendar->setSelectedDate(days->constLast().day);
    // Called outright as well, because the calendar is silent if this day was already selected,
    // and the line would still be about the child before.
    showDay(days->constLast().day);

    // A chart gives up what is removed from it without deleting it.
    for (QAbstractSeries *series : m_chart->series()) {
        // The series go before the axes they are attached to. The loop walks a list of its own, so
        // taking series out of the chart does not disturb it.
        m_chart->removeSeries(series);
        delete series;
    }
    const QList<WeekPoint> weeks = weeklyProgress(*days);
    m_weeks->setRowCount(int(weeks.size()));
    for (int row = 0; row < int(weeks.size()); ++row) {
        const WeekPoint &week = weeks[row];
        m_weeks->setItem(row, 0, new QTableWidgetItem(QLocale().toString(week.monday, QLocale::ShortFormat)));
        m_weeks->setItem(row, 1, new QTableWidgetItem(QLocale().toString(week.answers)));
        m_weeks->setItem(row, 2, new QTableWidgetItem(QLocale().toString(week.known)));
    }
    m_weeks->resizeColumnsToContents();
    // Made by the same function as the report's chart, then taken apart below.
    QChart *fresh = makeChart(weeks, gridFactCount(*facts));
    // The view's own chart stays; the series and axes move over.
    m_chart->setTitle(fresh->title());
    for (QAbstractAxis *axis : m_chart->axes()) {
        m_chart->removeAxis(axis);
        delete axis;
    }
    // The lists are kept here because fresh forgets its parts as they are removed, and they are
    // needed again to join them in m_chart.
    const QList<QAbstractSeries *> series = fresh->series();
    const QList<QAbstractAxis *> axes = fresh->axes();
    // Removing a series hands it over to the caller, so deleting fresh later does not delete it
    // too.
    for (QAbstractSeries *s : series)
        fresh->removeSeries(s);
    for (QAbstractAxis *a : axes) {
        // The side is read while the axis still belongs to fresh, and given on to m_chart, where
        // the loop below needs it.
        const Qt::Alignment alignment = a->alignment();
        fresh->removeAxis(a);
        m_chart->addAxis(a, alignment);
    }
    // Restores the links that makeChart had made: the weeks at the bottom serve both series, the
    // left axis the bars, the right axis the line. The axes are already in m_chart, as attachAxis
    // needs.
    for (QAbstractSeries *s : series) {
        m_chart->addSeries(s);
        for (QAbstractAxis *a : axes)
            if ((a->alignment() == Qt::AlignBottom)
                || (qobject_cast<QBarSeries *>(s) && a->alignment() == Qt::AlignLeft)
                || (qobject_cast<QLineSeries *>(s) && a->alignment() == Qt::AlignRight))
                s->attachAxis(a);
    }
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    delete fresh;
    // Brought to the front last, once everything on the tabs belongs to this child.
    m_stack->setCurrentWidget(m_tabs);
}

// Follows the calendar's selection and may be called for any day, practised or not. A failed
// reading puts its reason after the date.
void ProgressPage::showDay(QDate day)
{
    const int index = m_child->currentIndex();
    if (!m_source || index < 0 || index >= m_children.size())
        return;
    const Result<DayDetails> details = m_source->dayDetails(m_children[index].id, day);
    m_dayDetails->setText(QLocale().toString(day, QLocale::LongFormat) + QStringLiteral(": ")
                          + (details ? dayText(*details) : details.message()));
}

// The chooser's label is not kept as a member, so it is found as the one whose buddy is the box.
void ProgressPage::hideChildChooser()
{
    m_child->hide();
    for (QLabel *label : findChildren<QLabel *>())
        if (label->buddy() == m_child)
            label->hide();
}

// Saves just the child shown. Without one it returns false and leaves the problem line alone;
// otherwise the line gives the reason, or is cleared on success.
bool ProgressPage::savePdf(const QString &file)
{
    const int index = m_child->currentIndex();
    if (!m_source || index < 0 || index >= m_children.size())
        return false;
    const Result<void> done = writeProgressPdf(*m_source, {m_children[index]}, m_quickMillis, file);
    m_problem->setText(done ? QString() : tr("The report could not be saved: %1").arg(done.message()));
    return done.ok();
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

FactGridModel *ProgressPage::grid(Operation operation) const
{
    return m_models.value(int(operation));
}

namespace {

// One child's section: the first page holds the name, the period and the
// grids; the second the days and the curve.
void paintChild(QPainter &painter, QPagedPaintDevice &device, ProgressSource &source, const RecordChild &child,
                qint64 quickMillis, bool first)
{
    // Starting the painter has already opened the first page, so only the later children ask for a
    // new one; otherwise the report would begin with a blank sheet.
    if (!first)
        device.newPage();
    const QRectF page(0, 0, device.width(), device.height());
    // All sizes are counted in sixtieths of the page's width, so the layout is the same at any
    // resolution: on a page 1200 wide the unit is 20, the heading 44 high and the body 24.
    const qreal unit = page.width() / 60.0;
    QFont heading = painter.font();
    heading.setPixelSize(int(unit * 2.2));
    heading.setBold(true);
    QFont body = painter.font();
    body.setPixelSize(int(unit * 1.2));

    const Result<QList<FactSummary>> facts = source.facts(child.id);
    const Result<QList<DaySummary>> days = source.days(child.id);
    painter.setFont(heading);
    painter.drawText(QRectF(0, 0, page.width(), unit * 3), Qt::AlignLeft | Qt::AlignVCenter,
                     ProgressPage::tr("Progress of %1").arg(child.name));
    painter.setFont(body);
    // A child whose record cannot be read gets the reason on its own page, and the report goes on
    // with the next one instead of failing.
    if (!facts || !days) {
        painter.drawText(QRectF(0, unit * 4, page.width(), unit * 2), Qt::AlignLeft,
                         !facts ? facts.message() : days.message());
        return;
    }
    if (!hasAnswers(*days)) {
        painter.drawText(QRectF(0, unit * 4, page.width(), unit * 2), Qt::AlignLeft,
                         ProgressPage::tr("%1 has not answered any problem yet.").arg(child.name));
        return;
    }
    painter.drawText(QRectF(0, unit * 3.5, page.width(), unit * 2), Qt::AlignLeft,
                     ProgressPage::tr("From %1 to %2")
                         .arg(QLocale().toString(days->constFirst().day, QLocale::LongFormat),
                              QLocale().toString(days->constLast().day, QLocale::LongFormat)));
    const Result<PracticeHistory> practice = source.practice(child.id);
    // quickMillis is this function's own copy, so resolving the marker here does not touch the
    // next child's.
    quickMillis = reportQuickMillis(source, child, practice ? *practice : PracticeHistory {}, quickMillis);
    // Three cases: figures are printed, a failed reading prints its reason, and an empty history
    // prints nothing.
    if (!practice || !practice->facts.empty())
        painter.drawText(
            QRectF(0, unit * 5.2, page.width(), unit * 2), Qt::AlignLeft | Qt::TextWordWrap,
            practice ? practiceText(practiceFigures(*practice, *days, QDate::currentDate()), *practice, quickMillis)
                     : practice.message());

    // The grids, two by two.
    const int side = gridSide(*facts);
    const QList<Operation> practised = practisedOperations(*facts);
    // Two grids with a gap of 4 units share the 60 units of the width, 28 for each. A side of 11
    // makes 12 cells across, one of them for the numbers, so a cell is 2.33 units.
    const qreal gridWidth = (page.width() - unit * 4) / 2;
    const qreal cell = gridWidth / (side + 1);
    for (qsizetype i = 0; i < practised.size(); ++i) {
        FactGridModel model(practised[i]);
        // No source is needed, because only state is asked of this model, never details.
        model.setFacts(nullptr, child.id, *facts, side);
        model.setQuickMillis(quickMillis);
        // The grids fill rows of two: the third (i = 2) starts at the left, at 9.5 + 28 + 4 = 41.5
        // units from the top. Its title goes into the 2 units above.
        const QPointF origin((i % 2) * (gridWidth + unit * 4), unit * 9.5 + (i / 2) * (gridWidth + unit * 4));
        painter.drawText(QRectF(origin.x(), origin.y() - unit * 2, gridWidth + unit * 4, unit * 2), Qt::AlignLeft,
                         operationTitle(practised[i]));
        for (int n = 0; n < side; ++n) {
            painter.drawText(QRectF(origin.x() + (n + 1) * cell, origin.y(), cell, cell), Qt::AlignCenter,
                             QString::number(n));
            painter.drawText(QRectF(origin.x(), origin.y() + (n + 1) * cell, cell, cell), Qt::AlignCenter,
                             QString::number(n));
        }
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column) {
                const QRectF rect(origin.x() + (column + 1) * cell, origin.y() + (row + 1) * cell, cell, cell);
                // Told apart here, because the model would call a cell without a fact never asked,
                // and it would not be hatched.
                const std::optional<FactMastery> state
                    = factOfCell(practised[i], row, column) ? std::optional(model.state(row, column)) : std::nullopt;
                FactCellDelegate::paintCell(painter, rect, state);
            }
        }
        painter.setFont(body);
    }
    // The legend under the grids.
    qreal x = 0;
    // Adding one before halving rounds the rows up: three operations take two rows, so the legend
    // starts at 9.5 + 2 × 32 = 73.5 units.
    const qreal legendY = unit * 9.5 + qreal((practised.size() + 1) / 2) * (gridWidth + unit * 4);
    for (FactMastery state : allStates) {
        FactCellDelegate::paintCell(painter, QRectF(x, legendY, unit * 1.5, unit * 1.5), state);
        const QString name = FactCellDelegate::stateName(state);
        painter.drawText(QRectF(x + unit * 2, legendY, unit * 10, unit * 1.5), Qt::AlignLeft | Qt::AlignVCenter, name);
        // Entries follow each other by the measured width of their names, so translated names of
        // any length do not run into the next swatch.
        x += unit * 2.5 + painter.fontMetrics().horizontalAdvance(name);
    }
    painter.drawText(QRectF(0, legendY + unit * 2, page.width(), unit * 4), Qt::TextWordWrap,
                     ProgressPage::tr("Known: right in at least two of its last three answers; quick: those two"
                                      " within %1.")
                         .arg(quickMillis == std::numeric_limits<qint64>::max() ? ProgressPage::tr("any time")
                                                                                : secondsText(quickMillis)));

    // The days and the curve on the next page.
    device.newPage();
    painter.setFont(heading);
    painter.drawText(QRectF(0, 0, page.width(), unit * 3), Qt::AlignLeft | Qt::AlignVCenter,
                     ProgressPage::tr("Days practised by %1").arg(child.name));
    painter.setFont(body);
    // At most the last 14 days of the list are written, to leave room for the chart: of 20 days,
    // those from index 6 to 19.
    const qsizetype shown = std::min<qsizetype>(days->size(), 14);
    qreal y = unit * 4;
    for (qsizetype i = days->size() - shown; i < days->size(); ++i) {
        const DaySummary &day = (*days)[i];
        const Result<DayDetails> details = source.dayDetails(child.id, day.day);
        painter.drawText(QRectF(0, y, page.width(), unit * 1.8), Qt::AlignLeft,
                         QLocale().toString(day.day, QLocale::LongFormat) + QStringLiteral(": ")
                             + (details ? dayText(*details) : details.message()));
        y += unit * 1.8;
    }
    if (days->size() > shown)
        painter.drawText(QRectF(0, y, page.width(), unit * 1.8), Qt::AlignLeft,
                         ProgressPage::tr("(the last %1 of %2 days practised)").arg(shown).arg(days->size()));
    y += unit * 3;
    // The chart laid out at a screen's size, then drawn onto the page.
    QGraphicsScene scene;
    QChart *chart = makeChart(weeklyProgress(*days), gridFactCount(*facts));
    // The scene takes the chart over and deletes it at the end of this function.
    scene.addItem(chart);
    const QRectF chartRect(0, 0, 1000, 600);
    chart->setGeometry(chartRect);
    painter.setRenderHint(QPainter::Antialiasing);
    // The target is 0.6 times as high as it is wide, like the 1000 by 600 of the chart, so nothing
    // is distorted. It starts beneath the last line written, wherever that is.
    scene.render(&painter, QRectF(0, y, page.width(), page.width() * 0.6), chartRect);
}

} // namespace

// Paints one child after the other on a printer or a PDF alike; the device must not have another
// painter at work. Failure means that the painting could not start or finish, not that a child's
// record could not be read.
Result<void> paintProgressReport(ProgressSource &source, const QList<RecordChild> &children, qint64 quickMillis,
                                 QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return Failure {ErrorCode::WriteFailed, ProgressPage::tr("cannot start the report")};
    for (qsizetype i = 0; i < children.size(); ++i)
        paintChild(painter, device, source, children[i], quickMillis, i == 0);
    if (!painter.end())
        return Failure {ErrorCode::WriteFailed, ProgressPage::tr("cannot finish the report")};
    return {};
}

// An empty list of children means all in the record, and if they cannot be listed, no file is
// touched.
Result<void> writeProgressPdf(ProgressSource &source, const QList<RecordChild> &children, qint64 quickMillis,
                              const QString &file)
{
    QList<RecordChild> wanted = children;
    if (wanted.isEmpty()) {
        Result<QList<RecordChild>> all = source.children();
        if (!all)
            return all.failure();
        wanted = *all;
    }
    // Written whole or not at all: an old report stays until the new one is done.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return Failure {ErrorCode::WriteFailed, QStringLiteral("%1: %2").arg(file, out.errorString())};
    {
        // The writer has a block of its own so that it is destroyed, and has let go of the file,
        // before commit below.
        QPdfWriter pdf(&out);
        pdf.setTitle(ProgressPage::tr("Chalkpad progress report"));
        pdf.setCreator(QStringLiteral("Chalkpad"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(150);
        // Leaving here without commit lets QSaveFile throw its temporary file away, and whatever
        // stood under the name stays.
        if (Result<void> painted = paintProgressReport(source, wanted, quickMillis, pdf); !painted)
            return painted;
    }
    // The new report takes its name only now; writing errors that went unnoticed so far, such as a
    // full disk, come out here.
    if (!out.commit())
        return Failure {ErrorCode::WriteFailed, QStringLiteral("%1: %2").arg(file, out.errorString())};
    return {};
}
