// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "settings/practicesettings.h"

#include <QList>
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSettings;
class QSpinBox;

// How the child practises, for the parents: at random or Learn, how many
// new facts at once, how quick a known answer is, the daily goal, the
// numbers up to 9, 10 or 12, and which tables of each operation. Every
// change is written to the store at once; the board takes it at its next
// start.
class PracticePage : public QWidget {
    Q_OBJECT
public:
    // store: where the child's practice is kept (for the first child, the
    // options file); null shows the defaults and keeps nothing.
    explicit PracticePage(QSettings *store, QWidget *parent = nullptr);

    PracticeSettings settings() const { return m_settings; }
    // Shows these settings and writes them; false (and a line on the page)
    // when the store would not take them.
    bool setSettings(const PracticeSettings &settings);

signals:
    void settingsChanged(const PracticeSettings &settings);

private:
    void display(const PracticeSettings &settings);
    void takeFromControls();

    QSettings *m_store;
    PracticeSettings m_settings;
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
// record at recordPath, a choice of whose practice it shows.
void openPracticeDialog(QWidget *parent, const QString &recordPath);
