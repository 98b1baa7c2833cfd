#include "integration/main_window_fixture.h"

#include "pages/main/navigation_rail.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

namespace {

class MainWindowFrameTest : public MainWindowFixture {
 protected:
  // Where the customer sees `button`: its middle in the window.
  QPoint middleOf(const QWidget* button) { return button->mapTo(window.get(), button->rect().center()); }

  // A click at `at` in the window, as the window system delivers it: to
  // whatever shows there.
  void clickAt(QPoint at) {
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    drainEvents();
  }

  // The trade page shown, its body scrolled to its end as far as it reaches.
  void tradePageScrolledDown() {
    clickAt(middleOf(page->rail()->item(MainState::kTrade)));
    ASSERT_TRUE(waitUntil([&] { return page->pages()->currentIndex() == MainState::kTrade; }));
    QScrollBar* bar = page->bodyScroll()->verticalScrollBar();
    // The page fills its lists and the account a frame later, and reaches further.
    ASSERT_TRUE(waitUntil([&] {
      const bool atEnd = bar->maximum() > 0 && bar->value() == bar->maximum();
      bar->setValue(bar->maximum());
      return atEnd;
    })) << "the trade page is taller than the window: "
        << bar->maximum();
  }
};

// At 1024 x 700, a size the client allows, the trade page is taller than the
// window and its body scrolls under the window's frame: scrolled to its end,
// every page button of the rail and its gear still show where they were, and
// a click there reaches the button and shows its page. The rail scrolled away
// with the page; only the gear stayed in view.
TEST_F(MainWindowFrameTest, AtTheSmallerLaptopSizeTheRailStaysOnScreenWhileTheTradePageScrolls) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  window->setFixedSize(1024, 700);
  drainEvents();
  const QList<MainState::Page> others{MainState::kMarket, MainState::kOptional, MainState::kStock, MainState::kMine};
  for (const MainState::Page target : others) {
    SCOPED_TRACE(target);
    tradePageScrolledDown();
    ASSERT_FALSE(HasFatalFailure());
    QList<QWidget*> buttons{page->rail()->gear()};
    for (int i = 0; i <= MainState::kMine; ++i) buttons << page->rail()->item(i);
    for (QWidget* button : buttons) {
      const QPoint at = middleOf(button);
      EXPECT_TRUE(window->rect().contains(at)) << button->objectName().toStdString() << " at " << at.y();
      EXPECT_EQ(window->childAt(at), button) << button->objectName().toStdString() << " is covered or gone";
    }
    clickAt(middleOf(page->rail()->item(target)));
    EXPECT_TRUE(waitUntil([&] { return page->pages()->currentIndex() == target; }))
        << "shows " << page->pages()->currentIndex();
    EXPECT_EQ(st().selectedIndex, target);
  }
}

}  // namespace
