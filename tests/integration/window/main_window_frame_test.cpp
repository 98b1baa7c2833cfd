#include "integration/main_window_fixture.h"

#include "api_account/demo_users.h"
#include "api_trade/trade_book.h"
#include "pages/main/navigation_rail.h"
#include "pages/main/window_buttons.h"
#include "pages/market/market_columns.h"
#include "pages/market/market_header.h"
#include "pages/market/market_list_model.h"
#include "pages/market/market_list_view.h"
#include "pages/market/market_metrics.h"
#include "pages/market/market_page.h"
#include "pages/optional/optional_page.h"
#include "pages/optional/optional_table_model.h"
#include "pages/trade/pc/trade_page.h"
#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_page.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_page.h"
#include "pages/trade/pc/trade_stock/trade_stock_page.h"
#include "router/my_app.h"
#include "widgets/controls/qd_choose_market_btn.h"
#include "widgets/controls/qd_icon_button.h"
#include "widgets/controls/qd_tab_bar.h"
#include "widgets/controls/tab_strip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QList>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <utility>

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

  // `rect` of `widget` in the window.
  QRect inWindow(const QWidget* widget, const QRect& rect) const {
    return rect.translated(widget->mapTo(window.get(), QPoint(0, 0)));
  }
  // The part of the window the pages show in.
  QRect pageView() const { return inWindow(page->bodyScroll()->viewport(), page->bodyScroll()->viewport()->rect()); }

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

// Customer 47 (lending and algorithmic orders on: five list tabs) holding
// five positions, at 1024 x 700 through the real window: scrolled to its end,
// the trade page shows every list tab whole in view with no scroll bar across
// them, and the positions list at least three of its rows. The tabs carried a
// bar lying across their titles, each cut in half. Pictured into
// $QD_MAIN_WINDOW_PICTURES when set.
TEST_F(MainWindowFrameTest, AtTheSmallerLaptopSizeTheListTabsShowWholeTitlesOverThePositions) {
  TradeBook& books = TradeBook::of(broker());
  books.customer(DemoUsers::kTraderId).positions = books.customer(DemoAccount::kUserId).positions;
  const qsizetype held = books.customer(DemoUsers::kTraderId).positions.size();
  ASSERT_GE(held, 3);
  openSignedIn(QString::fromLatin1(DemoUsers::kTraderEmail));
  ASSERT_FALSE(HasFatalFailure());
  window->setFixedSize(1024, 700);
  drainEvents();
  tradePageScrolledDown();
  ASSERT_FALSE(HasFatalFailure());
  auto* trade = page->findChild<TradePage*>();
  ASSERT_NE(trade, nullptr);
  const auto positions = [&] {
    auto* list = trade->listPages() ? qobject_cast<TradePositionPage*>(trade->listPages()->currentWidget()) : nullptr;
    return list ? list->table() : nullptr;
  };
  ASSERT_TRUE(waitUntil([&] {
    return trade->listTabs()->options().titles.size() == 5 && positions() && positions()->model()->rowCount() == held;
  }));
  tradePageScrolledDown();
  ASSERT_FALSE(HasFatalFailure());

  const QRect shown = pageView();
  QDTabBar* tabs = trade->listTabs();
  EXPECT_FALSE(tabs->horizontalScrollBar()->isVisible()) << "a scroll bar across the tabs";
  EXPECT_GE(tabs->shownItemWidth(), static_cast<const TabStrip*>(tabs->strip())->leastSegmentWidth());
  const QRect tabView = inWindow(tabs->viewport(), tabs->viewport()->rect());
  for (const QRectF& segment : tabs->segmentRects()) {
    const QRect at = inWindow(tabs->strip(), segment.toAlignedRect());
    EXPECT_TRUE(tabView.contains(at) && shown.contains(at)) << "a tab cut at " << at.x() << "," << at.y();
  }
  ListTableView* table = positions();
  const QRect rowsView = inWindow(table->viewport(), table->viewport()->rect()) & shown;
  int whole = 0;
  for (int row = 0; row < held; ++row) {
    const QRect at = inWindow(table->viewport(), table->visualRect(table->model()->index(row, 0)));
    whole += at.top() >= rowsView.top() && at.bottom() <= rowsView.bottom() ? 1 : 0;
  }
  EXPECT_GE(whole, 3) << rowsView.height() << " px of rows in view";

  QTemporaryDir scratch;
  const QString folder = qEnvironmentVariableIsSet("QD_MAIN_WINDOW_PICTURES")
                             ? qEnvironmentVariable("QD_MAIN_WINDOW_PICTURES")
                             : scratch.path();
  ASSERT_TRUE(QDir().mkpath(folder));
  EXPECT_TRUE(window->grab().save(QDir(folder).filePath(QStringLiteral("main_window_trade_end_1024x700.png"))));
}

