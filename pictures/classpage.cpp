// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/classpage.h"
#include "pictures/progresspage.h"

#include "common/logging.h"
#include "platform/feedback.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace {

// These helpers are free functions with no tr of their own, so they borrow ClassPage's translation
// context. A value that matches no case falls through to the empty title.
QString tabTitle(Operation operation)
{
    switch (operation) {
    case Operation::Add:
        return ClassPage::tr("Addition");
    case Operation::Subtract:
        return ClassPage::tr("Subtraction");
    case Operation::Multiply:
        return ClassPage::tr("Multiplication");
    case Operation::Divide:
        return ClassPage::tr("Division");
    }
    return QString();
}

// Only the inverse operations need a note, since their facts sit in the cell of the fact they
// undo. The constructor adds no label for an empty result, which is what addition and
// multiplication give.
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
    return QString();
}

// Yellow through green to blue, ColorBrewer's YlGnBu: its lightness falls
// all the way, so the order holds in grey and for the common kinds of
// colour blindness, and no share looks like a state of the child's grid.
constexpr std::array<QRgb, 5> kScale {0xffffcc, 0xa1dab4, 0x41b6c4, 0x2c7fb8, 0x253494};

// The dark end of the scale takes white writing.
bool darkShare(double share)
{
    // The text colour must flip where black stops being readable on the blues. With 30 pupils, 15
    // known is 0.5 and keeps black text, while 20 known is 0.67 and turns white.
    return share > 0.6;
}

// A light grey outside the scale, so that a fact nobody was asked cannot be taken for one that was
// asked and is known by none, which is the scale's yellow.
constexpr QRgb kNeverAsked = 0xf2f2f2;
// The role under which column 0 of a list row keeps the pupil's id. An id of 0 marks a pupil who
// has not answered yet.
constexpr int kPupilIdRole = Qt::UserRole + 1;

} // namespace

ClassGridModel::ClassGridModel(Operation operation, QObject *parent)
    : QAbstractTableModel(parent), m_operation(operation)
{ }

// Takes the facts of every operation and keeps this model's own. Facts never asked are dropped
// here, so a missing entry in m_facts is what "never asked" means in the rest of the model. pupils
// is the denominator of each count, and side sets both the rows and the columns.
void ClassGridModel::setFacts(const QList<ClassFact> &facts, int pupils, int side)
{
    // The side may change along with the facts, so the views are told of a full reset. Rows,
    // columns and cell contents must not be read between the two calls.
    beginResetModel();
    m_pupils = pupils;
    m_side = side;
    m_facts.clear();
    for (const ClassFact &fact : facts)
        if (fact.fact.operation == m_operation && fact.asked > 0)
            m_facts[fact.fact] = fact;
    endResetModel();
}

// Empty in two different cases: the cell stands for no fact of this operation, or its fact was
// never asked. Callers that must tell them apart ask factOfCell as well, as details and
// HasFactRole do.
std::optional<ClassFact> ClassGridModel::fact(int row, int column) const
{
    const std::optional<Fact> fact = factOfCell(m_operation, row, column);
    if (!fact)
        return std::nullopt;
    const auto found = m_facts.find(*fact);
    if (found == m_facts.end())
        return std::nullopt;
    return found->second;
}

// Known over chosen pupils, such as "12/30". A fact that was asked but is known by nobody still
// gives "0/30", and only a cell without counts stays blank.
QString ClassGridModel::countText(int row, int column) const
{
    const std::optional<ClassFact> counts = fact(row, column);
    return counts ? QStringLiteral("%1/%2").arg(counts->known).arg(m_pupils) : QString();
}

// The cell's fact is looked up before its counts, so that a fact never asked can still be named in
// the text. A cell without a fact gives an empty string, which also clears the line under the
// grid.
QString ClassGridModel::details(int row, int column) const
{
    const std::optional<Fact> cell = factOfCell(m_operation, row, column);
    if (!cell)
        return QString();
    const std::optional<ClassFact> counts = fact(row, column);
    if (!counts)
        return ClassPage::tr("%1: never asked").arg(factProblemText(*cell));
    return ClassPage::tr("%1: known by %2 of %3, asked to %4")
        .arg(factProblemText(*cell))
        .arg(counts->known)
        .arg(m_pupils)
        .arg(counts->asked);
}

