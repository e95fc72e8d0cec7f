// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <QList>
#include <QStringList>

class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;

// Asks who is practising before the board opens, when the household has
// more than one child: a big button per name, as the parents wrote it, and
// the digits 1 to 9 for the first nine, so a child who cannot read yet finds
// their own number. Closing it chooses nobody. The buttons stand in columns
// that fit the screen's height, and beyond its width the list scrolls, so a
// large household fits on a small screen.
class ChildChooser : public QDialog {
    Q_OBJECT
public:
    explicit ChildChooser(const QStringList &names, QWidget *parent = nullptr);

    // The index of the name chosen, or -1.
    int chosen() const { return m_chosen; }
    const QList<QPushButton *> &buttons() const { return m_buttons; }
    // Lays the buttons out for a screen with this much room (done for the
    // dialog's own screen when it is made).
    void arrangeFor(const QSize &available);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void choose(int index);

    QLabel *m_question = nullptr;
    QScrollArea *m_scroll = nullptr;
    QGridLayout *m_grid = nullptr;
    QList<QPushButton *> m_buttons;
    int m_chosen = -1;
};