// The window shrunk on the trade page from 1024 x 700 to the smallest size
// the client allows (620 x 420): every page then opens at its start, its
// titles and first rows in view (the market list's tabs, column titles and
// first row; the watchlist's), whether the trade page was left as it opened
// (the focus in its order form) or scrolled to its end. The market list
// opened at its rows 4-12 and the watchlist scrolled sideways: hiding the
// trade page handed its focus on, and the body scrolled to wherever it
// landed; and the body kept the offset another page was left at. Pictured
// into $QD_MAIN_WINDOW_PICTURES when set.
TEST_F(MainWindowFrameTest, AfterTheWindowShrinksEveryPageOpensAtItsStart) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  clickAt(middleOf(page->rail()->item(MainState::kTrade)));
  ASSERT_TRUE(waitUntil([&] { return page->pages()->currentIndex() == MainState::kTrade; }));
  for (const QSize size : {QSize(1024, 700), MyApp::kStartSize}) {
    window->setFixedSize(size);
    drainEvents();
  }
  auto* market = page->findChild<MarketPage*>();
  auto* watchlist = page->findChild<OptionalPage*>();
  ASSERT_TRUE(market && watchlist);
  ASSERT_TRUE(waitUntil([&] { return market->model()->rowCount() > 0 && watchlist->model()->rowCount() > 0; }));
  QTemporaryDir scratch;
  const QString folder = qEnvironmentVariableIsSet("QD_MAIN_WINDOW_PICTURES")
                             ? qEnvironmentVariable("QD_MAIN_WINDOW_PICTURES")
                             : scratch.path();
  ASSERT_TRUE(QDir().mkpath(folder));

  // The tabs, the column titles and the first row of a list page, as far as
  // the number, code and name columns.
  const auto listStart = [](const QWidget* tab, const MarketHeader* header, const MarketListView* list) {
    int names = 0;
    for (const int column : {MarketColumns::kIndex, MarketColumns::kCode, MarketColumns::kName})
      names += MarketColumns::width(column);
    const int row = int(MarketMetrics::kRowPitch);
    return QList<std::pair<const QWidget*, QRect>>{{tab, tab->rect()},
                                                   {header, QRect(0, 0, names, header->height())},
                                                   {list->viewport(), QRect(0, int(list->rowTop(0)), names, row)}};
  };
  const QList<std::pair<const char*, QWidget*>> targets{{"market", page->rail()->item(MainState::kMarket)},
                                                        {"watchlist", page->rail()->item(MainState::kOptional)},
                                                        {"stock", page->rail()->item(MainState::kStock)},
                                                        {"mine", page->rail()->item(MainState::kMine)},
                                                        {"messages", page->titleBar()->messageButton()}};
  for (const bool scrolled : {false, true}) {
    for (const auto& [name, button] : targets) {
      SCOPED_TRACE(testing::Message() << name << (scrolled ? " after the trade page scrolled to its end" : ""));
      if (scrolled) {
        tradePageScrolledDown();
        ASSERT_FALSE(HasFatalFailure());
      } else {
        clickAt(middleOf(page->rail()->item(MainState::kTrade)));
        ASSERT_TRUE(waitUntil([&] { return page->pages()->currentIndex() == MainState::kTrade; }));
      }
      const int before = page->pages()->currentIndex();
      clickAt(middleOf(button));
      ASSERT_TRUE(waitUntil([&] { return page->pages()->currentIndex() != before; }));
      drainEvents();
      QWidget* shown = page->page(page->pages()->currentIndex());
      EXPECT_TRUE(inWindow(shown, shown->rect()).topLeft() == pageView().topLeft())
          << "scrolled by " << page->bodyScroll()->horizontalScrollBar()->value() << ","
          << page->bodyScroll()->verticalScrollBar()->value();
      QList<std::pair<const QWidget*, QRect>> titlesAndFirstRow;
      if (shown == market)
        titlesAndFirstRow = listStart(market->buttons().first(), market->header(), market->list());
      else if (shown == watchlist)
        titlesAndFirstRow = listStart(watchlist->tabs().first(), watchlist->header(), watchlist->list());
      for (const auto& [part, rect] : titlesAndFirstRow)
        EXPECT_TRUE(pageView().contains(inWindow(part, rect)))
            << part->objectName().toStdString() << " (" << part->metaObject()->className() << ") out of view";
      EXPECT_TRUE(window->grab().save(QDir(folder).filePath(
          QStringLiteral("main_window_%1_shrunk%2.png").arg(QLatin1String(name), scrolled ? "_after_scroll" : ""))));
    }
  }
}