int ClassGridModel::rowCount(const QModelIndex &parent) const
{
    // A table has no children, so a valid parent gets 0 rows. Otherwise each cell would claim a
    // table of its own.
    return parent.isValid() ? 0 : m_side;
}

int ClassGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_side;
}

// The delegate needs two roles to choose among three looks: HasFactRole false is a hatched cell, a
// true one with an invalid ShareRole is never asked, and a valid share is coloured. The tooltip
// and the accessible text share the words of details.
QVariant ClassGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return countText(index.row(), index.column());
    case ShareRole: {
        const std::optional<ClassFact> counts = fact(index.row(), index.column());
        // An invalid value, not 0, stands for "no share", because 0 is a real share with a colour
        // of its own. The check on m_pupils also keeps the division below from having a zero
        // denominator.
        if (!counts || m_pupils <= 0)
            return {};
        return double(counts->known) / m_pupils;
    }
    case HasFactRole:
        return factOfCell(m_operation, index.row(), index.column()).has_value();
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return details(index.row(), index.column());
    default:
        return {};
    }
}

QVariant ClassGridModel::headerData(int section, Qt::Orientation, int role) const
{
    // Both headers count from 0 with the section number itself, so the orientation does not
    // matter.
    if (role == Qt::DisplayRole)
        return section;
    return {};
}

// Blends linearly between the two neighbouring colours of the five in kScale. A share of 0.3 gives
// at = 1.2, so low = 1 and t = 0.2: a fifth of the way from the second colour to the third. Shares
// outside 0 to 1 are clamped to the ends.
QColor ClassCellDelegate::shareColour(double share)
{
    const double at = std::clamp(share, 0.0, 1.0) * double(kScale.size() - 1);
    // Capped at the last but one colour so that low + 1 stays inside the array. A share of 1.0
    // gives at = 4, low = 3 and t = 1, which is exactly the last colour.
    const int low = std::min(int(at), int(kScale.size()) - 2);
    const double t = at - low;
    // This QColor constructor ignores the alpha byte, so the constants of kScale can leave it out
    // and still be opaque.
    const QColor a(kScale[low]);
    const QColor b(kScale[low + 1]);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Static and free of any model, so that the grid and the legend draw their cells with the same
// code. The fill comes first, then the text, then the outline over the edge of the fill. The
// painter's pen and brush are restored for the caller.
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
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    painter.restore();
}

// Translates the model's roles into paintCell's arguments. The base class is not called, so the
// mark of the selected cell has to be drawn here too.
void ClassCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant share = index.data(ClassGridModel::ShareRole);
    // Moving the rectangle in by half a pixel puts the one pixel wide outline on pixel centres and
    // keeps it inside the cell.
    paintCell(*painter, QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5),
              index.data(ClassGridModel::HasFactRole).toBool(),
              share.isValid() ? std::optional<double>(share.toDouble()) : std::nullopt,
              index.data(Qt::DisplayRole).toString());
    if (option.state & QStyle::State_Selected) {
        painter->save();
        painter->setPen(QPen(option.palette.highlight(), 3));
        // The pen is 3 wide and reaches 1.5 to each side of its line, so an inset of 1.5 keeps the
        // frame within the cell and out of its neighbours.
        painter->drawRect(QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5));
        painter->restore();
    }
}

