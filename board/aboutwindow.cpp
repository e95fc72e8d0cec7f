// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/aboutwindow.h"
#include "platform/appicon.h"
#include "platform/twips.h"

#include <QTextEdit>

// Builds a fixed-size window whose one child, a read-only text box, shows what the program is, its
// version and its licence. The constructor fills the box and then has setZoom give the window its
// size and the box its font. A resize brings resizeEvent, which fits the box to the window with
// the zoom kept in m_zoom.
AboutWindow::AboutWindow(QWidget *parent, double zoom)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("aboutWindow"));
    setWindowTitle(tr("About Chalkpad"));
    setWindowIcon(appIcon());
    moveFrameTwips(this, 1752, 1980);

    m_textBox = new QTextEdit(this);
    m_textBox->setObjectName(QStringLiteral("aboutText"));
    m_textBox->setReadOnly(true);
    m_textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_textBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lines break only at the text's own newlines; one too wide for the box is reached with the
    // horizontal bar.
    m_textBox->setLineWrapMode(QTextEdit::NoWrap);
    QPalette pal = m_textBox->palette();
    // Background and lettering are set together, so a dark desktop theme can't leave the blue on a
    // dark base.
    pal.setColor(QPalette::Base, QColor(255, 255, 0));
    pal.setColor(QPalette::Text, QColor(0, 0, 192));
    m_textBox->setPalette(pal);
    m_textBox->setPlainText(tr("Chalkpad is a tutor of elementary arithmetic for young students.\n"
                               "It writes addition, subtraction, multiplication and division problems\n"
                               "on a chalkboard and checks each answer.\n"
                               "Older students can practise with negative numbers (Math > Negatives).\n"
                               "Every correct answer uncovers one more piece of a hidden picture,\n"
                               "until the whole picture is there.\n"
                               "\n"
                               "We would love to hear how Chalkpad works for you and your children:\n"
                               "tell us what you like, what puzzles you and what you would add.")
                            + QStringLiteral("\n\nChalkpad " CHALKPAD_VERSION "\n")
                            + tr("Free software under the GNU General Public License, version 3 or later."));
    // Comes last because setZoom sets the font on m_textBox, which must exist by then.
    setZoom(zoom);
}

void AboutWindow::setZoom(double zoom)
{
    // Stored before setFixedSize, since the resize that follows reads m_zoom in resizeEvent.
    m_zoom = zoom;
    setFixedSize(twipsToPixels(6264, zoom), twipsToPixels(2844, zoom));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    // Always worked out from 7.8, not from the current font, so repeated zooming doesn't add up:
    // zoom 1.5 gives 11.7 points.
    font.setPointSizeF(7.8 * zoom);
    font.setBold(true);
    m_textBox->setFont(font);
}

void AboutWindow::resizeEvent(QResizeEvent *event)
{
    // The text always fills the window, from the same place.
    m_textBox->setGeometry(twipsToPixels(30, m_zoom), 0, width(), height());
    QWidget::resizeEvent(event);
}
