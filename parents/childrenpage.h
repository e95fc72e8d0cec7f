// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "record/recorddatabase.h"

#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

// The parents' page of the household's children: add, rename and remove a
// child (which erases their answers and their options too, see
// eraseChildEverywhere), everything kept about a child saved to a folder,
// and a child's answers exported as CSV or deleted. The record is opened for each step and
// closed after it, so a board that is writing waits a moment at most, and
// what chalkpad-records changed shows at the next step.
class ChildrenPage : public QWidget {
    Q_OBJECT
public:
    explicit ChildrenPage(const QString &recordPath, QWidget *parent = nullptr);

    // Asked before anything is removed; true goes ahead. A box by default;
    // tests answer it themselves.
    std::function<bool(const QString &question)> confirm;

    // The steps behind the buttons, for the selected child; each returns
    // whether it was done, and otherwise the page says why.
    bool addChild(const QString &name);
    bool renameSelected(const QString &name);
    bool removeSelected();
    bool exportSelected(const QString &file);
    // Everything kept about the child (exportChild) into folder.
    bool exportEverything(const QString &folder);
    bool deleteSelectedRecord();

    // The children as the record has them now.
    void refresh();
    QListWidget *list() const { return m_list; }
    // What the last step reported (empty after a step that went well).
    QString problem() const;

private:
    Result<std::unique_ptr<RecordDatabase>> openRecord();
    bool report(const Failure &failure);
    // A name refused (taken, or empty) is said as such; anything else as
    // the record's failure.
    bool reportName(const Failure &failure, const QString &name);
    std::optional<RecordChild> selected() const;
    void updateButtons();
    // work on a thread of its own while the page stays disabled and the
    // window goes on drawing; its result once it is done.
    template <typename T> T offThread(const std::function<T()> &work);

    QString m_recordPath;
    QList<RecordChild> m_children;
    QListWidget *m_list = nullptr;
    QLabel *m_problem = nullptr;
    QPushButton *m_rename = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_everything = nullptr;
    QPushButton *m_delete = nullptr;
};