// Builds the pupil list on the left and two tabs on the right, the class grids and one pupil's
// report. Data flows one way: refresh reads pupils and groups, showGroup filters them into the
// list, and showGrids asks for the facts of those listed. m_models, m_gridViews and the tabs of
// m_gridTabs are filled in step, and the page relies on one index serving all three.
ClassPage::ClassPage(std::shared_ptr<ClassSource> source, Feedback &feedback, QWidget *parent)
    : QWidget(parent), m_source(std::move(source)), m_feedback(feedback)
{
    setWindowTitle(titleText());

    auto *groupLabel = new QLabel(tr("&Group:"));
    m_group = new QComboBox;
    m_group->setObjectName(QStringLiteral("cmbGroup"));
    groupLabel->setBuddy(m_group);
    connect(m_group, &QComboBox::currentIndexChanged, this, &ClassPage::showGroup);
    auto *refreshButton = new QPushButton(tr("&Refresh"));
    refreshButton->setObjectName(QStringLiteral("cmdRefresh"));
    connect(refreshButton, &QPushButton::clicked, this, &ClassPage::refresh);
    m_export = new QPushButton(tr("&Export CSV..."));
    m_export->setObjectName(QStringLiteral("cmdExportCsv"));
    connect(m_export, &QPushButton::clicked, this, [this] {
        const QString suggested
            = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/class.csv");
        const QString file
            = QFileDialog::getSaveFileName(this, tr("Export the Class as CSV"), suggested, tr("CSV files (*.csv)"));
        // The dialog gives an empty name when it is cancelled, and then nothing is exported.
        if (!file.isEmpty())
            exportCsv(file);
    });
    auto *top = new QHBoxLayout;
    top->addWidget(groupLabel);
    top->addWidget(m_group);
    top->addStretch();
    top->addWidget(refreshButton);
    top->addWidget(m_export);

    // The class list: a pupil chosen shows their report.
    auto *listLabel = new QLabel(tr("Pupi&ls:"));
    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("lstPupils"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({tr("Pupil"), tr("Groups")});
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    listLabel->setBuddy(m_list);
    connect(m_list, &QTreeWidget::itemActivated, this, &ClassPage::choosePupil);
    connect(m_list, &QTreeWidget::itemClicked, this, &ClassPage::choosePupil);
    auto *listBox = new QWidget;
    auto *listLayout = new QVBoxLayout(listBox);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(listLabel);
    listLayout->addWidget(m_list, 1);

    // The class grids, a tab per operation asked.
    m_gridTabs = new QTabWidget;
    m_gridTabs->setObjectName(QStringLiteral("tabsGrids"));
    for (Operation operation : allOperations) {
        auto *model = new ClassGridModel(operation, this);
        auto *view = new QTableView;
        view->setObjectName(QStringLiteral("classGrid%1").arg(int(operation)));
        view->setModel(model);
        // A view does not take ownership of its delegate, so the view is made its parent to have
        // it deleted with it.
        view->setItemDelegate(new ClassCellDelegate(view));
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setShowGrid(false);
        // Without mouse tracking, the view sends entered only while a button is held, and pointing
        // at a cell would show nothing.
        view->setMouseTracking(true);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // The view has no scroll bars and takes the size of its contents. The scroll area around
        // the whole tab does the scrolling, so the note moves together with the grid.
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        view->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Captures this rather than the label, because m_details is created only further down. It
        // is read when a signal arrives.
        const auto look = [this, model](const QModelIndex &index) {
            m_details->setText(model->details(index.row(), index.column()));
        };
        connect(view, &QTableView::entered, this, look);
        connect(view, &QTableView::clicked, this, look);
        // This covers moving by keyboard. The selection model belongs to the model that is set, so
        // this connection has to come after setModel.
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, look);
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
        m_gridTabs->addTab(scroll, tabTitle(operation));
        m_models << model;
        m_gridViews << view;
    }

    // The scale, from none of the chosen pupils knowing a fact to all.
    auto *legend = new QHBoxLayout;
    const int side = fontMetrics().height();
    const auto swatch = [this, side](bool hasFact, std::optional<double> share) {
        // The pixmap is made in device pixels and then given the ratio, so the drawing below works
        // in logical units and stays sharp. At a ratio of 2, a side of 16 makes 32 by 32 pixels.
        QPixmap pixmap(side * devicePixelRatio(), side * devicePixelRatio());
        pixmap.setDevicePixelRatio(devicePixelRatio());
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        ClassCellDelegate::paintCell(painter, QRectF(0.5, 0.5, side - 1, side - 1), hasFact, share, QString());
        // The painter must be finished with the pixmap before the label takes it.
        painter.end();
        auto *icon = new QLabel;
        icon->setPixmap(pixmap);
        return icon;
    };
    legend->addWidget(swatch(true, std::nullopt));
    legend->addWidget(new QLabel(tr("never asked")));
    legend->addSpacing(side);
    legend->addWidget(new QLabel(tr("known by none")));
    for (double share : {0.0, 0.25, 0.5, 0.75, 1.0})
        legend->addWidget(swatch(true, share));
    legend->addWidget(new QLabel(tr("by all")));
    legend->addStretch();
    auto *legendNote = new QLabel(tr("Each cell says how many of the chosen pupils know the fact: right in at least"
                                     " two of its last three answers."));
    legendNote->setWordWrap(true);
    m_details = new QLabel;
    m_details->setObjectName(QStringLiteral("lblDetails"));
    m_details->setWordWrap(true);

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

    // A pupil's report is the parents' page over the same connection.
    m_report = new ProgressPage(m_source, this);
    m_report->setObjectName(QStringLiteral("pagePupil"));
    m_views = new QTabWidget;
    m_views->setObjectName(QStringLiteral("tabsClass"));
    m_views->addTab(m_stack, tr("&Class Grid"));
    m_views->addTab(m_report, tr("P&upil's Report"));

    auto *splitter = new QSplitter;
    splitter->addWidget(listBox);
    splitter->addWidget(m_views);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);

    m_problem = new QLabel;
    m_problem->setObjectName(QStringLiteral("lblProblem"));
    m_problem->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_problem);
    // Last on purpose: it fills the list, the grids, the report and the problem line, so all of
    // those widgets must exist by now.
    refresh();
}

