// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/boardkeypad.h"
#include "board/boardcanvas.h"
#include "board/drill.h"
#include "board/session.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

// Designed places of the keypad keys, by the digit on the key.
struct KeyPlace {
    int left, top;
};
constexpr std::array<KeyPlace, 10> kKeyPlaceByDigit = {{
    {3828, 2088}, // 0
    {3348, 660},
    {3828, 648},
    {4284, 648}, // 1 2 3
    {3348, 1128},
    {3828, 1128},
    {4296, 1128}, // 4 5 6
    {3348, 1608},
    {3828, 1608},
    {4296, 1608}, // 7 8 9
}};

} // namespace

BoardKeypad::BoardKeypad(BoardCanvas *canvas, Session &session) : QObject(canvas), m_session(session)
{
    auto makeButton = [canvas](const char *name, const QString &caption, QRectF place) {
        auto *button = new QPushButton(caption, canvas);
        button->setObjectName(QLatin1String(name));
        canvas->place(button, place, 12);
        button->setAutoDefault(false);
        return button;
    };
    // Created in the designed order of the keys, 1 to 9 then 0, which is
    // also the order Tab goes through them.
    for (int i = 0; i < 10; ++i) {
        const int digit = (i + 1) % 10;
        const KeyPlace place = kKeyPlaceByDigit[digit];
        m_keys[digit] = makeButton(qPrintable(QStringLiteral("keypad%1").arg(digit)), QString::number(digit),
                                   QRectF(place.left, place.top, 372, 372));
        connect(m_keys[digit], &QPushButton::clicked, this, [this, digit] { m_session.typeDigit(digit); });
    }
    showKeyThreeFace();

    m_minus = makeButton("minusButton", QString(QChar(Drill::minusSign)), QRectF(3708, 192, 612, 348));
    m_minus->setVisible(false);
    connect(m_minus, &QPushButton::clicked, &m_session, &Session::typeMinus);

    m_go = makeButton("goButton", tr("Go!"), QRectF(2592, 648, 612, 1092));
    connect(m_go, &QPushButton::clicked, &m_session, &Session::go);

    m_delete = makeButton("deleteButton", tr("Delete"), QRectF(3528, 2580, 960, 360));
    connect(m_delete, &QPushButton::clicked, &m_session, &Session::clearAnswer);
}

void BoardKeypad::showMinus(bool shown)
{
    m_minus->setVisible(shown);
}

void BoardKeypad::showLook(bool highContrast)
{
    // On each key, not the canvas: a style sheet on the canvas would take
    // the board's colour from it as it is first shown.
    const QString style = highContrast
                              ? QStringLiteral("QPushButton { color: white; background-color: black;"
                                               " border: 1px solid white; outline: none; }"
                                               "QPushButton:focus { border: 3px solid rgb(255, 255, 0); }"
                                               "QPushButton:pressed { color: black; background-color: white; }")
                              : QString();
    std::array<QPushButton *, 13> keys {};
    std::copy(m_keys.cbegin(), m_keys.cend(), keys.begin());
    keys[10] = m_minus;
    keys[11] = m_go;
    keys[12] = m_delete;
    for (QPushButton *key : keys) {
        key->setStyleSheet(style);
        // The style sheet leaves a palette of its own behind; the designed
        // keys take the window's again, so the style shades their frames
        // from the green and draws the keys that look alike once.
        if (!highContrast)
            key->setPalette(QPalette());
    }
    if (!highContrast)
        showKeyThreeFace();
}

void BoardKeypad::showKeyThreeFace()
{
    QPalette three = m_keys[3]->palette();
    three.setColor(QPalette::Button, m_keys[3]->window()->palette().color(QPalette::Base));
    m_keys[3]->setPalette(three);
}

bool BoardKeypad::takesKey(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false; // menu access keys and shortcuts stay with the menus
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false; // moving between controls is not typing
    default:
        return !event->text().isEmpty();
    }
}

bool BoardKeypad::type(QKeyEvent *event)
{
    if (!takesKey(event))
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_go->click();
        return true;
    case Qt::Key_Delete:
        m_session.clearAnswer();
        m_go->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Space:
        if (m_go->window()->focusWidget() == m_go) {
            m_go->click();
            return true;
        }
        break;
    default:
        break;
    }
    // Anything but a digit or the minus sign is swallowed: it reaches no
    // control.
    m_session.typeCharacter(event->text().at(0));
    m_go->setFocus(Qt::OtherFocusReason);
    return true;
}
