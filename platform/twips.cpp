#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {
constexpr double kTwipsPerInch = 1440.0;
constexpr double kFallbackTwipsPerPixel = 15.0;

QScreen *primaryScreen()
{
    // Without a GUI application there is no screen to ask.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                         : nullptr;
}
} // namespace

double twipsPerPixel()
{
    const QScreen *screen = primaryScreen();
    if (!screen)
        return kFallbackTwipsPerPixel;
    const double dpi = screen->logicalDotsPerInch();
    return dpi > 0 ? kTwipsPerInch / dpi : kFallbackTwipsPerPixel;
}

int twipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel()));
}

double pixelsToTwips(double pixels)
{
    return pixels * twipsPerPixel();
}

QSize screenSizeTwips()
{
    const QScreen *screen = primaryScreen();
    if (!screen)
        return {};
    const QSize pixels = screen->geometry().size();
    return QSize(static_cast<int>(std::lround(pixelsToTwips(pixels.width()))),
                 static_cast<int>(std::lround(pixelsToTwips(pixels.height()))));
}
