// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/practicepage.h"

#include "record/recorddatabase.h"
#include "settings/storedoptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Shows one child's practice settings as controls and writes a change to the child's store at
// once. A control's signal leads to takeFromControls, which reads all the controls into one
// PracticeSettings and hands it to setSettings; that compares, stores and announces it, and calls
// display to put the accepted values back into the controls. m_settings is the accepted state, and
// m_showing keeps display's own changes from coming back as if a parent had made them.
// openPracticeDialog sets such a page in a dialog and builds it afresh when another child is
// chosen.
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

// The sentence under a choice that tells a parent what it does; a screen
// reader gives it as the control's description.
QLabel *explanation(const QString &text, QWidget *control)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setIndent(20);
    control->setAccessibleDescription(text);
    return label;
}

} // namespace

// Builds and connects the controls, then lets display fill them from m_settings, which stays at
// its defaults without a store. Because display runs under m_showing, opening the page writes
// nothing.
PracticePage::PracticePage(QSettings *store, QWidget *parent) : QWidget(parent), m_store(store)
{
    if (m_store)
        m_settings = readPracticeSettings(*m_store);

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
    // The longest time is included. The text is in seconds in the user's locale while the item's
    // data stays in milliseconds: 2500 reads as 2.5 or 2,5 seconds and is found again by its data.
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
    // A setting takes two grid rows: label and control, then its sentence across three columns.
    // rowCount is asked anew at each call, so the next setting starts beneath the sentence just
    // added.
    const auto addSetting = [settingsGrid](QLabel *label, QWidget *control, QLabel *sentence) {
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
    settingsGrid->setColumnStretch(2, 1);

    auto *rangeLabel = new QLabel(tr("&Numbers:"));
    m_range = new QComboBox;
    m_range->setObjectName(QStringLiteral("cboRange"));
    for (int range : practiceRanges)
        m_range->addItem(tr("0 to %1").arg(range), range);
    rangeLabel->setBuddy(m_range);

    // Every table checked is every table; the last one of the range stays.
    auto *tables = new QGroupBox(tr("Tables"));
    auto *grid = new QGridLayout(tables);
    for (Operation operation : allOperations) {
        // The operation's value is the row both in the grid and in m_tables, which has four;
        // column 0 holds the name, so table n stands in column n + 1.
        const int row = int(operation);
        grid->addWidget(new QLabel(operationName(operation)), row, 0);
        for (int n = 0; n <= largestTable; ++n) {
            auto *box = new QCheckBox(QString::number(n));
            box->setObjectName(tableBoxName(operation, n));
            grid->addWidget(box, row, 1 + n);
            m_tables[std::size_t(row)][std::size_t(n)] = box;
            connect(box, &QCheckBox::toggled, this, &PracticePage::takeFromControls);
        }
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

    // The two buttons exclude each other, so a change of choice toggles both, and listening to one
    // of them is enough.
    connect(m_random, &QRadioButton::toggled, this, &PracticePage::takeFromControls);
    connect(m_range, &QComboBox::currentIndexChanged, this, &PracticePage::takeFromControls);
    connect(m_newFacts, &QSpinBox::valueChanged, this, &PracticePage::takeFromControls);
    connect(m_quick, &QComboBox::currentIndexChanged, this, &PracticePage::takeFromControls);
    connect(m_goal, &QComboBox::currentIndexChanged, this, &PracticePage::takeFromControls);
    display(m_settings);
}

// Puts settings into the controls without letting them answer. A setter can emit its signal at
// once, and takeFromControls would then read and store a mixture of new and old values; m_showing
// holds that off until the last box is set.
void PracticePage::display(const PracticeSettings &settings)
{
    m_showing = true;
    (settings.choice == PracticeChoice::Learn ? m_learn : m_random)->setChecked(true);
    m_newFacts->setValue(settings.newFacts);
    m_newFacts->setEnabled(settings.choice == PracticeChoice::Learn);
    // These three values have to be among the items of their boxes: findData returns -1 for any
    // other, and the box would show nothing.
    m_quick->setCurrentIndex(m_quick->findData(settings.quickMillis));
    m_goal->setCurrentIndex(m_goal->findData(settings.sessionMinutes));
    m_range->setCurrentIndex(m_range->findData(settings.range));
    for (Operation operation : allOperations) {
        const std::size_t row = std::size_t(operation);
        const TableSet chosen = settings.tablesFor(operation);
        const TableSet usable = tablesWithinRange(operation, allTables, settings.range);
        for (int n = 0; n <= largestTable; ++n) {
            QCheckBox *box = m_tables[row][std::size_t(n)];
            box->setChecked(chosen.test(std::size_t(n)));
            // Tables beyond the range keep their mark for a wider range.
            box->setEnabled(usable.test(std::size_t(n)));
        }
    }
    m_showing = false;
}

// Reads every control at any change, since one can bear on another: a new range can leave an
// operation without a usable table. setSettings then stores the corrected result and shows it.
void PracticePage::takeFromControls()
{
    if (m_showing)
        return;
    PracticeSettings chosen = m_settings;
    chosen.choice = m_learn->isChecked() ? PracticeChoice::Learn : PracticeChoice::Random;
    chosen.newFacts = m_newFacts->value();
    chosen.quickMillis = m_quick->currentData().toInt();
    chosen.sessionMinutes = m_goal->currentData().toInt();
    chosen.range = m_range->currentData().toInt();
    for (Operation operation : allOperations) {
        const std::size_t row = std::size_t(operation);
        TableSet tables;
        for (int n = 0; n <= largestTable; ++n)
            tables.set(std::size_t(n), m_tables[row][std::size_t(n)]->isChecked());
        // Division has no table 0: it is marked only as part of every table.
        if (operation == Operation::Divide)
            tables.set(0, (tables | TableSet(1)) == allTables);
        // A set without a table of the range would be read as every table:
        // the one just taken away stays.
        if (tablesWithinRange(operation, tables, chosen.range).none())
            tables = chosen.range == m_settings.range ? m_settings.tablesFor(operation) : allTables;
        // With only table 7 of Multiply checked, unchecking it leaves nothing, so the old set with
        // 7 comes back. If a narrower range has shut out every checked table, the old set would
        // not help, so all tables are taken. For Divide, checking the last missing table from 1 up
        // also marks 0, and unchecking one of them clears 0.
        chosen.setTables(operation, tables);
    }
    setSettings(chosen);
}

// Also undoes a refused change: when takeFromControls has put the last table back, settings equals
// m_settings and nothing is written or announced, yet display still has to check the box again.
bool PracticePage::setSettings(const PracticeSettings &settings)
{
    const bool changed = settings != m_settings;
    m_settings = settings;
    display(settings);
    bool stored = true;
    if (m_store && changed)
        stored = writePracticeSettings(*m_store, settings);
    // stored can be false only when there is a store, so m_store is not null where its file name
    // is asked for. A later call without a failure clears the line.
    m_problem->setText(stored ? QString() : tr("The practice could not be stored in %1.").arg(m_store->fileName()));
    if (changed)
        emit settingsChanged(settings);
    return stored;
}

// The dialog is on the heap and deletes itself on closing, because open returns at once and the
// parents go on using it after this function has ended.
void openPracticeDialog(QWidget *parent, const QString &recordPath)
{
    auto *dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("dlgPractice"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(PracticePage::tr("Practice"));
    auto *layout = new QVBoxLayout(dialog);

    // Each child practises in their own way: the first in the program's
    // options file, the others in their own (the board reads the same).
    QList<RecordChild> children;
    if (Result<QList<RecordChild>> found = readRecordChildren(recordPath); found)
        children = *found;
    auto *childRow = new QHBoxLayout;
    auto *childLabel = new QLabel(PracticePage::tr("&Child:"));
    auto *childBox = new QComboBox;
    childBox->setObjectName(QStringLiteral("cboChild"));
    childLabel->setBuddy(childBox);
    // Filled before the signal is connected: the first item added makes itself current, which
    // would otherwise build a page already here.
    for (const RecordChild &child : children)
        childBox->addItem(child.name, child.id);
    childRow->addWidget(childLabel);
    childRow->addWidget(childBox);
    childRow->addStretch();
    layout->addLayout(childRow);
    childLabel->setVisible(children.size() > 1);
    childBox->setVisible(children.size() > 1);

    auto *holder = new QWidget;
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(holder);
    // Replaces the page and its store. They go by deleteLater, because deleting them at once would
    // change holder's list of children while the loop walks it. The layout is a child of holder
    // too, but neither a widget nor a QSettings, so it stays for the next page.
    const auto showChild = [holder, holderLayout](int index, qint64 childId) {
        for (QObject *old : holder->children())
            if (old->isWidgetType() || qobject_cast<QSettings *>(old))
                old->deleteLater();
        // A FIFO or the like in place of the file gives the page without a
        // store, and a warning.
        QSettings *store = (index <= 0 ? openProgramStore() : openChildStore(childId)).release();
        // release above gave up the unique_ptr's ownership, so holder takes the store over; the
        // loop above finds it there when the child changes.
        if (store)
            store->setParent(holder);
        holderLayout->addWidget(new PracticePage(store, holder));
    };
    showChild(0, 0);
    QObject::connect(childBox, &QComboBox::currentIndexChanged, holder,
                     [childBox, showChild](int index) { showChild(index, childBox->itemData(index).toLongLong()); });

    auto *close = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(close, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(close);
    dialog->open();
}
