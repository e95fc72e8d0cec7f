// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pictures/pictureslots.h"

#include <QList>
#include <QString>
#include <QWidget>

class Feedback;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class SlotButton;

// The parents' window: the ten pictures the child uncovers, each with the
// first line of its text and whether it is the family's own or the sample.
// A picture is replaced from a file dialog or by dropping a file on it; its
// text is edited below; "Use Sample" puts the sample back.
class ParentPicturesWindow : public QWidget {
    Q_OBJECT
public:
    explicit ParentPicturesWindow(Feedback &feedback, const QString &folder, QWidget *parent = nullptr);

    int selectedSlot() const { return m_selected; }
    // Selects a slot; an edited text of the slot left behind is saved first.
    // Returns false (and stays) when that text could not be saved.
    bool selectSlot(int slot);

    // Each returns whether it succeeded; on failure it has shown why.
    bool replacePicture(int slot, const QString &sourcePath);
    bool useSampleForSelected();
    bool saveText();
    bool openFolder();

    // Reads every slot again from the folder.
    void refresh();

    static QString windowTitleText() { return tr("Chalkpad Pictures"); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void chooseFile();
    void refreshSlot(int slot);
    void showSelected();
    bool textEdited() const;
    void say(const QString &message);

    Feedback &m_feedback;
    QString m_folder;
    int m_selected = kFirstSlot;
    bool m_leaveUnsaved = false;
    QList<SlotButton *> m_slots;
    QList<SlotState> m_states;
    QLabel *m_heading;
    QLabel *m_problem;
    QPushButton *m_useSample;
    QPlainTextEdit *m_text;
    QPushButton *m_saveText;
};
