// SPDX-License-Identifier: GPL-3.0-or-later
#include "parents/classpage.h"
#include "parents/pagewindow.h"
#include "parents/progresspage.h"

#include "common/logging.h"
#include "record/recordservice.h"
#include "platform/feedback.h"
#include "report/progresssummary.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace {

// Shows a school class from its record in three tabs: a sortable table of pupils, grids of how
// many pupils know a fact, and one pupil's report. A chosen group or a refresh goes through read()
// to the record and back to showView, which refills the group box, then the list, then the grids;
// the grids count the list's rows, so that order matters. m_serial drops answers overtaken by a
// later read, and m_reading counts the work under way. A chosen pupil goes through showReport to
// one reused ProgressPage, which reportShown brings forward.
QString gridNote(Operation operation)
{
    switch (operation) {
    case Operation::Subtract:
        return ClassPage::tr("A subtraction is in the cell of the addition it undoes: 7 − 3 where 3 + 4 is.");
    case Operation::Divide:
        return ClassPage::tr("A division is in the cell of the multiplication it undoes: 56 ÷ 8 where 8 × 7 is.");
    case Operation::Add:
    case Operation::Multiply:
        break;
    }
    // The empty note is a signal: the constructor then puts no label above this operation's table.
    return QString();
}

// Yellow through green to blue, ColorBrewer's YlGnBu: its lightness falls
// all the way, so the order holds in grey and for the common kinds of
// colour blindness.
constexpr std::array<QRgb, 5> kScale {0xffffcc, 0xa1dab4, 0x41b6c4, 0x2c7fb8, 0x253494};

// The dark end of the scale takes white writing.
bool darkShare(double share)
{
    // The bound itself still takes black: 3 of 5 is 0.6 and is written in black, 2 of 3 in white.
    return share > 0.6;
}

// A fact nobody was asked has no share, so it takes this grey from outside the scale and cannot be
// mistaken for one known by none, which takes the scale's first yellow.
constexpr QRgb kNeverAsked = 0xf2f2f2;
// Stored in column 0 of a row. The id 0 stands for a pupil who is in a group but has not answered
// yet; choosePupil and answeredPupils both test for it.
constexpr int kPupilIdRole = Qt::UserRole + 1;
// Holds the value a column is ordered by. Columns where showList sets none (the groups, the facts
// to work on) are ordered by their text.
constexpr int kSortRole = Qt::UserRole + 2;

// The table of pupils sorts each column by its value (a day, a number), not
// by the text shown; a pupil without it comes last.
class PupilItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // When neither item has a sort value, the base class compares the texts. When just one has it,
    // the answer depends on the direction, because a descending sort turns the order round:
    // ascending, the item with a value counts as the smaller, descending, as the larger, and
    // either way the empty one lands at the bottom.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant mine = data(column, kSortRole);
        const QVariant theirs = other.data(column, kSortRole);
        if (!mine.isValid() || !theirs.isValid()) {
            if (mine.isValid() == theirs.isValid())
                return QTreeWidgetItem::operator<(other);
            // Last whichever way the column is sorted.
            const bool descending = treeWidget() && treeWidget()->header()->sortIndicatorOrder() == Qt::DescendingOrder;
            return mine.isValid() != descending;
        }
        // The variants are compared as what they hold, so 9 answers come before 10, where the
        // texts would put "10" first. Values in one column must therefore be of one type, as
        // showList sets them.
        return QVariant::compare(mine, theirs) == QPartialOrdering::Less;
    }
};

// The order must match the labels given to setHeaderLabels. WorkOnColumn has to stay last: the
// header stretches its last section, and showList fits the width of the columns before it.
enum PupilColumn {
    NameColumn,
    GroupsColumn,
    LastDayColumn,
    WeekColumn,
    FirstTryColumn,
    KnownColumn,
    WorkOnColumn
};

// A heading of several words over a column of short numbers, broken into two
// lines at the space nearest its middle: the column is then as wide as its
// figures, not as its heading ("Beim ersten Versuch richtig"), and the list
// fits the page in every language at twice the size.
QString twoLineHeading(const QString &heading)
{
    // For "Right at the first try" (22 characters) the middle is 11 and the spaces are at 5, 8, 12
    // and 18; 12 is nearest, which gives "Right at the" over "first try". Of two spaces equally
    // near, the earlier one wins, since a later one must be strictly nearer.
    const qsizetype middle = heading.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = heading.indexOf(u' '); i >= 0; i = heading.indexOf(u' ', i + 1))
        if (best < 0 || qAbs(i - middle) < qAbs(best - middle))
            best = i;
    // A heading of one word has no space to break at and stays on one line.
    if (best < 0)
        return heading;
    QString broken = heading;
    broken[best] = u'\n';
    return broken;
}

} // namespace

ClassGridModel::ClassGridModel(Operation operation, QObject *parent) : FactTableModel(operation, parent)
{ }

