// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/startup.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>
#include <QtTest>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
// The style the desktop gave before the board's start put its layer in
// front; what the layer shows is held against it.
std::unique_ptr<QStyle> desktopStyle;

QImage iconImage(const QIcon &icon, QIcon::Mode mode, qreal scale = 1.0)
{
    return icon.pixmap(QSize(16, 16), scale, mode).toImage();
}
} // namespace

// The board program's start changes how soon the first frame comes, never
// what any window shows: every icon is the desktop style's own, the one the
// menu bar makes late included.
class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void iconsAreTheDesktopStyles_data()
    {
        QTest::addColumn<QStyle::StandardPixmap>("which");
        // Made when first drawn:
        QTest::newRow("menu bar overflow") << QStyle::SP_ToolBarHorizontalExtensionButton;
        QTest::newRow("tool bar overflow") << QStyle::SP_ToolBarVerticalExtensionButton;
        // Given straight through:
        QTest::newRow("message box warning") << QStyle::SP_MessageBoxWarning;
        QTest::newRow("dialog OK") << QStyle::SP_DialogOkButton;
    }

    void iconsAreTheDesktopStyles()
    {
        QFETCH(QStyle::StandardPixmap, which);
        const QIcon expected = desktopStyle->standardIcon(which);
        const QIcon shown = QApplication::style()->standardIcon(which);
        QVERIFY(!expected.isNull());
        QCOMPARE(shown.isNull(), false);
        QCOMPARE(shown.availableSizes(), expected.availableSizes());
        QCOMPARE(shown.actualSize(QSize(16, 16)), expected.actualSize(QSize(16, 16)));
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
            QCOMPARE(iconImage(shown, mode), iconImage(expected, mode));
        // As on a screen of twice the density.
        QCOMPARE(iconImage(shown, QIcon::Normal, 2.0), iconImage(expected, QIcon::Normal, 2.0));
        // A copy of the icon (as a button keeps it) draws the same.
        const QIcon copy = shown;
        QCOMPARE(iconImage(copy, QIcon::Normal), iconImage(expected, QIcon::Normal));
    }

    // Everything else is drawn by the style Qt chose, the user's own here.
    void controlsAreDrawnByTheChosenStyle()
    {
        QWidget window;
        auto *shown = new QPushButton(QStringLiteral("Go!"), &window);
        auto *expected = new QPushButton(QStringLiteral("Go!"), &window);
        expected->setStyle(desktopStyle.get());
        for (QPushButton *button : {shown, expected})
            button->setFocusPolicy(Qt::NoFocus);
        shown->setGeometry(0, 0, 80, 40);
        expected->setGeometry(0, 50, 80, 40);
        window.resize(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(shown->grab().toImage(), expected->grab().toImage());
    }

    // Menus that do not fit show the overflow button, with its icon, in the
    // window's own menu bar.
    void menuBarThatOverflowsShowsItsIcon()
    {
        QMainWindow window;
        for (int i = 0; i < 12; ++i)
            window.menuBar()->addMenu(QStringLiteral("A long menu title %1").arg(i))->addAction(QStringLiteral("x"));
        // Offscreen never has a panel for menus, so the window's own bar
        // alone proves little here: the program also asks for it on every
        // desktop.
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar));
        QVERIFY(!window.menuBar()->isNativeMenuBar());
        window.resize(160, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *overflow = window.menuBar()->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(overflow);
        QTRY_VERIFY(overflow->isVisible());
        const QIcon expected = desktopStyle->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        QCOMPARE(iconImage(overflow->icon(), QIcon::Normal), iconImage(expected, QIcon::Normal));
        // Drawn, it is not an empty button.
        const QImage drawn = overflow->grab().toImage();
        const QImage empty = [&] {
            QToolButton blank(overflow->parentWidget());
            blank.setAutoRaise(overflow->autoRaise());
            blank.resize(overflow->size());
            return blank.grab().toImage();
        }();
        QVERIFY(drawn != empty);
    }
};

int main(int argc, char **argv)
{
    prepareBoardStart();
    // A style the user chose, other than the one Qt gives by default here,
    // so that the layer is seen to keep it.
    std::vector<char *> args(argv, argv + argc);
    char styleOption[] = "-style", styleName[] = "Windows";
    args.insert(args.begin() + 1, {styleOption, styleName});
    int appArgc = int(args.size());
    QApplication app(appArgc, args.data());
    if (QApplication::style()->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0) {
        std::fprintf(stderr, "the chosen style was not taken: %s\n", qPrintable(QApplication::style()->name()));
        return 1;
    }
    desktopStyle.reset(QStyleFactory::create(QApplication::style()->name()));
    finishBoardStart();
    TestStartup test;
    const int status = QTest::qExec(&test, appArgc, args.data());
    desktopStyle.reset();
    return status;
}

#include "tst_startup.moc"
