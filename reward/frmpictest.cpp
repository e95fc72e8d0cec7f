#include "reward/frmpictest.h"

#include "common/failure.h"
#include "common/numbers.h"
#include "platform/feedback.h"
#include "platform/twips.h"
#include "reward/drawingsurface.h"
#include "reward/picturefile.h"
#include "reward/textfile.h"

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

namespace {
const QString kSeeText = QStringLiteral("See Text");
const QString kHideText = QStringLiteral("Hide Text");
} // namespace

frmPicTest::frmPicTest(Feedback &feedback, const QString &textDirectory, QWidget *parent)
    : QMainWindow(parent), m_feedback(feedback), m_textDirectory(textDirectory)
{
    setObjectName(QStringLiteral("frmPicTest"));
    // A sizable frame without a maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString());
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    m_mnuRestart = menuBar()->addAction(QStringLiteral("&Restart"));
    m_mnuExplain = menuBar()->addAction(kSeeText);
    connect(m_mnuRestart, &QAction::triggered, this, &frmPicTest::restartRequested);
    connect(m_mnuExplain, &QAction::triggered, this, &frmPicTest::toggleExplain);

    m_surface = new DrawingSurface(this);
    setCentralWidget(m_surface);

    m_txtExplain = new QPlainTextEdit(m_surface);
    m_txtExplain->setReadOnly(true);
    m_txtExplain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtExplain->setGeometry(twipsToPixels(12), twipsToPixels(84), twipsToPixels(1788), twipsToPixels(1188));
    m_txtExplain->hide();

    // The designed size and place, until the first picture replaces them.
    const int clientWidth = twipsToPixels(2952);
    resize(clientWidth, twipsToPixels(2340) + menuBar()->heightForWidth(clientWidth));
    move(twipsToPixels(5244), twipsToPixels(3156));
}

void frmPicTest::setTextDirectory(const QString &directory)
{
    m_textDirectory = directory;
}

bool frmPicTest::loadPicture(const QString &path, QString *error)
{
    PictureFile file = loadPictureFile(path);
    if (!file) {
        if (error)
            *error = file.error;
        return false;
    }
    m_picture = std::move(file.image);
    setWindowTitle(QFileInfo(path).fileName());
    m_surface->reset(m_picture.size());
    fitClientToPicture();
    placeBottomRight();
    return true;
}

void frmPicTest::fitClientToPicture()
{
    // The picture fills the area below the menu bar exactly; the frame and
    // the menu bar come on top of that.
    const QSize picture = m_picture.size();
    const int menuHeight = menuBar()->isNativeMenuBar() ? 0 : menuBar()->heightForWidth(picture.width());
    resize(picture.width(), picture.height() + menuHeight);
}

void frmPicTest::placeBottomRight()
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

QMargins frmPicTest::frameMargins() const
{
    const QRect inner = geometry();
    const QRect outer = frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

void frmPicTest::placeAgainIfFramed()
{
    if (m_placePending && isVisible() && frameMargins() != m_placedFrame)
        placeBottomRight();
}

void frmPicTest::paintPiece(const QRect &piece)
{
    m_surface->copyFrom(m_picture, piece);
}

void frmPicTest::clearDrawing()
{
    m_surface->clear();
}

QImage frmPicTest::drawing() const
{
    return m_surface->image();
}

void frmPicTest::clearForRestart()
{
    clearDrawing();
    m_txtExplain->hide();
    m_mnuExplain->setText(kSeeText);
}

QString frmPicTest::textPath() const
{
    QString directory = m_textDirectory;
    if (!directory.isEmpty() && !directory.endsWith(u'/') && !directory.endsWith(u'\\'))
        directory += u'/';
    return directory + windowTitle().left(3) + QStringLiteral(".txt");
}

void frmPicTest::toggleExplain()
{
    QString path;
    try {
        // The box spans the client width less a small margin; its height
        // stays as designed and a long text scrolls.
        // In 32 bits: a picture 2188 pixels wide is already past 16-bit twips.
        const std::int32_t widthTwips = roundLong(pixelsToTwips(width()) - 50);
        m_txtExplain->resize(twipsToPixels(widthTwips), m_txtExplain->height());

        if (m_mnuExplain->text() != kSeeText) {
            m_mnuExplain->setText(kSeeText);
            m_txtExplain->hide();
        } else {
            m_mnuExplain->setText(kHideText);
            m_txtExplain->show();
        }

        // Read on both ways, so a text that has gone is noticed either way.
        path = textPath();
        const std::optional<QString> text = readTextFile(path);
        if (!text)
            throw StepFailure("picture text unreadable");
        const QString shown = withBreakChances(*text);
        if (shown != m_explainText || m_txtExplain->document()->revision() != m_explainRevision) {
            m_txtExplain->setPlainText(shown);
            m_explainText = shown;
            m_explainRevision = m_txtExplain->document()->revision();
        } else {
            // As if set anew: from the top.
            m_txtExplain->moveCursor(QTextCursor::Start);
            m_txtExplain->verticalScrollBar()->setValue(0);
        }
    } catch (const std::exception &) {
        m_mnuExplain->setText(kSeeText);
        m_txtExplain->hide();
        m_feedback.message(QStringLiteral("Could not open ") + path, QStringLiteral("Sorry Charlie..."),
                           BoxStyle::Plain);
    }
}

void frmPicTest::closeEvent(QCloseEvent *event)
{
    // Only a close that comes from the window system is the user's; the
    // board's own close() must not turn the reward off a second time.
    if (event->spontaneous())
        emit closedByUser();
    QMainWindow::closeEvent(event);
}

void frmPicTest::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    placeAgainIfFramed();
}

void frmPicTest::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // Framing moves the client area inside the frame, so the frame becomes
    // known here at the latest.
    placeAgainIfFramed();
}