// Takes the facts of all operations and keeps those of its own that somebody was asked, so
// showGrids can hand the same list to each model. Dropping facts with asked at 0 makes a missing
// entry mean "never asked" for fact(), countText() and data().
void ClassGridModel::setFacts(const QList<ClassFact> &facts, int pupils, int side)
{
    // The size and the counts change together between the begin and the end of the reset, so that
    // an attached view does not read new counts with the old number of rows and columns.
    beginResetModel();
    m_pupils = pupils;
    setSide(side);
    m_facts.clear();
    for (const ClassFact &fact : facts)
        if (fact.fact.operation == operation() && fact.asked > 0)
            m_facts[fact.fact] = fact;
    endResetModel();
}

// Empty for two different reasons: the cell stands for no fact of this operation, or its fact was
// never asked. Whoever needs to tell them apart asks factOfCell as well, as details() does and as
// HasFactRole offers the delegate.
std::optional<ClassFact> ClassGridModel::fact(int row, int column) const
{
    const std::optional<Fact> fact = factOfCell(operation(), row, column);
    if (!fact)
        return std::nullopt;
    const auto found = m_facts.find(*fact);
    if (found == m_facts.end())
        return std::nullopt;
    return found->second;
}

QString ClassGridModel::countText(int row, int column) const
{
    // A fact known by 3 of the 5 pupils who were asked it reads "3/5"; the second number is those
    // who practised it, not the size of the group.
    const std::optional<ClassFact> counts = fact(row, column);
    return counts ? QStringLiteral("%1/%2").arg(counts->known).arg(counts->asked) : QString();
}

QString ClassGridModel::details(int row, int column) const
{
    const std::optional<Fact> cell = factOfCell(operation(), row, column);
    if (!cell)
        return QString();
    const std::optional<ClassFact> counts = fact(row, column);
    if (!counts)
        return ClassPage::tr("%1: never asked").arg(factProblemText(*cell));
    QString text = ClassPage::tr("%1: known by %2 of %3 who practised it")
                       .arg(factProblemText(*cell))
                       .arg(counts->known)
                       .arg(counts->asked);
    // The names are joined in the manner of the user's locale, and the second line is left out
    // when nobody is missing, so the tooltip does not end in an empty list.
    if (!counts->missing.isEmpty())
        text += QLatin1Char('\n')
                + ClassPage::tr("Not known yet by: %1").arg(QLocale().createSeparatedList(counts->missing));
    return text;
}

QVariant ClassGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return countText(index.row(), index.column());
    case ShareRole: {
        const std::optional<ClassFact> counts = fact(index.row(), index.column());
        // An invalid variant, not 0.0, says that there is no share: the delegate paints 0.0 as
        // known by none and an invalid value as never asked. The test on asked also keeps the
        // division below from a zero.
        if (!counts || counts->asked <= 0)
            return {};
        // One side is made a double first, as whole numbers would give 0 for 3 of 4 instead of
        // 0.75.
        return double(counts->known) / counts->asked;
    }
    case HasFactRole:
        return factOfCell(operation(), index.row(), index.column()).has_value();
    case Qt::ToolTipRole:
    // The cell's colour tells a screen reader nothing, so it gets the same full sentence as the
    // tooltip.
    case Qt::AccessibleTextRole:
        return details(index.row(), index.column());
    default:
        return {};
    }
}

// Mixes the two neighbouring colours of kScale in a straight line. With five colours there are
// four steps: a share of 0.6 lies at 2.4, which is the third colour moved 40 % of the way to the
// fourth.
QColor ClassCellDelegate::shareColour(double share)
{
    const double at = std::clamp(share, 0.0, 1.0) * double(kScale.size() - 1);
    // A share of 1.0 lies at 4, the last colour, which has no neighbour above it. Held at 3, low +
    // 1 stays inside the array and t becomes 1, which gives exactly the last colour.
    const int low = std::min(int(at), int(kScale.size()) - 2);
    const double t = at - low;
    const QColor a(kScale[low]);
    const QColor b(kScale[low + 1]);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Draws one cell from plain values, without a model, so the legend's swatches in the constructor
// and the table's cells cannot drift apart. A missing fact is hatched, a fact without a share is
// plain grey, and the text is written just where there is a share.
void ClassCellDelegate::paintCell(QPainter &painter, const QRectF &rect, bool hasFact, std::optional<double> share,
                                  const QString &text)
{
    painter.save();
    if (!hasFact) {
        painter.fillRect(rect, QBrush(QColor(0xbb, 0xbb, 0xbb), Qt::BDiagPattern));
    } else if (!share) {
        painter.fillRect(rect, QColor(kNeverAsked));
    } else {
        painter.fillRect(rect, shareColour(*share));
        if (!text.isEmpty()) {
            painter.setPen(darkShare(*share) ? Qt::white : Qt::black);
            painter.drawText(rect, Qt::AlignCenter, text);
        }
    }
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // With a brush left set, the outline below would be filled and cover the colour and the text.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    painter.restore();
}

void ClassCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant share = index.data(ClassGridModel::ShareRole);
    // The half pixel on each side puts the middle of the one-pixel outline inside the cell, so it
    // is not cut off at the cell's edge.
    paintCell(*painter, QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5),
              index.data(ClassGridModel::HasFactRole).toBool(),
              share.isValid() ? std::optional<double>(share.toDouble()) : std::nullopt,
              index.data(Qt::DisplayRole).toString());
    // The cell is painted here from scratch, without the style's own drawing, so the selection has
    // to be drawn too. The pen is 3 wide and the frame is moved in by half of that, which keeps it
    // within the cell and leaves the share's colour visible.
    if (option.state & QStyle::State_Selected) {
        painter->save();
        painter->setPen(QPen(option.palette.highlight(), 3));
        painter->drawRect(QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5));
        painter->restore();
    }
}

