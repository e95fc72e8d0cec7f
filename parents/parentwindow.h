// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "parents/pictureslots.h"

#include <QList>
#include <QString>
#include <QThreadPool>
#include <QWidget>
#include <memory>

class Feedback;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class SlotButton;

// The parents' window: the ten pictures the child uncovers, each with the
// first line of its text and whether it is the family's own or the sample.
// A picture is replaced from a file dialog or by dropping a file on it; its
// text is edited below; "Use Sample" puts the sample back. The buttons for
// the other pages ask for them (the program opens them, ParentsProgram).
class ParentPicturesWindow : public QWidget {
    Q_OBJECT
public:
    explicit ParentPicturesWindow(Feedback &feedback, const QString &folder, QWidget *parent = nullptr);
    ~ParentPicturesWindow() override;

    int selectedSlot() const { return m_selected; }
    // Selects a slot. With an edited text, the parent is asked whether to
    // save it first; the window stays (false) and moves once it is saved.
    bool selectSlot(int slot);

    // Starts replacing the slot's picture: the picture is read on a worker
    // thread under a busy cursor, then written; pictureReplaced says how it
    // went, and on failure the window has shown why. Returns false, doing
    // nothing, while another picture is still being read.
    bool replacePicture(int slot, const QString &sourcePath);
    bool isReplacing() const { return m_replacing; }
    // No thumbnail is being made and no picture read.
    bool isIdle() const;

    // Each returns whether it succeeded; on failure it has shown why.
    bool useSampleForSelected();
    bool saveText();
    bool openFolder();

    // Reads every slot again from the folder.
    void refresh();

    // The account is the class's teacher: the Class... button is offered.
    bool isClassOffered() const { return m_classOffered; }
    void offerClass(bool offered);

    static QString windowTitleText() { return tr("Chalkpad Pictures"); }

signals:
    void pictureReplaced(int slot, bool ok);
    // A slot's thumbnail (or the reason it has none) is ready.
    void thumbnailMade(int slot);
    // The parent asked for one of the other pages.
    void practiceWanted();
    void progressWanted();
    void childrenWanted();
    void classWanted();
    // Back from elsewhere (the file manager, a script, the board).
    void activated();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void chooseFile();
    void revertText();
    void refreshSlot(int slot);
    void lookAt(int slot);
    void takeLook(int slot, const QString &version, const PictureLook &look);
    void finishReplacing(int slot, const Result<QByteArray> &bitmap);
    void showSelected();
    bool textEdited() const;
    void say(const QString &message);

    Feedback &m_feedback;
    QString m_folder;
    int m_selected = kFirstSlot;
    bool m_leaveUnsaved = false;
    bool m_asking = false; // whether to save the text: one question at a time
    QList<SlotButton *> m_slots;
    QList<SlotState> m_states;
    // Per slot: the thumbnail and the version of the file it was made from,
    // kept until the file changes; the version being looked at, if any.
    QList<PictureLook> m_looks;
    QList<QString> m_lookedAt;
    QList<QString> m_looking;
    std::unique_ptr<QThreadPool> m_thumbnailer;
    std::unique_ptr<QThreadPool> m_reader;
    bool m_replacing = false;
    QPushButton *m_replace;
    QLabel *m_heading;
    QLabel *m_problem;
    QPushButton *m_useSample;
    QPlainTextEdit *m_text;
    QPushButton *m_saveText;
    QPushButton *m_revertText;
    QPushButton *m_class;
    bool m_classOffered = false;
};