// At the smallest size the client allows every page is larger than the
// window and its body scrolls. A page the customer scrolled (the trade page
// half-way down to its lists, the focus left in its order form at its top;
// the market list and the mine page part-way down and sideways), left for
// another page and shown again through the rail, shows where it was left.
// The one body of every page went back to its top left at each change of
// page. A place that no longer exists once the window has grown comes back as
// the nearest that does: the trade page left at its end shows its end.
// Pictured into $QD_MAIN_WINDOW_PICTURES when set.
TEST_F(MainWindowFrameTest, APageLeftAndShownAgainKeepsItsPlace) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  QTemporaryDir scratch;
  const QString folder = qEnvironmentVariableIsSet("QD_MAIN_WINDOW_PICTURES")
                             ? qEnvironmentVariable("QD_MAIN_WINDOW_PICTURES")
                             : scratch.path();
  ASSERT_TRUE(QDir().mkpath(folder));
  window->setFixedSize(MyApp::kStartSize);
  drainEvents();
  const auto show = [&](int index) {
    clickAt(middleOf(page->rail()->item(index)));
    ASSERT_TRUE(waitUntil([&] {
      return page->pages()->currentIndex() == index &&
             page->rail()->imageOf(index) == st().itemList[index].selectedImage;
    }));
    drainEvents();
  };
  const auto place = [&] {
    return QPoint(page->bodyScroll()->horizontalScrollBar()->value(), page->bodyScroll()->verticalScrollBar()->value());
  };
  const struct {
    const char* name;
    int index;
    int away;
  } visits[] = {{"trade", MainState::kTrade, MainState::kMarket},
                {"market", MainState::kMarket, MainState::kTrade},
                {"mine", MainState::kMine, MainState::kStock}};
  for (const auto& visit : visits) {
    SCOPED_TRACE(visit.name);
    show(visit.index);
    ASSERT_FALSE(HasFatalFailure());
    QScrollBar* down = page->bodyScroll()->verticalScrollBar();
    QScrollBar* sideways = page->bodyScroll()->horizontalScrollBar();
    // The page fills its parts a frame later, and reaches further.
    ASSERT_TRUE(waitUntil([&] { return down->maximum() > 100 && sideways->maximum() > 20; }))
        << down->maximum() << " " << sideways->maximum();
    if (visit.index == MainState::kTrade) {
      // The focus in the order form, at the page's top, as the customer
      // leaves it after typing a price.
      QWidget* form = page->findChild<TradePage*>()->stockPage()->buyPage();
      QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        inWindow(form, QRect(QPoint(0, 0), QSize(4, 4))).center());
      drainEvents();
      ASSERT_TRUE(QApplication::focusWidget() && page->page(visit.index)->isAncestorOf(QApplication::focusWidget()))
          << "the focus in the trade page";
    }
    down->setValue(down->maximum() / 2);
    sideways->setValue(sideways->maximum() / 2);
    drainEvents();
    const QPoint left = place();
    show(visit.away);
    ASSERT_FALSE(HasFatalFailure());
    show(visit.index);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(place(), left) << "shown at " << place().x() << "," << place().y() << ", left at " << left.x() << ","
                             << left.y();
    EXPECT_TRUE(window->grab().save(
        QDir(folder).filePath(QStringLiteral("main_window_%1_shown_again.png").arg(QLatin1String(visit.name)))));
  }

  show(MainState::kTrade);
  ASSERT_FALSE(HasFatalFailure());
  QScrollBar* down = page->bodyScroll()->verticalScrollBar();
  down->setValue(down->maximum());
  drainEvents();
  show(MainState::kMarket);
  ASSERT_FALSE(HasFatalFailure());
  window->setFixedSize(1024, 700);
  drainEvents();
  show(MainState::kTrade);
  ASSERT_FALSE(HasFatalFailure());
  down = page->bodyScroll()->verticalScrollBar();
  EXPECT_GT(down->maximum(), 0) << "the trade page is taller than the window";
  EXPECT_EQ(down->value(), down->maximum()) << "at its end";
  QWidget* trade = page->page(MainState::kTrade);
  EXPECT_EQ(inWindow(trade, trade->rect()).bottom(), pageView().bottom()) << "its end at the view's end";
}

}  // namespace
