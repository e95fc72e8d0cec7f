// SPDX-License-Identifier: GPL-3.0-or-later
#include "parents/practicepage.h"
#include "parents/pagewindow.h"

#include "record/recordservice.h"
#include "settings/storedoptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QSettings>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The strings are looked up through PracticePage::tr because a free function has no tr of its own,
// so translators find them under the page's context. The switch has no default, which lets a
// compiler warn when an operation is added without a name here; the empty string is only for a
// value that matches no case.
QString operationName(Operation operation)
{
    switch (operation) {
    case Operation::Add:
        return PracticePage::tr("Add");
    case Operation::Subtract:
        return PracticePage::tr("Subtract");
    case Operation::Multiply:
        return PracticePage::tr("Multiply");
    case Operation::Divide:
        return PracticePage::tr("Divide");
    }
    return {};
}

// Object names follow the keys, for the tests: "chkMultiplyTables7".
QString tableBoxName(Operation operation, int table)
{
    return QStringLiteral("chk") + practiceTableKeys[std::size_t(operation)] + QString::number(table);
}

// What the store keeps: the ticked tables within the range, or "All" when
// every table of the range is ticked, so a wider range later takes them all.
TableSet storedTables(Operation operation, TableSet ticked, int range)
{
    // Both sides are cut to the range before they are compared, so ticks beyond it cannot spoil
    // the match. With every usable table ticked the result is allTables; with only 2 and 5 ticked
    // it is just those two. A partial set loses its tables beyond the range here, and widening the
    // range later does not bring them back.
    const TableSet within = tablesWithinRange(operation, ticked, range);
    return within == tablesWithinRange(operation, allTables, range) ? allTables : within;
}

// The sentence under a choice that tells a parent what it does; a screen
// reader gives it as the control's description.
QLabel *explanation(const QString &text, QWidget *control)
{
    // The label has no parent yet; the layout it is added to gives it one.
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setIndent(20);
    control->setAccessibleDescription(text);
    return label;
}

} // namespace

