// SPDX-License-Identifier: GPL-3.0-or-later
#include "reward/picturewindow.h"

#include "common/failure.h"
#include "common/numbers.h"
#include "media/mediadir.h"
#include "media/picturecheck.h"
#include "platform/feedback.h"
#include "platform/twips.h"
#include "reward/drawingsurface.h"
#include "media/picturefile.h"
#include "media/textfile.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QScreen>
#include <QShowEvent>
#include <exception>

PictureWindow::PictureWindow(Feedback &feedback, const QString &textDirectory, QWidget *parent)
    : QMainWindow(parent), m_feedback(feedback), m_textDirectory(textDirectory)
{
    setObjectName(QStringLiteral("pictureWindow"));
    // A sizable frame without a maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString());
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    m_restartAction = menuBar()->addAction(tr("&Restart"));
    m_toggleTextAction = menuBar()->addAction(tr("See Text"));
    connect(m_restartAction, &QAction::triggered, this, &PictureWindow::restartRequested);
    connect(m_toggleTextAction, &QAction::triggered, this, &PictureWindow::toggleText);

    m_surface = new DrawingSurface(this);
    setCentralWidget(m_surface);

    m_textBox = new QPlainTextEdit(m_surface);
    m_textBox->setReadOnly(true);
    m_textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_textBox->setGeometry(twipsToPixels(12), twipsToPixels(84), twipsToPixels(1788), twipsToPixels(1188));
    m_textBox->hide();

    // The designed size and place, until the first picture replaces them.
    const int clientWidth = twipsToPixels(2952);
    resize(clientWidth, twipsToPixels(2340) + menuBar()->heightForWidth(clientWidth));
    move(twipsToPixels(5244), twipsToPixels(3156));
}

Result<QSize> PictureWindow::loadPicture(const QString &path)
{
    return takePicture(path, loadPictureFile(path));
}

Result<QSize> PictureWindow::takePicture(const QString &path, Result<QImage> file)
{
    if (!file)
        return file.failure();
    if (const Result<void> cut = checkPieceCutting(file->size()); !cut)
        return cut.failure();
    m_picture = std::move(file).value();
    m_pictureName = QFileInfo(path).fileName();
    setWindowTitle(m_pictureName);
    m_surface->reset(m_picture.size());
    fitClientToPicture();
    placeBottomRight();
    return m_picture.size();
}

void PictureWindow::fitClientToPicture()
{
    // The picture fills the area below the menu bar exactly; the frame and
    // the menu bar come on top of that.
    const QSize picture = m_picture.size();
    const int menuHeight = menuBar()->isNativeMenuBar() ? 0 : menuBar()->heightForWidth(picture.width());
    resize(picture.width(), picture.height() + menuHeight);
}

void PictureWindow::placeBottomRight()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QRect outer = frameGeometry();
    const int right = area.x() + area.width() - twipsToPixels(100);
    const int bottom = area.y() + area.height() - twipsToPixels(450);
    move(right - outer.width(), bottom - outer.height());
    // Until the window manager has framed the window its frame is unknown
    // (zero); the placement is made again when the frame shows up.
    m_placedFrame = frameMargins();
    m_placePending = !isVisible() || m_placedFrame.isNull();
}

QMargins PictureWindow::frameMargins() const
{
    const QRect inner = geometry();
    const QRect outer = frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

void PictureWindow::placeAgainIfFramed()
{
    if (m_placePending && isVisible() && frameMargins() != m_placedFrame)
        placeBottomRight();
}

void PictureWindow::paintPiece(const QRect &piece)
{
    m_surface->copyFrom(m_picture, piece);
}

void PictureWindow::clearDrawing()
{
    m_surface->clear();
}

QImage PictureWindow::drawing() const
{
    return m_surface->image();
}

void PictureWindow::clearForRestart()
{
    clearDrawing();
    showTextState(false);
}

void PictureWindow::showTextState(bool shown)
{
    m_textShown = shown;
    m_textBox->setVisible(shown);
    m_toggleTextAction->setText(shown ? tr("Hide Text") : tr("See Text"));
}

QString PictureWindow::textPath() const
{
    QString directory = m_textDirectory;
    if (!directory.isEmpty() && !directory.endsWith(u'/') && !directory.endsWith(u'\\'))
        directory += u'/';
    return locateMediaText(directory,
                           mediaFileName(MediaKind::Text, QFileInfo(m_pictureName).completeBaseName().toInt()));
}

void PictureWindow::toggleText()
{
    const auto refuse = [this](const QString &path) {
        showTextState(false);
        m_feedback.message(tr("Could not open %1").arg(path), tr("Sorry Charlie..."), BoxStyle::Plain);
    };
    try {
        // The box spans the client width less a small margin; its height
        // stays as designed and a long text scrolls.
        // In 32 bits: a picture 2188 pixels wide is already past 16-bit twips.
        const std::int32_t widthTwips = roundLong(pixelsToTwips(width()) - 50);
        m_textBox->resize(twipsToPixels(widthTwips), m_textBox->height());
    } catch (const StepFailure &) {
        refuse(QString());
        return;
    }

    showTextState(!m_textShown);

    // Read on both ways, so a text that has gone is noticed either way.
    const QString path = textPath();
    const Result<QString> text = readTextFile(path);
    if (!text) {
        refuse(path);
        return;
    }
    const QString shown = withBreakChances(*text);
    if (shown != m_shownText || m_textBox->document()->revision() != m_shownRevision) {
        m_textBox->setPlainText(shown);
        m_shownText = shown;
        m_shownRevision = m_textBox->document()->revision();
    } else {
        // As if set anew: from the top.
        m_textBox->moveCursor(QTextCursor::Start);
        m_textBox->verticalScrollBar()->setValue(0);
    }
    if (m_textShown)
        emit textShown(*text);
}

void PictureWindow::closeEvent(QCloseEvent *event)
{
    // Only a close that comes from the window system is the user's; the
    // board's own close() must not turn the reward off a second time.
    if (event->spontaneous())
        emit closedByUser();
    QMainWindow::closeEvent(event);
}

void PictureWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    placeAgainIfFramed();
}

void PictureWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // Framing moves the client area inside the frame, so the frame becomes
    // known here at the latest.
    placeAgainIfFramed();
}