// For the failures of an export, which the user has just asked for. Failed reads go to the line
// m_problem at the foot of the page instead.
void ClassPage::say(const QString &message)
{
    m_feedback.message(message, titleText(), BoxStyle::Exclamation);
}

// Reads pupils and groups anew and keeps the chosen group if it still exists. If one read fails,
// the other is still used, with an empty list in place of what failed.
void ClassPage::refresh()
{
    // Taken before the box is cleared below, which would lose the choice.
    const QString group = m_group->currentData().toString();
    m_problem->clear();
    m_pupils.clear();
    QStringList groups;
    if (Result<QList<ClassPupil>> pupils = m_source->pupils(); pupils)
        m_pupils = *pupils;
    else
        m_problem->setText(tr("The class could not be read: %1").arg(pupils.message()));
    if (Result<QStringList> read = m_source->groups(); read)
        groups = *read;
    else
        m_problem->setText(tr("The class could not be read: %1").arg(read.message()));
    {
        // Clearing and filling the box changes its index several times, and each change would run
        // showGroup and read the facts again. With the signals blocked it runs once, by the call
        // below.
        const QSignalBlocker blocker(m_group);
        m_group->clear();
        // This entry carries an empty group name, which showGroup takes as no filter. It has to
        // stay at index 0, since wholeClass goes by the index.
        m_group->addItem(tr("Whole class"), QString());
        for (const QString &name : std::as_const(groups))
            m_group->addItem(name, name);
        const int again = m_group->findData(group);
        // findData gives -1 for a group that is gone, and the choice then falls back to index 0,
        // the whole class.
        m_group->setCurrentIndex(std::max(again, 0));
    }
    showGroup();
    m_report->refresh();
}