// Builds the controls, connects them, and last of all fills them from the settings. The page does
// not take ownership of store, which may be null: m_settings then keeps its initial value and
// save() has nothing to write to. A store that is given has to outlive the page's last save().
PracticePage::PracticePage(QSettings *store, QWidget *parent) : QWidget(parent), m_store(store)
{
    if (m_store)
        m_settings = readPracticeSettings(*m_store);
    // The copy is what save() compares against to tell whether anything needs writing.
    m_saved = m_settings;

    auto *choice = new QGroupBox(tr("Problems"));
    m_random = new QRadioButton(tr("&At random"));
    m_random->setObjectName(QStringLiteral("optRandom"));
    m_learn = new QRadioButton(tr("&Learn"));
    m_learn->setObjectName(QStringLiteral("optLearn"));
    auto *choices = new QButtonGroup(this);
    choices->addButton(m_random);
    choices->addButton(m_learn);
    auto *choiceLayout = new QVBoxLayout(choice);
    choiceLayout->addWidget(m_random);
    choiceLayout->addWidget(explanation(
        tr("Any problem of the chosen numbers and tables can come, as on the board's own menus."), m_random));
    choiceLayout->addWidget(m_learn);
    choiceLayout->addWidget(explanation(
        tr("Each fact is asked once first. Facts the child does not know yet are taught a few at a time among facts "
           "the child knows; a missed fact comes back soon, and known facts now and then."),
        m_learn));

    auto *newFactsLabel = new QLabel(tr("New &facts at a time:"));
    m_newFacts = new QSpinBox;
    m_newFacts->setObjectName(QStringLiteral("spnNewFacts"));
    m_newFacts->setRange(fewestNewFacts, mostNewFacts);
    newFactsLabel->setBuddy(m_newFacts);

    auto *quickLabel = new QLabel(tr("&Quick answer within:"));
    m_quick = new QComboBox;
    m_quick->setObjectName(QStringLiteral("cboQuickSeconds"));
    m_quick->addItem(tr("No timing"), 0);
    // The item's data stays in milliseconds, the unit of quickMillis, so display() can find the
    // entry again with findData. Only the label is in seconds: dividing by 1000.0 rather than 1000
    // keeps the fraction, so 2500 reads as 2.5, with the decimal mark of the user's locale.
    for (int millis = shortestQuickMillis; millis <= longestQuickMillis; millis += quickMillisStep)
        m_quick->addItem(tr("%1 seconds").arg(QLocale().toString(millis / 1000.0)), millis);
    quickLabel->setBuddy(m_quick);

    auto *goalLabel = new QLabel(tr("&Daily goal:"));
    m_goal = new QComboBox;
    m_goal->setObjectName(QStringLiteral("cboSessionMinutes"));
    m_goal->addItem(tr("No daily goal"), 0);
    for (int minutes = shortestSessionMinutes; minutes <= longestSessionMinutes; ++minutes)
        m_goal->addItem(tr("%1 minutes").arg(minutes), minutes);
    goalLabel->setBuddy(m_goal);

    auto *settingsGrid = new QGridLayout;
    const auto addSetting = [settingsGrid](QLabel *label, QWidget *control, QLabel *sentence) {
        // The row is read once, before anything is added, because rowCount() grows with the first
        // widget. Each setting takes two rows: label and control in the first, the sentence across
        // all three columns in the second.
        const int row = settingsGrid->rowCount();
        settingsGrid->addWidget(label, row, 0);
        settingsGrid->addWidget(control, row, 1, Qt::AlignLeft);
        settingsGrid->addWidget(sentence, row + 1, 0, 1, 3);
    };
    addSetting(newFactsLabel, m_newFacts,
               explanation(tr("With Learn, how many facts the child is learning at the same time. Fewer is easier; "
                              "three suit most children."),
                           m_newFacts));
    addSetting(quickLabel, m_quick,
               explanation(tr("A fact counts as known when it is answered right within this time. Once a month the "
                              "board asks the child to type five numbers and adds the child's extra typing time. "
                              "With no timing, speed never holds a fact back."),
                           m_quick));
    addSetting(goalLabel, m_goal,
               explanation(tr("After this much practice in a day (pauses over a minute not counted), the board tells "
                              "the child that today's practice is done; the child may go on."),
                           m_goal));
    // The third column holds nothing but the end of the sentences, so it takes the spare width and
    // the controls stay next to their labels.
    settingsGrid->setColumnStretch(2, 1);

    auto *rangeLabel = new QLabel(tr("&Numbers:"));
    m_range = new QComboBox;
    m_range->setObjectName(QStringLiteral("cboRange"));
    for (int range : practiceRanges)
        m_range->addItem(tr("0 to %1").arg(range), range);
    rangeLabel->setBuddy(m_range);

    auto *tables = new QGroupBox(tr("Tables"));
    auto *grid = new QGridLayout(tables);
    // The sentence spans the whole grid: one column for the operation's name, largestTable + 1 for
    // the tables from 0 up, and one each for All and None, which makes largestTable + 4.
    grid->addWidget(explanation(tr("Problems come only from the ticked tables of each operation the board offers. "
                                   "A number above a column ticks or unticks that table in every operation."),
                                tables),
                    0, 0, 1, largestTable + 4);
    for (int n = 0; n <= largestTable; ++n) {
        auto *column = new QToolButton;
        column->setText(QString::number(n));
        column->setObjectName(QStringLiteral("btnTable%1").arg(n));
        column->setAccessibleName(tr("Table %1 in every operation").arg(n));
        column->setToolTip(
            tr("Ticks the table %1 in every operation, or unticks it when it is ticked everywhere").arg(n));
        grid->addWidget(column, 1, 1 + n, Qt::AlignHCenter);
        connect(column, &QToolButton::clicked, this, [this, n] { tickColumn(n); });
    }
    for (Operation operation : allOperations) {
        // The operation's numeric value picks its grid row here, below the sentence and the column
        // buttons, and also its row in m_tables and its entry in practiceTableKeys. Renumbering
        // the enum therefore moves all three together.
        const int row = 2 + int(operation);
        const QString name = operationName(operation);
        grid->addWidget(new QLabel(name), row, 0);
        for (int n = 0; n <= largestTable; ++n) {
            auto *box = new QCheckBox(QString::number(n));
            box->setObjectName(tableBoxName(operation, n));
            //: A table's check box for a screen reader: "Multiply: 7".
            box->setAccessibleName(tr("%1: %2").arg(name).arg(n));
            grid->addWidget(box, row, 1 + n);
            m_tables[std::size_t(operation)][std::size_t(n)] = box;
            connect(box, &QCheckBox::toggled, this, &PracticePage::takeFromControls);
        }
        const QString key = practiceTableKeys[std::size_t(operation)];
        auto *all = new QToolButton;
        all->setText(tr("All"));
        all->setObjectName(QStringLiteral("btnAll") + key);
        all->setAccessibleName(tr("%1: every table").arg(name));
        auto *none = new QToolButton;
        none->setText(tr("None"));
        none->setObjectName(QStringLiteral("btnNone") + key);
        none->setAccessibleName(tr("%1: no table").arg(name));
        grid->addWidget(all, row, largestTable + 2);
        grid->addWidget(none, row, largestTable + 3);
        connect(all, &QToolButton::clicked, this, [this, operation] { tickRow(operation, true); });
        connect(none, &QToolButton::clicked, this, [this, operation] { tickRow(operation, false); });
    }

    m_problem = new QLabel;
    m_problem->setObjectName(QStringLiteral("lblPracticeProblem"));
    m_problem->setWordWrap(true);

    auto *rangeRow = new QHBoxLayout;
    rangeRow->addWidget(rangeLabel);
    rangeRow->addWidget(m_range);
    rangeRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(choice);
    layout->addLayout(settingsGrid);
    layout->addLayout(rangeRow);
    layout->addWidget(tables);
    layout->addWidget(m_problem);
    layout->addStretch();

    // Watching one radio button is enough: the two exclude each other, so choosing either one
    // toggles m_random. Watching both would run takeFromControls twice for one click.
    connect(m_random, &QRadioButton::toggled, this, &PracticePage::takeFromControls);
    connect(m_range, &QComboBox::currentIndexChanged, this, &PracticePage::takeFromControls);
    connect(m_newFacts, &QSpinBox::valueChanged, this, &PracticePage::takeFromControls);
    connect(m_quick, &QComboBox::currentIndexChanged, this, &PracticePage::takeFromControls);
    connect(m_goal, &QComboBox::currentIndexChanged, this, &PracticePage::takeFromControls);
    // This has to come after the layout is built. display() finds the column buttons with
    // findChild, which sees them only once the tables box has become a descendant of the page.
    display(m_settings);
}

