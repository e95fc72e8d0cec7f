// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// moc cannot read <compare> (common/fact.h) before any Qt header.
#include <QList>
#include "record/recordvalues.h"
#include "settings/practicesettings.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class RecordService;
class QRadioButton;
class QSettings;
class QSpinBox;

// How the child practises, for the parents: at random or Learn, how many
// new facts at once, how quick a known answer is, the daily goal, the
// numbers up to 9, 10 or 12, and which tables of each operation. Changes
// are kept on the page until the parent saves them (OK in the dialog); the
// board takes them at its next start.
class PracticePage : public QWidget {
    Q_OBJECT
public:
    // store: where the child's practice is kept (for the first child, the
    // options file); null shows the defaults and keeps nothing.
    explicit PracticePage(QSettings *store, QWidget *parent = nullptr);

    // What the page shows, saved or not.
    PracticeSettings settings() const { return m_settings; }
    // Shows these settings, without saving them.
    void setSettings(const PracticeSettings &settings);
    bool hasChanges() const { return m_settings != m_saved; }
    // Every operation has a table to practise; the page says which has none.
    bool isComplete() const;
    // Writes what the page shows; false (and a line on the page) when the
    // store would not take it.
    bool save();

signals:
    void settingsChanged(const PracticeSettings &settings);

private:
    void display(const PracticeSettings &settings);
    void takeFromControls();
    // All or None for an operation; a table in every operation.
    void tickRow(Operation operation, bool on);
    void tickColumn(int table);

    QSettings *m_store;
    PracticeSettings m_settings;
    PracticeSettings m_saved;
    bool m_showing = false;
    QRadioButton *m_random;
    QRadioButton *m_learn;
    QSpinBox *m_newFacts;
    QComboBox *m_quick;
    QComboBox *m_goal;
    QComboBox *m_range;
    std::array<std::array<QCheckBox *, largestTable + 1>, 4> m_tables {};
    QLabel *m_problem;
};

// The page in a dialog of its own over parent; with several children in the
// record, a choice of whose practice it shows. Opens once the children are
// read.
void openPracticeDialog(QWidget *parent, RecordService &record);
// The same over children already known.
void openPracticeDialog(QWidget *parent, const QList<RecordChild> &children);
