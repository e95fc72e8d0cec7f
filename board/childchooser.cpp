// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/childchooser.h"
#include "platform/appicon.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ChildChooser::ChildChooser(const QStringList &names, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChildChooser"));
    setWindowTitle(QStringLiteral("Chalkpad"));
    setWindowIcon(appIcon());
    // The board's chalkboard green, so the question looks like the board to come.
    setStyleSheet(QStringLiteral("ChildChooser { background: #006000; } QLabel { color: white; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 32);
    layout->setSpacing(16);
    auto *question = new QLabel(tr("who is practising?"), this);
    question->setObjectName(QStringLiteral("question"));
    QFont questionFont = question->font();
    questionFont.setPointSizeF(questionFont.pointSizeF() * 2);
    questionFont.setBold(true);
    question->setFont(questionFont);
    question->setAlignment(Qt::AlignCenter);
    layout->addWidget(question);

    QFont buttonFont = font();
    buttonFont.setPointSizeF(buttonFont.pointSizeF() * 2.2);
    buttonFont.setBold(true);
    for (qsizetype i = 0; i < names.size(); ++i) {
        // A name is shown as given: an & in it is a letter, not an access key.
        QString caption = names.at(i);
        caption.replace(u'&', QStringLiteral("&&"));
        if (i < 9)
            caption = QStringLiteral("%1   %2").arg(i + 1).arg(caption);
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QStringLiteral("child%1").arg(i + 1));
        button->setFont(buttonFont);
        button->setMinimumSize(320, 72);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] { choose(int(i)); });
        layout->addWidget(button);
        m_buttons.append(button);
    }
    if (!m_buttons.isEmpty())
        m_buttons.first()->setFocus();
}

void ChildChooser::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    if (text.size() == 1 && text.at(0) >= u'1' && text.at(0) <= u'9') {
        const int index = text.at(0).digitValue() - 1;
        if (index < m_buttons.size())
            choose(index);
        return;
    }
    QDialog::keyPressEvent(event);
}

void ChildChooser::choose(int index)
{
    m_chosen = index;
    accept();
}