// Writes the settings into the controls. Setting a control fires the same signals as a parent's
// click, so m_showing is held for the whole run to make takeFromControls ignore them; otherwise it
// would read a half-filled page back into m_settings.
void PracticePage::display(const PracticeSettings &settings)
{
    m_showing = true;
    (settings.choice == PracticeChoice::Learn ? m_learn : m_random)->setChecked(true);
    m_newFacts->setValue(settings.newFacts);
    // The number is only greyed out with random problems, not cleared: takeFromControls still
    // reads it, so it is there again when Learn is chosen.
    m_newFacts->setEnabled(settings.choice == PracticeChoice::Learn);
    m_quick->setCurrentIndex(m_quick->findData(settings.quickMillis));
    m_goal->setCurrentIndex(m_goal->findData(settings.sessionMinutes));
    m_range->setCurrentIndex(m_range->findData(settings.range));
    for (Operation operation : allOperations) {
        const std::size_t row = std::size_t(operation);
        const TableSet chosen = settings.tablesFor(operation);
        const TableSet usable = tablesWithinRange(operation, allTables, settings.range);
        for (int n = 0; n <= largestTable; ++n) {
            QCheckBox *box = m_tables[row][std::size_t(n)];
            // A table beyond the range is not asked, so it is shown unticked.
            box->setChecked(chosen.test(std::size_t(n)) && usable.test(std::size_t(n)));
            // A box can be unticked and disabled although the stored set is allTables. That does
            // no harm on the way back, since storedTables() looks only at the tables within the
            // range.
            box->setEnabled(usable.test(std::size_t(n)));
        }
    }
    // The column buttons have no member of their own and are found by the object name the
    // constructor gave them. If the two names differ, the button is skipped without a word and
    // never greyed out.
    for (int n = 0; n <= largestTable; ++n)
        if (auto *column = findChild<QToolButton *>(QStringLiteral("btnTable%1").arg(n)))
            column->setEnabled(n <= settings.range);
    m_showing = false;
}

