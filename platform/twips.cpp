// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/twips.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <functional>
#include <optional>

#ifdef CHALKPAD_HAVE_XCB
#include <cstdlib>
#include <xcb/xcb.h>
#else
struct xcb_connection_t;
#endif

double twipsPerPixel()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

int twipsToPixels(double twips, double zoom)
{
    return static_cast<int>(std::lround(twips * zoom / twipsPerPixel()));
}

double pixelsToTwips(double pixels)
{
    return pixels * twipsPerPixel();
}

QRect twipsRect(double left, double top, double width, double height, double zoom)
{
    return {twipsToPixels(left, zoom), twipsToPixels(top, zoom), twipsToPixels(width, zoom),
            twipsToPixels(height, zoom)};
}

QSize screenSizeTwips()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize px = screen ? screen->size() : QSize(1024, 768);
    return {static_cast<int>(std::lround(pixelsToTwips(px.width()))),
            static_cast<int>(std::lround(pixelsToTwips(px.height())))};
}

QRect frameTwips(const QWidget *window)
{
    const QRect f = window->frameGeometry();
    return {static_cast<int>(std::lround(pixelsToTwips(f.x()))), static_cast<int>(std::lround(pixelsToTwips(f.y()))),
            static_cast<int>(std::lround(pixelsToTwips(f.width()))),
            static_cast<int>(std::lround(pixelsToTwips(f.height())))};
}

namespace {

// The frame as Qt knows it: none at all until it has heard of one.
QMargins qtFrame(const QWidget *window)
{
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

xcb_connection_t *x11Connection()
{
#ifdef CHALKPAD_HAVE_XCB
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && QGuiApplication::platformName() == QLatin1String("xcb"))
        return x11->connection();
#endif
    return nullptr;
}

// The frame as an X11 window manager says it is (_NET_FRAME_EXTENTS), once
// it has framed the window.
std::optional<QMargins> windowManagerFrame(xcb_connection_t *c, const QWidget *window)
{
#ifdef CHALKPAD_HAVE_XCB
    if (!window->testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    static const xcb_atom_t extents = [c] {
        static const char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t *reply
            = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return atom;
    }();
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(window->winId()), extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    std::optional<QMargins> frame;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto *v = static_cast<const quint32 *>(xcb_get_property_value(reply));
        // left, right, top, bottom
        frame = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    free(reply);
    return frame;
#else
    Q_UNUSED(c);
    Q_UNUSED(window);
    return std::nullopt;
#endif
}

// The frame around window once it is known. On X11 only the window
// manager's word counts: Qt reads the frame only when the window is
// configured, which a window manager that frames a window where it stands
// need not do, and while the frame is being made Qt may take a parent of
// 1 x 1 pixels for it.
std::optional<QMargins> knownFrame(const QWidget *window)
{
    if (xcb_connection_t *c = x11Connection())
        return windowManagerFrame(c, window);
    const QMargins frame = qtFrame(window);
    if (frame.isNull() || frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        return std::nullopt;
    return frame;
}

// The frame's top left corner, given the frame's size.
using FramePlace = std::function<QPoint(QSize)>;

// Puts window's frame at its place, given the frame around it.
void moveFrame(QWidget *window, const FramePlace &place, const QMargins &frame)
{
    const QSize outer = window->size().grownBy(frame);
    const QPoint client = place(outer) + QPoint(frame.left(), frame.top());
    // move() takes the frame's corner as far as Qt knows the frame.
    window->move(client - (window->geometry().topLeft() - window->frameGeometry().topLeft()));
}

// Until the window manager has put its frame around a new window, Qt knows
// no frame, so a move meant for the frame puts the client area there and the
// title bar above it, off the top of the screen when the place is near it.
// This waits for the frame and places the window once more by it; after
// that the window is the user's to move.
class FramePlacement final : public QObject {
public:
    FramePlacement(QWidget *window, FramePlace place) : QObject(window), m_window(window), m_place(std::move(place))
    {
        setObjectName(kName);
        window->installEventFilter(this);
        m_poll.setInterval(kPollMs);
        connect(&m_poll, &QTimer::timeout, this, [this] { look(true); });
    }

    // For a window already shown: no Show event is to come.
    void lookNow() { look(false); }

    static inline const QString kName = QStringLiteral("framePlacement");
    // How long after the window is shown its frame is waited for.
    static constexpr int kPollMs = 50;
    static constexpr int kPolls = 60;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && (event->type() == QEvent::Show || event->type() == QEvent::Move))
            look(false);
        return false;
    }

private:
    // Places the window anew once its frame has turned up; until then, for
    // a while after it is shown, looks again now and then, since the frame
    // comes with no event to the window.
    void look(bool tick)
    {
        if (!m_window || !m_window->isVisible())
            return;
        if (const std::optional<QMargins> frame = knownFrame(m_window)) {
            m_poll.stop();
            m_window->removeEventFilter(this);
            moveFrame(m_window, m_place, *frame);
            deleteLater();
        } else if (tick && ++m_polls >= kPolls) {
            m_poll.stop();
        } else if (!tick && !m_poll.isActive() && m_polls < kPolls) {
            m_poll.start();
        }
    }

    QPointer<QWidget> m_window;
    FramePlace m_place;
    QTimer m_poll;
    int m_polls = 0;
};

void placeFrame(QWidget *window, const FramePlace &place)
{
    // The newest place wins over one still waiting for the frame.
    for (QObject *waiting : window->findChildren<QObject *>(FramePlacement::kName, Qt::FindDirectChildrenOnly)) {
        window->removeEventFilter(waiting);
        delete waiting;
    }
    const std::optional<QMargins> frame = knownFrame(window);
    moveFrame(window, place, frame.value_or(QMargins()));
    if (!window->isVisible() || !frame)
        (new FramePlacement(window, place))->lookNow();
}

} // namespace

void moveFrameTwips(QWidget *window, double left, double top)
{
    placeFrame(window, [left, top](QSize) { return QPoint(twipsToPixels(left), twipsToPixels(top)); });
}

void centreOnScreen(QWidget *window)
{
    placeFrame(window, [](QSize frame) {
        const QSize screen = screenSizeTwips();
        return QPoint(twipsToPixels((screen.width() - pixelsToTwips(frame.width())) / 2.0),
                      twipsToPixels((screen.height() - pixelsToTwips(frame.height())) / 2.0));
    });
}
