// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/result.h"
#include "record/recordvalues.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class RecordQueries;
class RecordService;

// The parents' page of the household's children: add, rename and remove a
// child (which erases their answers and their options too, see eraseChild
// and eraseChildOptions), everything kept about a child saved to a folder,
// and a child's answers exported as CSV or deleted. Every step runs on the
// record's thread, one at a time: the page's buttons wait meanwhile, and the
// page says when a step failed.
class ChildrenPage : public QWidget {
    Q_OBJECT
public:
    // record: the family's record; it outlives the page.
    explicit ChildrenPage(RecordService &record, QWidget *parent = nullptr);

    // Asked before anything is removed; answer(true) goes ahead. A box
    // (opened, not run) by default; tests answer it themselves.
    std::function<void(const QString &question, std::function<void(bool yes)> answer)> confirm;

    // The steps behind the buttons, for the selected child. Each ends with
    // stepDone (at once when there is nothing to do, or a step is under
    // way); on failure the page says why.
    void addChild(const QString &name);
    void renameSelected(const QString &name);
    void removeSelected();
    void exportSelected(const QString &file);
    // Everything kept about the child (exportChild) into folder.
    void exportEverything(const QString &folder);
    void deleteSelectedRecord();

    // Reads the children as the record has them now.
    void refresh();
    QListWidget *list() const { return m_list; }
    // What the last step reported (empty after a step that went well).
    QString problem() const;
    // A step, or a read of the children, is under way.
    bool isBusy() const { return m_busy > 0; }

signals:
    void stepDone(bool ok);
    // The list shows what the record has now.
    void refreshed();

private:
    // Runs step on the record's thread with the page's buttons off; a
    // failure's message is what the page says. changes: the children are
    // read again after it, and stepDone comes once they are shown.
    // succeeded runs on the page's thread when the step went well.
    void runStep(std::function<Result<bool>(RecordQueries &)> step, bool changes, std::function<void()> succeeded = {});
    void confirmStep(const QString &question, std::function<Result<bool>(RecordQueries &)> step);
    void readChildren(std::function<void()> then);
    std::optional<RecordChild> selected() const;
    void setBusy(int change);
    void updateButtons();

    RecordService &m_record;
    QList<RecordChild> m_children;
    int m_busy = 0;
    bool m_selectLast = false; // after an addition: the new child
    QListWidget *m_list = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_problem = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_rename = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_everything = nullptr;
    QPushButton *m_delete = nullptr;
};