// Collects what all the controls say and hands it to setSettings(), which writes the result back
// into them.
void PracticePage::takeFromControls()
{
    if (m_showing)
        return;
    // Starting from a copy keeps any setting that has no control on this page.
    PracticeSettings chosen = m_settings;
    chosen.choice = m_learn->isChecked() ? PracticeChoice::Learn : PracticeChoice::Random;
    chosen.newFacts = m_newFacts->value();
    chosen.quickMillis = m_quick->currentData().toInt();
    chosen.sessionMinutes = m_goal->currentData().toInt();
    chosen.range = m_range->currentData().toInt();
    for (Operation operation : allOperations) {
        const std::size_t row = std::size_t(operation);
        // A new range starts from the tables chosen, so "All" stays all.
        TableSet tables = m_settings.tablesFor(operation);
        // The boxes are trusted only while the range is unchanged. Just after a range change they
        // still show the old range, where the tables beyond it stand unticked; reading them would
        // turn "All" into a partial list.
        if (chosen.range == m_settings.range) {
            tables.reset();
            for (int n = 0; n <= largestTable; ++n)
                tables.set(std::size_t(n), m_tables[row][std::size_t(n)]->isChecked());
        }
        chosen.setTables(operation, storedTables(operation, tables, chosen.range));
    }
    setSettings(chosen);
}

// On stores allTables itself, not just the tables in range, so the row stays complete when the
// range grows. Off stores an empty set, which the page may hold for a while but isComplete() does
// not accept.
void PracticePage::tickRow(Operation operation, bool on)
{
    PracticeSettings chosen = m_settings;
    chosen.setTables(operation, on ? allTables : TableSet());
    setSettings(chosen);
}

void PracticePage::tickColumn(int table)
{
    // The first loop asks whether every operation that can use this table within the range has it
    // ticked; operations that cannot use it have no say. Table 7 ticked in Add but not in Divide
    // is therefore ticked in all of them by the first click, and unticked in all by the second.
    PracticeSettings chosen = m_settings;
    bool everywhere = true;
    for (Operation operation : allOperations)
        if (tablesWithinRange(operation, TableSet().set(std::size_t(table)), chosen.range).any())
            everywhere &= chosen.tablesFor(operation).test(std::size_t(table));
    for (Operation operation : allOperations) {
        TableSet tables = tablesWithinRange(operation, chosen.tablesFor(operation), chosen.range);
        tables.set(std::size_t(table), !everywhere);
        // The table was set for every operation without asking whether it can be used there;
        // storedTables() drops it again where it cannot.
        chosen.setTables(operation, storedTables(operation, tables, chosen.range));
    }
    setSettings(chosen);
}

// Each operation needs a table that is ticked and also within the range; a tick beyond the range
// does not count.
bool PracticePage::isComplete() const
{
    for (Operation operation : allOperations)
        if (tablesWithinRange(operation, m_settings.tablesFor(operation), m_settings.range).none())
            return false;
    return true;
}

// Every change a parent makes ends here, whether from a control, a row button or a column button.
// The controls are always redrawn, even when nothing changed, so they show the settings as stored.
void PracticePage::setSettings(const PracticeSettings &settings)
{
    // Compared before m_settings is overwritten. The signal goes out last, because the dialog
    // answers it by calling isComplete(), which must see the new settings.
    const bool changed = settings != m_settings;
    m_settings = settings;
    display(settings);
    QStringList empty;
    for (Operation operation : allOperations)
        if (tablesWithinRange(operation, settings.tablesFor(operation), settings.range).none())
            empty << operationName(operation);
    // A set without a table would be read as every table, so it is not kept.
    m_problem->setText(
        empty.isEmpty() ? QString() : tr("Tick at least one table of: %1.").arg(QLocale().createSeparatedList(empty)));
    if (changed)
        emit settingsChanged(settings);
}

bool PracticePage::save()
{
    if (!isComplete())
        return false;
    // Without a store, or with nothing changed since the last write, there is nothing to do and
    // the page counts as saved.
    if (!m_store || m_settings == m_saved)
        return true;
    if (!writePracticeSettings(*m_store, m_settings)) {
        m_problem->setText(tr("The practice could not be stored in %1.").arg(m_store->fileName()));
        return false;
    }
    // Moved on only after a successful write, so a failed one is tried again at the next OK.
    m_saved = m_settings;
    return true;
}