namespace {

// The pupils of the group (all for none) who have answered, by their ids.
QString reportTitle(const QString &name)
{
    return ClassPage::tr("P&upil's Report: %1").arg(name);
}

QDate thisMonday()
{
    const QDate today = QDate::currentDate();
    // Qt counts Monday as 1 and Sunday as 7: on a Wednesday this goes back 2 days, on a Sunday 6,
    // and on a Monday it stays on today.
    return today.addDays(1 - today.dayOfWeek());
}

QList<qint64> answeredPupils(const QList<ClassPupil> &pupils, const QString &group)
{
    QList<qint64> ids;
    // Pupils with the id 0 are passed over, as they have no answers to export. The list can come
    // out empty for a group that does have pupils; exportCsv tests for that.
    for (const ClassPupil &pupil : pupils)
        if (pupil.child.id != 0 && (group.isEmpty() || pupil.groups.contains(group)))
            ids.append(pupil.child.id);
    return ids;
}

} // namespace

ClassPage::ClassPage(RecordService &school, Feedback &feedback, QWidget *parent)
    : QWidget(parent), m_school(school), m_feedback(feedback)
{
    setWindowTitle(titleText());
    makePageWindow(this);

    auto *groupLabel = new QLabel(tr("&Group:"));
    m_group = new QComboBox;
    m_group->setObjectName(QStringLiteral("cmbGroup"));
    // Its groups come with the first read, after the page is up.
    m_group->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The empty string kept as this entry's data means "no group" wherever the chosen group is
    // read. It is added before the signal below is connected, so it does not start a read while
    // the page is half built.
    m_group->addItem(tr("Whole class"), QString());
    groupLabel->setBuddy(m_group);
    connect(m_group, &QComboBox::currentIndexChanged, this, [this] { read(m_group->currentData().toString()); });
    auto *refreshButton = new QPushButton(tr("&Refresh"));
    refreshButton->setObjectName(QStringLiteral("cmdRefresh"));
    connect(refreshButton, &QPushButton::clicked, this, &ClassPage::refresh);
    m_export = new QPushButton(tr("&Export CSV..."));
    m_export->setObjectName(QStringLiteral("cmdExportCsv"));
    connect(m_export, &QPushButton::clicked, this, [this] {
        // A group's export is named after it.
        QString group = m_group->currentData().toString();
        // Characters that file names cannot hold on some systems become dashes: a group called
        // "3/4" is offered as class-3-4.csv. Only the suggested name changes; exportCsv takes the
        // group itself from the box.
        group.replace(QRegularExpression(QStringLiteral(R"([/\\:*?"<>|])")), QStringLiteral("-"));
        const QString suggested
            = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
              + (group.isEmpty() ? QStringLiteral("/class.csv") : QStringLiteral("/class-%1.csv").arg(group));
        const QString file
            = QFileDialog::getSaveFileName(this, tr("Export the Class as CSV"), suggested, tr("CSV files (*.csv)"));
        // The name is empty when the dialog was cancelled.
        if (!file.isEmpty())
            exportCsv(file);
    });
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("lblStatus"));
    auto *top = new QHBoxLayout;
    top->addWidget(groupLabel);
    top->addWidget(m_group);
    top->addWidget(m_status, 1);
    auto *groupButton = new QPushButton(tr("Edit Gr&oup..."));
    groupButton->setObjectName(QStringLiteral("cmdEditGroup"));
    groupButton->setToolTip(tr("Makes a group of pupils, or changes or removes the group chosen"));
    connect(groupButton, &QPushButton::clicked, this, &ClassPage::editGroup);
    top->addWidget(groupButton);
    top->addWidget(refreshButton);
    top->addWidget(m_export);

    // The class list: a pupil chosen shows their report.
    auto *listLabel = new QLabel(tr("Pupi&ls (Enter or a double click shows a pupil's report; a column's heading"
                                    " sorts by it):"));
    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("lstPupils"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({tr("Pupil"), tr("Groups"), twoLineHeading(tr("Last practised")),
                             twoLineHeading(tr("Answers this week")), twoLineHeading(tr("Right at the first try")),
                             twoLineHeading(tr("Facts known")), tr("To work on")});
    // The facts to work on take the width that is left.
    m_list->header()->setStretchLastSection(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSortingEnabled(true);
    m_list->sortByColumn(NameColumn, Qt::AscendingOrder);
    listLabel->setBuddy(m_list);
    connect(m_list, &QTreeWidget::itemActivated, this, &ClassPage::choosePupil);
    auto *listBox = new QWidget;
    auto *listLayout = new QVBoxLayout(listBox);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(listLabel);
    listLayout->addWidget(m_list, 1);

    // The class grids, a tab per operation asked.
    m_details = new QLabel;
    m_details->setObjectName(QStringLiteral("lblDetails"));
    m_details->setWordWrap(true);
    m_gridTabs = new QTabWidget;
    m_gridTabs->setObjectName(QStringLiteral("tabsGrids"));
    // The model, the view and the tab of an operation get the same index, and showGrids walks all
    // three by it. grid() looks a model up by int(operation), so allOperations has to run in the
    // order of the enum's values, from 0.
    for (Operation operation : allOperations) {
        auto *model = new ClassGridModel(operation, this);
        QTableView *view = makeFactTableView(model, new ClassCellDelegate, m_details);
        view->setObjectName(QStringLiteral("classGrid%1").arg(int(operation)));
        view->setAccessibleName(operationName(operation));
        auto *tab = new QWidget;
        auto *tabLayout = new QVBoxLayout(tab);
        if (const QString note = gridNote(operation); !note.isEmpty()) {
            auto *noteLabel = new QLabel(note);
            noteLabel->setWordWrap(true);
            tabLayout->addWidget(noteLabel);
        }
        tabLayout->addWidget(view);
        tabLayout->addStretch();
        auto *scroll = new QScrollArea;
        scroll->setWidget(tab);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // The scroll area takes no keyboard focus of its own, so the Tab key does not stop at it
        // on the way to the table.
        scroll->setFocusPolicy(Qt::NoFocus);
        m_gridTabs->addTab(scroll, operationName(operation));
        m_models << model;
        m_gridViews << view;
    }

    // The scale, from none of the chosen pupils knowing a fact to all.
    auto *legend = new QHBoxLayout;
    const int side = fontMetrics().height();
    const auto swatch = [this, side](bool hasFact, std::optional<double> share) {
        // The pixmap is made in device pixels and then told its ratio, so painting stays in
        // logical units: a side of 16 on a screen of ratio 2 gives 32 pixels, and the swatch is as
        // sharp as the cells.
        QPixmap pixmap(side * devicePixelRatio(), side * devicePixelRatio());
        pixmap.setDevicePixelRatio(devicePixelRatio());
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        ClassCellDelegate::paintCell(painter, QRectF(0.5, 0.5, side - 1, side - 1), hasFact, share, QString());
        // The painter must let go of the pixmap before the label takes it.
        painter.end();
        auto *icon = new QLabel;
        icon->setPixmap(pixmap);
        // A screen reader has no colour to go by.
        icon->setAccessibleName(!share
                                    ? tr("Swatch: never asked")
                                    : tr("Swatch: known by %1 % of those who practised it").arg(qRound(*share * 100)));
        return icon;
    };
    legend->addWidget(swatch(true, std::nullopt));
    legend->addWidget(new QLabel(tr("never asked")));
    legend->addSpacing(side);
    legend->addWidget(new QLabel(tr("known by none")));
    // These shares fall exactly on the five colours of kScale, for instance 0.25 × 4 = 1, so the
    // legend shows the scale itself and no mixed colours.
    for (double share : {0.0, 0.25, 0.5, 0.75, 1.0})
        legend->addWidget(swatch(true, share));
    legend->addWidget(new QLabel(tr("by all")));
    legend->addStretch();
    auto *legendNote = new QLabel(tr("Each cell says how many of the chosen pupils who practised the fact know it:"
                                     " right in at least two of its last three answers."));
    legendNote->setWordWrap(true);

    m_empty = new QLabel;
    m_empty->setObjectName(QStringLiteral("lblEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_grids = new QWidget;
    auto *gridsLayout = new QVBoxLayout(m_grids);
    gridsLayout->setContentsMargins(0, 0, 0, 0);
    gridsLayout->addWidget(m_gridTabs, 1);
    gridsLayout->addLayout(legend);
    gridsLayout->addWidget(legendNote);
    gridsLayout->addWidget(m_details);
    m_stack = new QStackedWidget;
    m_stack->addWidget(m_grids);
    m_stack->addWidget(m_empty);
    m_empty->setText(tr("Reading the class..."));
    // The grids stay hidden behind the message until showGrids has counts to show.
    m_stack->setCurrentWidget(m_empty);

    // A pupil's report is the parents' page over the same connection, made
    // when the first pupil is chosen, once what it shows first is read.
    auto *noPupil = new QLabel(tr("Choose a pupil in the list to see their report."));
    noPupil->setAlignment(Qt::AlignCenter);
    m_noAnswers = new QLabel;
    m_noAnswers->setObjectName(QStringLiteral("lblNoAnswers"));
    m_noAnswers->setAlignment(Qt::AlignCenter);
    m_noAnswers->setWordWrap(true);
    m_reportStack = new QStackedWidget;
    m_reportStack->addWidget(noPupil);
    m_reportStack->addWidget(m_noAnswers);
    m_views = new QTabWidget;
    m_views->setObjectName(QStringLiteral("tabsClass"));
    // The page opens on the table of pupils, the whole width for its columns;
    // a pupil opened there (Enter, a double click) shows their report.
    m_views->addTab(listBox, tr("&Pupils"));
    m_views->addTab(m_stack, tr("&Class Grid"));
    m_views->addTab(m_reportStack, tr("P&upil's Report"));

    m_problem = new QLabel;
    m_problem->setObjectName(QStringLiteral("lblProblem"));
    m_problem->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_views, 1);
    layout->addWidget(m_problem);
    // Comes last because the read it starts writes to m_status at once and its answer fills the
    // list, the group box and the grids, which must all exist by then.
    refresh();
}

// For steps the user asked for, a group change or an export, whose failure needs an answer. Failed
// reads go to the line at the foot of the page instead, see problem().
void ClassPage::say(const QString &message)
{
    m_feedback.message(message, titleText(), BoxStyle::Exclamation);
}

// Reads the class for the group chosen now, and the report just when it is the page its tab holds.
// After showNoAnswers there is no m_reportPupil, so nothing is read for it.
void ClassPage::refresh()
{
    read(m_group->currentData().toString());
    // The report shown is read again where it is, without coming forward.
    if (m_report && m_reportPupil && m_reportStack->currentWidget() == m_report)
        showReport(*m_reportPupil, false);
}

// Three kinds of work count: calls to the record not yet answered, a report that is read but waits
// for its timer to come forward, and a report still loading.
bool ClassPage::isReading() const
{
    return m_reading > 0 || m_reportComing || (m_report && m_report->isLoading());
}

// Reads may overlap, for instance when two groups are chosen quickly. If the second is number 2,
// the answer to number 1 finds m_serial at 2 and is dropped, so an older group cannot replace the
// newer one; it also emits no classRead.
void ClassPage::read(const QString &group)
{
    const int serial = ++m_serial;
    ++m_reading;
    showReading();
    m_school.run<ClassRead>(
        this,
        // One statement, one round trip to a far server; a group removed
        // meanwhile leaves the whole class.
        [group](RecordQueries &source) { return source.classRead(group, thisMonday()); },
        [this, serial](Result<ClassRead> view) {
            // Counted down for a dropped answer too, or the page would say it is reading for ever.
            --m_reading;
            showReading();
            if (serial == m_serial)
                showView(view);
        });
}

void ClassPage::showReading()
{
    m_status->setText(isReading() ? tr("Reading the class...") : QString());
}

// On failure the list and the grids of the last good read stay, with the reason below them; the
// empty page appears just when there are no pupils to keep. classRead is emitted either way, so it
// means that the read has ended, not that it went well.
void ClassPage::showView(const Result<ClassRead> &view)
{
    if (!view) {
        m_problem->setText(tr("The class could not be read: %1").arg(view.message()));
        if (m_pupils.isEmpty()) {
            m_empty->setText(tr("The class could not be read."));
            m_stack->setCurrentWidget(m_empty);
        }
        emit classRead();
        return;
    }
    m_problem->clear();
    m_pupils = view->pupils;
    {
        // Clearing and refilling the box changes its current index. Unblocked, each such change
        // would start another read, whose answer would refill the box again.
        const QSignalBlocker blocker(m_group);
        m_group->clear();
        m_group->addItem(tr("Whole class"), QString());
        for (const QString &name : view->groups)
            m_group->addItem(name, name);
        // The group comes from the answer, not from what was chosen. If it is not among the names,
        // findData gives -1 and the whole class at index 0 is selected.
        m_group->setCurrentIndex(std::max(m_group->findData(view->group), 0));
    }
    // The list goes first: showGrids takes the number of pupils from its rows.
    showList(view->group, view->figures);
    showGrids(view->facts);
    emit classRead();
}

void ClassPage::showList(const QString &group, const QList<PupilFigures> &figures)
{
    const QString current = m_list->currentItem() ? m_list->currentItem()->text(0) : QString();
    const QSignalBlocker blocker(m_list);
    // With sorting on, a row could move as soon as one of its values is set. It is switched on
    // again after the loop, which sorts once by the column and direction the user had chosen.
    m_list->setSortingEnabled(false);
    m_list->clear();
    const QLocale locale;
    for (const ClassPupil &pupil : std::as_const(m_pupils)) {
        if (!group.isEmpty() && !pupil.groups.contains(group))
            continue;
        auto *item = new PupilItem(m_list, {pupil.child.name, pupil.groups.join(QStringLiteral(", "))});
        item->setData(0, kPupilIdRole, pupil.child.id);
        // In lower case, so that "anna" stands beside "Anna" and not after every capital letter.
        item->setData(NameColumn, kSortRole, pupil.child.name.toLower());
        const auto found = std::find_if(figures.cbegin(), figures.cend(),
                                        [&pupil](const PupilFigures &f) { return f.child == pupil.child.id; });
        if (found != figures.cend()) {
            const PupilFigures &f = *found;
            // Without a valid day the cell keeps neither text nor sort value, and the row comes
            // last in this column.
            if (f.lastDay.isValid()) {
                item->setText(LastDayColumn, locale.toString(f.lastDay, QLocale::ShortFormat));
                item->setData(LastDayColumn, kSortRole, f.lastDay);
            }
            item->setText(WeekColumn, locale.toString(f.answersThisWeek));
            item->setData(WeekColumn, kSortRole, f.answersThisWeek);
            // Without a first try there is no percentage: the cell stays empty rather than showing
            // 0 %, and nothing is divided by zero. 7 right of 9 gives 77.8, shown and sorted as
            // 78.
            if (f.firstTries > 0) {
                const int percent = qRound(100.0 * f.firstTriesRight / f.firstTries);
                item->setText(FirstTryColumn, tr("%1 %").arg(percent));
                item->setData(FirstTryColumn, kSortRole, percent);
            }
            item->setText(KnownColumn, locale.toString(f.factsKnown));
            item->setData(KnownColumn, kSortRole, f.factsKnown);
            QStringList facts;
            for (const Fact &fact : f.toWorkOn)
                facts << factProblemText(fact);
            item->setText(WorkOnColumn, facts.join(QStringLiteral(", ")));
            // The column may be too narrow for all five: the whole list on pointing.
            item->setToolTip(WorkOnColumn, item->text(WorkOnColumn));
        } else if (pupil.child.id == 0) {
            // No sort value goes with the word, so these pupils stay at the end of the column in
            // both directions.
            item->setText(LastDayColumn, tr("never"));
        }
        // The rows are all new, so the one that was current is found again by its name.
        if (pupil.child.name == current)
            m_list->setCurrentItem(item);
    }
    m_list->setSortingEnabled(true);
    for (int column = 0; column < WorkOnColumn; ++column)
        m_list->resizeColumnToContents(column);
    // A group without pupils leaves nothing to export.
    m_export->setEnabled(m_list->topLevelItemCount() > 0);
}

// The dialog is opened and not run: this method returns at once, and the work is done later by the
// handler of the OK button. With the whole class chosen, the name starts empty and nobody is
// ticked.
void ClassPage::editGroup()
{
    // The group chosen, to change; or a new name, to make one.
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("dlgGroup"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("Group"));
    auto *name = new QLineEdit(m_group->currentData().toString());
    name->setObjectName(QStringLiteral("txtGroupName"));
    auto *members = new QListWidget;
    members->setObjectName(QStringLiteral("lstGroupPupils"));
    const QString group = name->text();
    for (const ClassPupil &pupil : std::as_const(m_pupils)) {
        auto *item = new QListWidgetItem(pupil.child.name, members);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(!group.isEmpty() && pupil.groups.contains(group) ? Qt::Checked : Qt::Unchecked);
    }
    auto *form = new QFormLayout;
    form->addRow(tr("Group &name:"), name);
    form->addRow(tr("&Pupils in it:"), members);
    auto *note = new QLabel(tr("A new name makes a new group. A group without pupils is removed."));
    note->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
    const auto complete
        = [name, buttons] { buttons->button(QDialogButtonBox::Ok)->setEnabled(!name->text().trimmed().isEmpty()); };
    // Called once by hand, as textChanged does not fire for the text the field starts with.
    complete();
    connect(name, &QLineEdit::textChanged, dialog, complete);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, dialog, [this, dialog, name, members] {
        QStringList chosen;
        for (int i = 0; i < members->count(); ++i)
            if (members->item(i)->checkState() == Qt::Checked)
                chosen << members->item(i)->text();
        // What is ticked and typed is read before the dialog closes, since closing deletes it. The
        // dialog does not wait for the record; a failure is told in a box of its own.
        changeGroup(name->text().trimmed(), chosen);
        dialog->accept();
    });
    dialog->open();
}

// Hands the record the group's full list of members, not the differences. A name not used before
// makes a group, and an empty list removes it, as the dialog's note says.
void ClassPage::changeGroup(const QString &group, const QStringList &pupils)
{
    ++m_reading;
    showReading();
    m_school.run<bool>(
        this,
        [group, pupils](RecordQueries &source) -> Result<bool> {
            if (Result<void> done = source.setGroup(group, pupils); !done)
                return done.failure();
            return true;
        },
        [this, group, pupils](Result<bool> done) {
            --m_reading;
            showReading();
            if (!done) {
                say(done.code() == ErrorCode::NotPermitted
                        ? tr("Only the class's teacher may change its groups: %1").arg(done.message())
                        : tr("The group %1 could not be changed: %2").arg(group, done.message()));
                emit groupChanged(false);
                return;
            }
            // The class is read again, on the group just made (or, once it
            // is removed, on the whole class).
            read(pupils.isEmpty() ? QString() : group);
            emit groupChanged(true);
        });
}

// Nothing is read for such a pupil, so their page comes forward at once, without the detour over
// reportShown.
void ClassPage::showNoAnswers(const QString &name)
{
    // What was shown of another pupil must not stay as if it were theirs.
    m_noAnswers->setText(tr("%1 has not answered any problem yet, so there is nothing to report.").arg(name));
    m_views->setTabText(m_views->indexOf(m_reportStack), reportTitle(name));
    m_reportStack->setCurrentWidget(m_noAnswers);
    m_views->setCurrentWidget(m_reportStack);
    m_reportPupil.reset(); // a report still being read is not shown over this
}

void ClassPage::showGrids(const QList<ClassFact> &facts)
{
    // Must run after showList, as the rows listed are the pupils of the chosen group.
    const int pupils = m_list->topLevelItemCount();
    if (pupils == 0) {
        m_empty->setText(!wholeClass() ? tr("This group has no pupils.")
                                       : tr("The class has no pupils yet. A pupil joins it with their"
                                            " first answer on the board."));
        // The models are emptied although the message hides them: grid() still hands them out, and
        // they would go on giving the counts of the group shown before.
        for (ClassGridModel *model : std::as_const(m_models))
            model->setFacts({}, 0, 10);
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    // gridSide takes summaries of facts, so each asked fact is wrapped in one with just its count
    // filled in. One side is worked out for all operations together, and the grids share it.
    QList<FactSummary> asked;
    for (const ClassFact &fact : facts)
        if (fact.asked > 0)
            asked.append(FactSummary {fact.fact, fact.asked, 0, {}});
    if (asked.isEmpty()) {
        m_empty->setText(tr("No pupil chosen has answered a problem yet. The class grids appear here after the first"
                            " practice on the board."));
        m_stack->setCurrentWidget(m_empty);
        for (ClassGridModel *model : std::as_const(m_models))
            model->setFacts({}, pupils, 10);
        return;
    }
    const int side = gridSide(asked);
    // Wide enough for "30/30" in every cell.
    const QString widest = QStringLiteral("%1/%1").arg(pupils);
    const int height = fontMetrics().height() * 2;
    // Cells are never narrower than they are high, so a small class with "8/8" as its widest text
    // still gets square cells, while a large one gets wider cells.
    const int width = std::max(height, fontMetrics().horizontalAdvance(widest) + fontMetrics().height());
    for (qsizetype i = 0; i < m_models.size(); ++i) {
        m_models[i]->setFacts(facts, pupils, side);
        m_gridViews[i]->horizontalHeader()->setMinimumSectionSize(width);
        m_gridViews[i]->horizontalHeader()->setDefaultSectionSize(width);
        m_gridViews[i]->verticalHeader()->setMinimumSectionSize(height);
        m_gridViews[i]->verticalHeader()->setDefaultSectionSize(height);
        m_gridTabs->setTabVisible(int(i), !m_models[i]->isEmpty());
    }
    // The tab in front may belong to an operation this group was never asked; the first tab with
    // counts then takes its place.
    if (!m_gridTabs->isTabVisible(m_gridTabs->currentIndex()))
        for (int i = 0; i < m_gridTabs->count(); ++i)
            if (m_gridTabs->isTabVisible(i)) {
                m_gridTabs->setCurrentIndex(i);
                break;
            }
    // Replaces the words about a cell of the grid shown before, which may name pupils of another
    // group.
    m_details->setText(tr("Point at a fact, or move to it with the arrow keys, to see who knows it."));
    m_stack->setCurrentWidget(m_grids);
    logGrids();
}

void ClassPage::logGrids() const
{
    // What the grids show, for whoever checks the page from outside.
    if (!lcClass().isDebugEnabled())
        return;
    // showGrids gives each model the same number of pupils, so the first one can speak for all.
    qCDebug(lcClass).noquote() << "class grid of" << m_models.value(0)->pupils()
                               << "pupils:" << QStringList(listedNames()).join(QStringLiteral(", "));
    for (const ClassGridModel *model : m_models)
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                if (const std::optional<ClassFact> fact = model->fact(row, column))
                    qCDebug(lcClass).noquote().nospace()
                        << "cell " << operationText(model->operation()) << ' ' << row << ' ' << column << ": "
                        << model->countText(row, column) << " known, asked to " << fact->asked;
}

// Goes by the list's current row, not by the item the signal carries, so selectPupil can use it
// too after making a row current.
void ClassPage::choosePupil()
{
    const QTreeWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    // A pupil named in a group before their first answer has no report yet.
    const qint64 id = item->data(0, kPupilIdRole).toLongLong();
    if (id == 0) {
        showNoAnswers(item->text(0));
        return;
    }
    showReport(RecordChild {id, item->text(0)}, true);
}

void ClassPage::showReport(const RecordChild &pupil, bool forward)
{
    // The parents' page over the class's record, one pupil at a time; it
    // is shown once it has read what it shows first.
    m_reportPupil = pupil;
    m_reportForward = forward;
    // The report page is made once and then reused for each pupil. Adding it to the stack does not
    // show it: the page before stays in view until reportShown brings the report forward.
    if (!m_report) {
        m_report = new ProgressPage(m_school);
        m_report->setObjectName(QStringLiteral("pagePupil"));
        // The list of pupils is the one chooser.
        m_report->hideChildChooser();
        m_reportStack->addWidget(m_report);
        connect(m_report, &ProgressPage::childShown, this, &ClassPage::reportShown);
    }
    m_report->showOnly(pupil);
    // Asked again after showOnly, as the report's own loading now counts in isReading().
    showReading();
}

// Runs when the report page has finished a pupil. If showNoAnswers has cleared m_reportPupil
// meanwhile, the result is ignored and reportRead is not emitted.
void ClassPage::reportShown()
{
    showReading();
    if (!m_reportPupil)
        return;
    const QString name = m_reportPupil->name;
    // A report that could not be read does not come forward, and the reason goes to the foot of
    // the page. reportRead is still emitted, so that whoever waits for it is not left waiting.
    if (!m_report->problem().isEmpty()) {
        m_problem->setText(tr("The class could not be read: %1").arg(m_report->problem()));
        emit reportRead();
        return;
    }
    m_problem->clear();
    if (m_reportForward) {
        // Used up here, so that a later refresh of the same report does not pull its tab in front
        // of the one the user is on.
        m_reportForward = false;
        // The report comes forward at the next turn of the event loop: its
        // filling, and its coming forward with its first paint, are then two
        // pieces of the window's thread's work, each shorter than a frame.
        m_reportComing = true;
        QTimer::singleShot(1, this, [this, name] {
            m_reportComing = false;
            // Not over a pupil chosen meanwhile.
            if (m_reportPupil && m_reportPupil->name == name) {
                m_reportStack->setCurrentWidget(m_report);
                // The list is the chooser: the report's tab says whose it is.
                m_views->setTabText(m_views->indexOf(m_reportStack), reportTitle(name));
                m_views->setCurrentWidget(m_reportStack);
                settleLayouts();
                qCDebug(lcClass).noquote() << "report of" << name << "shown";
            }
            // Emitted even when another pupil was chosen meanwhile and nothing came forward.
            emit reportRead();
        });
        return;
    }
    // A report read again by refresh ends here: its page was already in place, so there is nothing
    // to bring forward.
    emit reportRead();
}

// False when there is no such group; an empty name finds the whole class. The read starts from the
// box's change of index, so selecting the group already shown gives true but starts no read and
// brings no classRead.
bool ClassPage::selectGroup(const QString &group)
{
    const int index = m_group->findData(group);
    if (index < 0)
        return false;
    m_group->setCurrentIndex(index);
    return true;
}

// Takes the first row with exactly this name among the pupils listed, so a pupil outside the
// chosen group is not found. True means the pupil was chosen; a report is shown later, and
// reportRead tells when.
bool ClassPage::selectPupil(const QString &name)
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        if (m_list->topLevelItem(i)->text(0) == name) {
            m_list->setCurrentItem(m_list->topLevelItem(i));
            choosePupil();
            return true;
        }
    }
    return false;
}

void ClassPage::exportCsv(const QString &file)
{
    // Taken now and copied into the step, so choosing another group while the export runs does not
    // change what is written.
    const QString group = m_group->currentData().toString();
    ++m_reading;
    showReading();
    // Read and written on the record's thread: the window waits for
    // neither the server nor the disk.
    m_school.run<bool>(
        this,
        [group, file](RecordQueries &source) -> Result<bool> {
            // A Result needs something to start with; both branches below replace this failure or
            // return before it is used.
            Result<QByteArray> csv = Failure {ErrorCode::NotFound, QString()};
            if (group.isEmpty()) {
                csv = source.classCsv();
            } else {
                Result<QList<ClassPupil>> pupils = source.pupils();
                if (!pupils)
                    return pupils.failure();
                // The group's members are read afresh from the record, not taken from m_pupils,
                // which belongs to the window's thread and may be older.
                const QList<qint64> ids = answeredPupils(*pupils, group);
                // Stops before the file is touched, so a group without answers gives a message and
                // not an empty export.
                if (ids.isEmpty())
                    return Failure {ErrorCode::NotFound, tr("The pupils chosen have not answered any problem yet.")};
                csv = source.classCsv(ids);
            }
            if (!csv)
                return Failure {csv.code(), tr("The answers of the class could not be read: %1").arg(csv.message())};
            if (Result<void> written = saveWholeFile(file, *csv); !written)
                return written.failure();
            return true;
        },
        [this](Result<bool> done) {
            --m_reading;
            showReading();
            if (!done)
                say(done.message());
            emit exported(done.ok());
        });
}

bool ClassPage::wholeClass() const
{
    // Index 0 is the entry for the whole class, and -1, a box without a selection, counts as the
    // same.
    return m_group->currentIndex() <= 0;
}

// In the order the table shows them, so the result follows the column the user sorts by.
QStringList ClassPage::listedNames() const
{
    QStringList names;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        names.append(m_list->topLevelItem(i)->text(0));
    return names;
}

ClassGridModel *ClassPage::grid(Operation operation) const
{
    // Null when the operation has no model, as value() gives a default for an index outside the
    // list.
    return m_models.value(int(operation));
}

bool ClassPage::isReportShown() const
{
    // m_report is null until the first report is asked for. Both tests are needed: the report can
    // be the current page of its stack while another tab is in front.
    return m_report && m_views->currentWidget() == m_reportStack && m_reportStack->currentWidget() == m_report;
}

bool ClassPage::isNoAnswersShown() const
{
    return m_views->currentWidget() == m_reportStack && m_reportStack->currentWidget() == m_noAnswers;
}

bool ClassPage::isEmptyShown() const
{
    // Looks at the grid tab's own stack, whichever tab is in front. It is also true while the
    // first read is under way and after a first read that failed.
    return m_stack->currentWidget() == m_empty;
}

QString ClassPage::problem() const
{
    // Empty once a read has gone well, as showView and reportShown clear the label. Failures told
    // by say() do not appear here.
    return m_problem->text();
}
