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
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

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

} // namespace

PracticePage::PracticePage(QSettings *store, QWidget *parent) : QWidget(parent), m_store(store)
{
    if (m_store)
        m_settings = readPracticeSettings(*m_store);

    auto *choice = new QGroupBox(tr("Problems"));
    m_random = new QRadioButton(tr("&At random"));
    m_random->setObjectName(QStringLiteral("optRandom"));
    m_needs = new QRadioButton(tr("&Facts the child needs: missed ones come back soon, known ones rarely"));
    m_needs->setObjectName(QStringLiteral("optNeeds"));
    auto *choices = new QButtonGroup(this);
    choices->addButton(m_random);
    choices->addButton(m_needs);
    auto *choiceLayout = new QVBoxLayout(choice);
    choiceLayout->addWidget(m_random);
    choiceLayout->addWidget(m_needs);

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
    layout->addLayout(rangeRow);
    layout->addWidget(tables);
    layout->addWidget(m_problem);
    layout->addStretch();

    connect(m_random, &QRadioButton::toggled, this, &PracticePage::takeFromControls);
    connect(m_range, &QComboBox::currentIndexChanged, this, &PracticePage::takeFromControls);
    display(m_settings);
}

void PracticePage::display(const PracticeSettings &settings)
{
    m_showing = true;
    (settings.choice == PracticeChoice::Needs ? m_needs : m_random)->setChecked(true);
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

void PracticePage::takeFromControls()
{
    if (m_showing)
        return;
    PracticeSettings chosen = m_settings;
    chosen.choice = m_needs->isChecked() ? PracticeChoice::Needs : PracticeChoice::Random;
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
        chosen.setTables(operation, tables);
    }
    setSettings(chosen);
}

bool PracticePage::setSettings(const PracticeSettings &settings)
{
    const bool changed = settings != m_settings;
    m_settings = settings;
    display(settings);
    bool stored = true;
    if (m_store && changed)
        stored = writePracticeSettings(*m_store, settings);
    m_problem->setText(stored ? QString() : tr("The practice could not be stored in %1.").arg(m_store->fileName()));
    if (changed)
        emit settingsChanged(settings);
    return stored;
}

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
    const auto showChild = [holder, holderLayout](int index, qint64 childId) {
        for (QObject *old : holder->children())
            if (old->isWidgetType() || qobject_cast<QSettings *>(old))
                old->deleteLater();
        // A FIFO or the like in place of the file gives the page without a
        // store, and a warning.
        QSettings *store = (index <= 0 ? openProgramStore() : openChildStore(childId)).release();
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