void openPracticeDialog(QWidget *parent, RecordService &record)
{
    // The children come from the record first; the dialog opens with them.
    QObject *context = parent ? static_cast<QObject *>(parent) : QCoreApplication::instance();
    // Passes the children on to the other overload once the record has answered, so this function
    // can return before any dialog exists.
    record.run<QList<RecordChild>>(
        context, [](RecordQueries &queries) { return queries.children(); },
        [parent](Result<QList<RecordChild>> found) {
            // A record that cannot be read has no children to choose from:
            // the first child's practice, as the board would take it.
            openPracticeDialog(parent, found ? *found : QList<RecordChild> {});
        });
}

void openPracticeDialog(QWidget *parent, const QList<RecordChild> &children)
{
    auto *dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("dlgPractice"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(PracticePage::tr("Practice"));
    nameControlsByLabels(dialog);
    auto *layout = new QVBoxLayout(dialog);

    // Each child practises in their own way: the first in the program's
    // options file, the others in their own (the board reads the same).
    auto *childRow = new QHBoxLayout;
    auto *childLabel = new QLabel(PracticePage::tr("&Child:"));
    auto *childBox = new QComboBox;
    childBox->setObjectName(QStringLiteral("cboChild"));
    childLabel->setBuddy(childBox);
    for (const RecordChild &child : children)
        childBox->addItem(child.name, child.id);
    childRow->addWidget(childLabel);
    childRow->addWidget(childBox);
    childRow->addStretch();
    layout->addLayout(childRow);
    // The row has to be in the dialog's layout by now: that gave both widgets their parent, and
    // showing a widget without one would open it as a window of its own.
    childLabel->setVisible(children.size() > 1);
    childBox->setVisible(children.size() > 1);

    // Each child's page stays while the dialog is open, so a change for one
    // child is not lost by looking at another's; OK saves them all.
    auto *pages = new QStackedWidget;
    layout->addWidget(pages);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setToolTip(PracticePage::tr("Saves the practice; the board takes it at its next start"));
    const auto checkComplete = [pages, ok] {
        bool complete = true;
        // Only pages already built are found, so a child whose page was not opened is neither
        // checked here nor saved on OK.
        for (PracticePage *page : pages->findChildren<PracticePage *>())
            complete &= page->isComplete();
        ok->setEnabled(complete);
    };
    // There is at least one place even without children, for the first child's page.
    QList<PracticePage *> byChild(qMax<qsizetype>(1, children.size()), nullptr);
    // Builds a child's page the first time it is asked for and reuses it afterwards. byChild is
    // captured by value, so the lambda carries its own list of pages and has to be mutable to fill
    // it in.
    auto showChild = [dialog, pages, byChild, checkComplete](int index, qint64 childId) mutable {
        // A combo box with nothing selected reports -1, which becomes the first page.
        index = qMax(0, index);
        if (!byChild[index]) {
            // A FIFO or the like in place of the file gives the page without
            // a store, and a warning.
            QSettings *store = (index == 0 ? openProgramStore() : openChildStore(childId)).release();
            auto *page = new PracticePage(store, pages);
            // The page takes over the store released above, so the two are deleted together.
            if (store)
                store->setParent(page);
            QObject::connect(page, &PracticePage::settingsChanged, dialog, checkComplete);
            byChild[index] = page;
            pages->addWidget(page);
        }
        pages->setCurrentWidget(byChild[index]);
    };
    // This must run before the connection below, which copies showChild along with its list of
    // pages. Copied earlier, the list would lack the first page, and coming back to the first
    // child would build a second one. The id 0 is not used, as index 0 opens the program's store.
    showChild(0, 0);
    QObject::connect(childBox, &QComboBox::currentIndexChanged, dialog, [childBox, showChild](int index) mutable {
        showChild(index, childBox->itemData(index).toLongLong());
    });

    // The dialog closes only when every page reports success. The &= does not stop at the first
    // failure, so the remaining pages are still saved; on a second OK those already written are
    // skipped, as they equal their saved copy.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog, pages] {
        bool saved = true;
        for (PracticePage *page : pages->findChildren<PracticePage *>())
            saved &= page->save();
        if (saved)
            dialog->accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // open() returns at once and does not wait for an answer, so everything the handlers need is
    // captured by value or owned by the dialog, which deletes itself on closing.
    dialog->open();
}
