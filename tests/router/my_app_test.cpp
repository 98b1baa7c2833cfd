/*
 * Checks the main window from its first set-up calls to its repaint after a theme change. Most
 * window tests build a hidden widget with MyApp::createWindow, wrap it in a QtWindowFrame and let
 * MyApp::setUpWindow size, centre and show it through that frame. Showing and painting pass
 * through the event loop, so the tests wait or drain events before they measure. The fixture keeps
 * the splash idle meanwhile; the locale and frame lifetime tests need no fixture.
 */
#include "router/my_app.h"
#include "router/qd_router.h"

#include "common/theme_utils.h"
#include "customers/customer_config_manager.h"
#include "pages/splash/splash_logic.h"
#include "router/controller_registry.h"
#include "router/quiet_splash.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/fake_window_frame.h"
#include "support/paint_counter.h"
#include "widgets/window/qt_window_frame.h"

#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStackedLayout>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The window opens on the splash; without a connection its controller
// waits and fetches nothing.
class MyAppTest : public ::testing::Test {
 protected:
  // Lives longer than the locals of a test body, so the window is gone before this closes the
  // registered controllers.
  QuietSplash splash;
};

TEST_F(MyAppTest, WindowSetUpCallsReachTheFrameInOrder) {
  // Must exist before Seams::windowFrame() is asked, because the calls made through that seam are
  // expected in this object's list.
  FakeWindowFrame frame;
  MyApp::setUpWindow(Seams::windowFrame());
  EXPECT_EQ(frame.calls, QStringList({"minimumSize:620x420", "size:620x420", "center", "title:Seldra", "show"}));
}

TEST_F(MyAppTest, RealWindowIsSizedTitledCentredAndShown) {
  std::unique_ptr<QWidget> window = MyApp::createWindow();
  QtWindowFrame frame(window.get());
  MyApp::setUpWindow(frame);
  ASSERT_TRUE(waitUntil([&] { return window->isVisible(); }));
  drainEvents();

  EXPECT_EQ(window->minimumSize(), QSize(620, 420));
  EXPECT_EQ(window->size(), QSize(620, 420));
  EXPECT_EQ(window->windowTitle(), "Seldra");
  const QRect available = window->screen()->availableGeometry();
  // Integer centres can be rounded, so one pixel of difference is allowed. The Manhattan length
  // adds both directions: one pixel off in x and in y gives 2 and fails.
  const QPoint offset = window->frameGeometry().center() - available.center();
  EXPECT_LE(offset.manhattanLength(), 1) << "frame " << window->frameGeometry().x() << ','
                                         << window->frameGeometry().y() << ' ' << window->frameGeometry().width() << 'x'
                                         << window->frameGeometry().height() << " available " << available.x() << ','
                                         << available.y() << ' ' << available.width() << 'x' << available.height();

  // The window as a reviewer sees it; QD_SCREENSHOT_DIR keeps the picture.
  QTemporaryDir scratch;
  // When the variable is not set, the picture goes to the scratch folder and disappears with it at
  // the end of the test.
  const QString dir = qEnvironmentVariable("QD_SCREENSHOT_DIR", scratch.path());
  QDir().mkpath(dir);
  const QString path = dir + "/window_start.png";
  ASSERT_TRUE(window->grab().save(path, "PNG"));
  const QImage image(path);
  EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(620, 420));
}

TEST_F(MyAppTest, AShownWindowResizedAndCentredSitsInTheMiddle) {
  std::unique_ptr<QWidget> window = MyApp::createWindow();
  QtWindowFrame frame(window.get());
  MyApp::setUpWindow(frame);
  ASSERT_TRUE(waitUntil([&] { return window->isVisible(); }));
  const QRect available = window->screen()->availableGeometry();
  // Leaves 20 pixels free on the left and right and 15 above and below once centred, so the
  // containment check tolerates the rounding. An available area of 1920x1040 gives 1880x1010. The
  // minimum of 620x420 still applies, so the area must be at least 660x450.
  const QSize larger = available.size() - QSize(40, 30);
  frame.setSize(larger);
  frame.center();
  drainEvents();
  EXPECT_EQ(window->size(), larger);
  const QPoint offset = window->frameGeometry().center() - available.center();
  EXPECT_LE(offset.manhattanLength(), 1) << "frame at " << window->frameGeometry().x() << ','
                                         << window->frameGeometry().y();
  EXPECT_TRUE(available.contains(window->frameGeometry()));
}

TEST_F(MyAppTest, WindowOpensOnTheSplashOfTheFirstRoute) {
  const QList<RouteRecord> routes = QDRouter::getPages();
  ASSERT_FALSE(routes.isEmpty());
  EXPECT_EQ(routes.first().name, MyApp::initialRoute());
  EXPECT_EQ(MyApp::initialRoute(), "/");
  std::unique_ptr<QWidget> a(routes.first().builder());
  // Both pages are kept alive together; if the first were deleted earlier, the second could get
  // the same address and the comparison would prove nothing.
  std::unique_ptr<QWidget> b(routes.first().builder());
  EXPECT_NE(a.get(), b.get()) << "each call builds a new page";
  EXPECT_FALSE(QDRouter::find("/nowhere"));

  std::unique_ptr<QWidget> window = MyApp::createWindow();
  auto* layout = qobject_cast<QStackedLayout*>(window->layout());
  ASSERT_NE(layout, nullptr);
  ASSERT_EQ(layout->count(), 1);
  EXPECT_EQ(layout->currentWidget()->objectName(), "SplashPage");
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_FALSE(window->isVisible()) << "hidden until the set-up shows it";
}

TEST_F(MyAppTest, ThemeChangeRepaintsTheWindowAfterTheDelay) {
  FakeClock clock;
  std::unique_ptr<QWidget> window = MyApp::createWindow();
  window->show();
  ASSERT_TRUE(waitUntil([&] { return window->isVisible(); }));
  // The paints caused by showing the window must be over before the counter is installed, or they
  // would count as repaints.
  drainEvents();
  PaintCounter counter;
  window->installEventFilter(&counter);

  ThemeUtils::updateTheme();
  drainEvents();
  EXPECT_EQ(counter.paints, 0) << "nothing repaints before the delay";
  // Advancing the clock only ends the delay; the paint event still has to arrive through the event
  // loop, hence the wait.
  clock.advance(ThemeUtils::kUpdateDelayMs);
  ASSERT_TRUE(waitUntil([&] { return counter.paints > 0; }));
  window->removeEventFilter(&counter);
}

TEST(MyAppLocale, DeviceLocaleOutsideTheTwoSupportedFallsBackToChinese) {
  EXPECT_EQ(MyApp::startLocale("zh_CN"), "zh_CN");
  EXPECT_EQ(MyApp::startLocale("en_US"), "en_US");
  // The whole locale name decides, not the language: en_GB falls back to zh_CN although en_US is
  // supported.
  EXPECT_EQ(MyApp::startLocale("fr_FR"), "zh_CN");
  EXPECT_EQ(MyApp::startLocale("en_GB"), "zh_CN");
}

TEST(QtWindowFrame, OutlivingItsWindowIsHarmless) {
  auto window = std::make_unique<QWidget>();
  QtWindowFrame frame(window.get());
  // Destroys the widget while the frame still refers to it. The calls below have no result to
  // compare; the test passes by reaching its end.
  window.reset();
  frame.setMinimumSize({1, 1});
  frame.setSize({1, 1});
  frame.center();
  frame.setTitle("x");
  frame.show();
  SUCCEED();
}

}  // namespace
