// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "reward/piecegrid.h"

#include <QColor>
#include <QDialog>
#include <QRgb>
#include <QTimer>
#include <array>

class QPushButton;
class RandomSource;

// The dialog that congratulates the pupil on a finished picture. Its
// background flashes in random colours; it can only be left by one of its
// three buttons, and it hands the choice on in chosen().
class CompletionDialog : public QDialog {
    Q_OBJECT
public:
    using Choice = CompletionChoice;

    // The sixteen colours of the flashing, by colour number.
    static constexpr std::array<QRgb, 16> kFlashPalette {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255),
    };
    static constexpr int kFlashIntervalMs = 750;

    // zoom: the board's, so the dialog is as easy to read as the board.
    explicit CompletionDialog(RandomSource &random, QWidget *parent = nullptr, double zoom = 1.0);

    // Shows the dialog and returns at once. Modal for the whole program,
    // not only its parent: the picture window must take no input either.
    void open() override;
    // The button that closed the dialog (Restart until one has).
    Choice choice() const { return m_choice; }

    // exec() returns the chosen button as resultFor(choice).
    static int resultFor(Choice choice) { return static_cast<int>(choice) + 1; }

    QColor backgroundColor() const;
    QPushButton *restartButton() const { return m_restartButton; }
    QPushButton *goToPictureButton() const { return m_goToPictureButton; }
    QPushButton *exitButton() const { return m_exitButton; }
    const QTimer &flashTimer() const { return m_flashTimer; }

public slots:
    // Each tick of the flash timer: the background takes colour drawInt(16).
    void flash();
    // Escape and the window system's close land here: both are ignored.
    void reject() override;

signals:
    // A button closed the dialog; it is hidden by now.
    void chosen(CompletionDialog::Choice choice);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void choose(Choice choice);
    void setBackground(const QColor &colour);

    RandomSource &m_random;
    QTimer m_flashTimer;
    QPushButton *m_restartButton = nullptr;
    QPushButton *m_goToPictureButton = nullptr;
    QPushButton *m_exitButton = nullptr;
    Choice m_choice = Choice::Restart;
    bool m_closingByButton = false;
};