// Rebuilds the list from the pupils already in m_pupils, so changing the group does not read them
// again. The current pupil is found again by name and stays current if the new group has them. The
// grids follow, because they count the pupils listed.
void ClassPage::showGroup()
{
    const QString group = m_group->currentData().toString();
    const QString current = m_list->currentItem() ? m_list->currentItem()->text(0) : QString();
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (const ClassPupil &pupil : std::as_const(m_pupils)) {
        if (!group.isEmpty() && !pupil.groups.contains(group))
            continue;
        auto *item = new QTreeWidgetItem(m_list, {pupil.child.name, pupil.groups.join(QStringLiteral(", "))});
        // The id travels with the row, so that chosenPupils and choosePupil need not look the
        // pupil up by name.
        item->setData(0, kPupilIdRole, pupil.child.id);
        if (pupil.child.name == current)
            m_list->setCurrentItem(item);
    }
    m_list->resizeColumnToContents(0);
    m_export->setEnabled(m_list->topLevelItemCount() > 0);
    showGrids();
}

// Shows the grids of the listed pupils, or else the m_empty text with the reason: nobody listed, a
// failed read, or no answers yet. The tables, cell sizes and visible tabs are settled before the
// stack switches to the grids.
void ClassPage::showGrids()
{
    // Counts each listed pupil, also those without an answer, while chosenPupils leaves those out.
    // In a group of 5 where 2 have not answered, a fact the other 3 know reads "3/5".
    const int pupils = m_list->topLevelItemCount();
    if (pupils == 0) {
        m_empty->setText(!wholeClass() ? tr("This group has no pupils.")
                                       : tr("The class has no pupils yet. A pupil joins it with their"
                                            " first answer on the board."));
        for (ClassGridModel *model : std::as_const(m_models))
            model->setFacts({}, 0, 10);
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    // The whole class is asked for as such: the server need not be sent
    // thirty ids to give every pupil's facts. A group whose pupils have not
    // answered yet has no facts, and an empty list would mean all.
    const QList<qint64> ids = chosenPupils();
    Result<QList<ClassFact>> facts = ids.isEmpty() ? Result<QList<ClassFact>>(QList<ClassFact>())
                                                   : m_source->classFacts(wholeClass() ? QList<qint64>() : ids);
    if (!facts) {
        m_problem->setText(tr("The class could not be read: %1").arg(facts.message()));
        m_empty->setText(tr("The facts of the class could not be read."));
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    // gridSide takes summaries of single facts, so the asked ones are wrapped with just their fact
    // and count. This list serves to find the side and to see whether anything was asked at all.
    QList<FactSummary> asked;
    for (const ClassFact &fact : std::as_const(*facts))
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
    // One side for all operations, so the grids keep the same size from tab to tab.
    const int side = gridSide(asked);
    // Wide enough for "30/30" in every cell.
    const QString widest = QStringLiteral("%1/%1").arg(pupils);
    const int height = fontMetrics().height() * 2;
    // Cells are at least square and grow only in width. With a font height of 16 the height is 32;
    // a text 40 wide makes the cell 56 wide, and one 12 wide leaves it at 32.
    const int width = std::max(height, fontMetrics().horizontalAdvance(widest) + fontMetrics().height());
    for (qsizetype i = 0; i < m_models.size(); ++i) {
        // Each model gets the full list and picks out its own operation.
        m_models[i]->setFacts(*facts, pupils, side);
        m_gridViews[i]->horizontalHeader()->setMinimumSectionSize(width);
        m_gridViews[i]->horizontalHeader()->setDefaultSectionSize(width);
        m_gridViews[i]->verticalHeader()->setMinimumSectionSize(height);
        m_gridViews[i]->verticalHeader()->setDefaultSectionSize(height);
        m_gridTabs->setTabVisible(int(i), !m_models[i]->isEmpty());
    }
    // The tab that was open may just have been hidden, for instance when the new group never
    // practised division. The first visible tab is then taken; otherwise the user's choice stays.
    if (!m_gridTabs->isTabVisible(m_gridTabs->currentIndex()))
        for (int i = 0; i < m_gridTabs->count(); ++i)
            if (m_gridTabs->isTabVisible(i)) {
                m_gridTabs->setCurrentIndex(i);
                break;
            }
    m_details->setText(tr("Point at a fact to see how many know it."));
    m_stack->setCurrentWidget(m_grids);
    logGrids();
}

// Writes one line per asked fact with its operation, row and column. The early return spares the
// walk over all cells of all the grids when debug output is off.
void ClassPage::logGrids() const
{
    // What the grids show, for whoever checks the page from outside.
    if (!lcClass().isDebugEnabled())
        return;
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

// Opens the report of the list's current pupil. On failure the view stays where it is and the
// problem line says why; on success an older message is cleared.
void ClassPage::choosePupil()
{
    const QTreeWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    // A pupil named in a group before their first answer has no report yet.
    if (item->data(0, kPupilIdRole).toLongLong() == 0 || !m_report->selectChild(item->text(0))) {
        m_problem->setText(tr("%1 has not answered any problem yet.").arg(item->text(0)));
        return;
    }
    m_problem->clear();
    m_views->setCurrentWidget(m_report);
}

// Setting the index runs showGroup through the box's signal, so the list and the grids have
// changed by the time this returns. False means no such group, and nothing changes.
bool ClassPage::selectGroup(const QString &group)
{
    const int index = m_group->findData(group);
    if (index < 0)
        return false;
    m_group->setCurrentIndex(index);
    return true;
}

bool ClassPage::selectPupil(const QString &name)
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        if (m_list->topLevelItem(i)->text(0) == name) {
            m_list->setCurrentItem(m_list->topLevelItem(i));
            // Setting the current item sends neither itemClicked nor itemActivated, so the report
            // has to be opened by this call.
            choosePupil();
            return true;
        }
    }
    return false;
}

bool ClassPage::exportCsv(const QString &file)
{
    // Checked before the request because an empty list of ids asks for the whole class. Without
    // it, a group with no answers would export everybody's.
    const QList<qint64> ids = chosenPupils();
    if (ids.isEmpty()) {
        say(tr("The pupils chosen have not answered any problem yet."));
        return false;
    }
    Result<QByteArray> csv = m_source->classCsv(wholeClass() ? QList<qint64>() : ids);
    if (!csv) {
        say(tr("The answers of the class could not be read: %1").arg(csv.message()));
        return false;
    }
    // The file is whole or not there: an old export stays until the new one is written.
    QSaveFile out(file);
    // The order matters: commit runs only after every byte was accepted. If an earlier step fails,
    // out is destroyed uncommitted, its temporary file is dropped and the old export stays in
    // place.
    if (!out.open(QIODevice::WriteOnly) || out.write(*csv) != csv->size() || !out.commit()) {
        say(tr("%1 could not be written: %2").arg(QDir::toNativeSeparators(file), out.errorString()));
        return false;
    }
    return true;
}

// The ids of the listed pupils who have answered. An empty result is no request for all; callers
// must handle it before they ask the source.
QList<qint64> ClassPage::chosenPupils() const
{
    QList<qint64> ids;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (const qint64 id = m_list->topLevelItem(i)->data(0, kPupilIdRole).toLongLong(); id != 0)
            ids.append(id);
    return ids;
}

bool ClassPage::wholeClass() const
{
    // Also true for -1, when the box has no entry yet.
    return m_group->currentIndex() <= 0;
}

QStringList ClassPage::listedNames() const
{
    QStringList names;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        names.append(m_list->topLevelItem(i)->text(0));
    return names;
}

ClassGridModel *ClassPage::grid(Operation operation) const
{
    // Works because the models are added in the order of allOperations, which has to match the
    // enum's values. An index outside the list gives a null pointer.
    return m_models.value(int(operation));
}

bool ClassPage::isReportShown() const
{
    return m_views->currentWidget() == m_report;
}

bool ClassPage::isEmptyShown() const
{
    return m_stack->currentWidget() == m_empty;
}

QString ClassPage::problem() const
{
    return m_problem->text();
}
