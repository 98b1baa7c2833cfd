/*
 * Drives the market-list controller without its widgets and checks what it asks, subscribes, marks
 * and announces. A typical test calls start(), acts through the controller's input methods, and
 * compares the shared state, `ticks` and `sockets`. Rows changed by data are read through
 * takeDirtyRows(), which is called once beforehand so that leftovers from the start do not count.
 * Time moves only when the fake clock is advanced, and navigation events are read after the event
 * loop has been drained.
 */
#include "pages/market/market_fixture.h"
#include "pages/market/market_metrics.h"
#include "services/bean/socket/ys_hq_info.h"
#include "support/main_navigation_steps.h"
#include "support/socket_push.h"
#include "utils/eventbus/display_changes.h"
#include "utils/seams/clock.h"

#include <QKeyEvent>

namespace {

// Adds recorders for navigation events and helpers that work the market buttons as a user would.
class MarketLogicTest : public MarketFixture {
 protected:
  // Every EventChooseStock fired while the test runs, by inner code.
  void recordChoices() {
    choices =
        MainNavigation::onChooseStock(&listener, [this](const std::shared_ptr<const StockInfo>& stock, StockChoice) {
          // A null stock is recorded as an empty string, so an unexpected event still changes the
          // list's size.
          chosen << (stock ? stock->innerCode : QString());
        });
    jumps = MainNavigation::onJumpToPage(&listener, [this](int page) { pages << page; });
  }

  // Gives -1 when no button carries the title. Choosing an entry renames its button, so tests look
  // the index up before they choose: once 上海主板 is chosen, 沪深 is no longer found.
  int buttonIndexOf(const char16_t* title) const {
    for (int i = 0; i < state->marketBtn.size(); ++i)
      if (state->marketBtn[i].title == QString::fromUtf16(title)) return i;
    return -1;
  }

  // Chooses drop-down entry `entry` of button `index` as a user would.
  void choose(int index, int entry) {
    // The drop-down has to be opened before an entry is chosen from it, the same order as real
    // taps.
    logic->onChooseMarketDroDown(index);
    logic->onDropDownChosen(index, entry);
  }

  QObject listener;
  EventSubscription choices, jumps;
  QStringList chosen;
  QList<int> pages;
};

struct WindowCase {
  int count, first, from, to;
};

TEST_F(MarketLogicTest, WindowSpansTwentyRowsBeforeAndFortyFromTheRow) {
  // The window is half open and clipped to the list. Row 100 of 500 gives 100 - 20 = 80 to 100 +
  // 40 = 140; with 130 rows the end is cut to 130, and at row 0 the start stays at 0.
  const WindowCase cases[] = {{30, 0, 0, 30}, {500, 0, 0, 40}, {500, 100, 80, 140}, {130, 100, 80, 130}, {0, 0, 0, 0}};
  for (const WindowCase& c : cases) {
    const auto [from, to] = MarketLogic::windowOf(c.first, c.count);
    EXPECT_EQ(from, c.from) << c.count << " rows, row " << c.first;
    EXPECT_EQ(to, c.to) << c.count << " rows, row " << c.first;
  }
}

TEST_F(MarketLogicTest, CodeTextEndsEveryCodeWithAComma) {
  start();
  InsertionOrderedMap<StockRef> two;
  two.putIfAbsent("600000_XSHG", security("600000", "_XSHG", "101", 3));
  two.putIfAbsent("000001_XSHE", security("000001", "_XSHE", "102", 3));
  state->rows.fill(&two);
  EXPECT_EQ(logic->windowCodes(0), QStringLiteral("600000_XSHG,000001_XSHE,"));
}

TEST_F(MarketLogicTest, StartAsksTheFirstWindowAndSubscribesIt) {
  start();
  ASSERT_EQ(ticks.size(), 1);
  EXPECT_EQ(ticks[0].codes, codesOf(0, 40));
  EXPECT_EQ(ticks[0].businType, 2);
  // The comparison is ordered: the old subscription must be dropped before the new window is
  // added.
  EXPECT_EQ(sockets, QStringList({QStringLiteral("watchlist:delete"),
                                  QStringLiteral("option:add:") + codesOf(0, 40).chopped(1)}));
  EXPECT_EQ(state->rowCount(), kShanghai + kShenzhen);
}

TEST_F(MarketLogicTest, SnapshotFillsListedRowsAndMarksOnlyThem) {
  start();
  logic->takeDirtyRows();
  // A snapshot without bid levels must store a single zero in each bid list. A live quote behaves
  // differently and leaves them empty, as LiveQuoteKeepsEmptyLevelsAndChangesOnlyItsRow checks.
  TickInfo emptyLevels = tick(state->rows.at(3)->innerCode, 9.5, -0.2);
  emptyLevels.QBidPrice.clear();
  emptyLevels.QBidQty.clear();
  state->rows.at(3)->selected = true;
  // The middle entry is not in the list, whose Shanghai codes end at 600479. It must neither add a
  // row nor mark one, so rows 1 and 3 alone come back dirty.
  ticks[0].success(
      reply({tick(state->rows.at(1)->innerCode, 10.5, 0.5), tick(QStringLiteral("999999_XSHG"), 1, 1), emptyLevels}));
  const StockInfo& one = *state->rows.at(1);
  EXPECT_DOUBLE_EQ(one.lastPrice, 10.5);
  EXPECT_DOUBLE_EQ(one.riseNum, 0.5);
  EXPECT_EQ(one.quoteTime, QStringLiteral("2026-12-15 10:00:00.000"));
  const StockInfo& three = *state->rows.at(3);
  EXPECT_EQ(three.bidPrices, QList<double>{0});
  EXPECT_EQ(three.bidQtys, QList<qint64>{0});
  EXPECT_TRUE(three.selected) << "only a market change clears the highlight";
  EXPECT_EQ(logic->takeDirtyRows(), (std::vector<int>{1, 3}));
}

TEST_F(MarketLogicTest, FailedSnapshotToastsOnceAndKeepsTheRows) {
  start();
  // A price set by hand shows that the failure leaves old values standing instead of resetting
  // them.
  state->rows.at(0)->lastPrice = 12.34;
  logic->takeDirtyRows();
  ticks[0].error(BaseResponse(QStringLiteral("999999"), QStringLiteral("未知错误")));
  EXPECT_EQ(toasts.texts, QStringList{QStringLiteral("未知错误")});
  EXPECT_DOUBLE_EQ(state->rows.at(0)->lastPrice, 12.34);
  EXPECT_TRUE(logic->takeDirtyRows().empty());
}

TEST_F(MarketLogicTest, RepliesAfterTheCloseChangeNothing) {
  start();
  // The copied record stands for a request still on its way when the page closes; both of its
  // callbacks must do nothing from then on. The row is held separately so that it can be inspected
  // after the close.
  TickCall pending = ticks[0];
  const StockRef first = state->rows.at(0);
  logic->onClose();
  pending.success(reply({tick(first->innerCode, 50, 1)}));
  pending.error(BaseResponse(QStringLiteral("999999"), QStringLiteral("未知错误")));
  EXPECT_DOUBLE_EQ(first->lastPrice, 0);
  EXPECT_TRUE(toasts.texts.isEmpty());
}

TEST_F(MarketLogicTest, PagingWaitsForTheListToRestAndMovesMoreThanTwentyRows) {
  start();
  ticks.clear();
  sockets.clear();
  // 736 / 36.8 is exactly 20, and the list must have moved by more than 20 rows, so even a full
  // rest asks nothing.
  scrollTo(736);  // row 20: not far enough
  EXPECT_TRUE(ticks.isEmpty());
  EXPECT_TRUE(sockets.isEmpty());

  // 780 / 36.8 is about 21.2, so the first row is 21, and 790 is still in that row. By the second
  // check 1800 ms have passed since the first scroll but only 900 since the last; the final 100
  // complete the 1000 ms rest.
  logic->onListScrolled(780);  // row 21
  clock.advance(900);
  logic->onListScrolled(790);  // still moving: the rest starts again
  clock.advance(900);
  EXPECT_TRUE(ticks.isEmpty());
  clock.advance(100);
  ASSERT_EQ(ticks.size(), 1);
  // Row 21 gives the window 21 - 20 = 1 to 21 + 40 = 61.
  EXPECT_EQ(ticks[0].codes, codesOf(1, 61));
  EXPECT_EQ(ticks[0].businType, 2);
  EXPECT_EQ(sockets, QStringList({QStringLiteral("watchlist:delete"),
                                  QStringLiteral("option:add:") + codesOf(1, 61).chopped(1)}));
  EXPECT_EQ(state->firstRow, 21);
}

TEST_F(MarketLogicTest, MarketsChooseTheirMapAndBusinessType) {
  start();
  const int hk = buttonIndexOf(u"港股");
  logic->onChooseMarket(hk);
  ASSERT_EQ(ticks.last().businType, 5);
  EXPECT_EQ(state->rowCount(), kHongKong);

  const int hs = buttonIndexOf(u"沪深");
  // Choosing an entry also gives the button that entry's title and market id, which is why the
  // index was looked up under the old title.
  choose(hs, 1);  // 上海主板
  EXPECT_EQ(ticks.last().businType, 2);
  EXPECT_EQ(state->rowCount(), kShanghai);
  EXPECT_EQ(state->marketBtn[hs].title, QStringLiteral("上海主板"));
  EXPECT_EQ(state->marketBtn[hs].id, QStringLiteral("101"));

  const int us = buttonIndexOf(u"美股");
  choose(us, 2);  // 纽交所
  EXPECT_EQ(ticks.last().businType, 6);
  EXPECT_EQ(state->rowCount(), kNyse);
  // The 40-row window is cut to the six rows of this market.
  EXPECT_EQ(ticks.last().codes, codesOf(0, kNyse));

  logic->changeMarket(QStringLiteral("999"));
  EXPECT_EQ(state->rowCount(), 0);
  EXPECT_EQ(state->tickBusinType, 6) << "an unknown market keeps the business type";
}

TEST_F(MarketLogicTest, MarketChangeClearsTheHighlightOfTheFirstReplyAndJumpsToTheTop) {
  start();
  QSignalSpy scrolls(logic, &MarketLogic::scrollRequested);
  logic->onListScrolled(3000);
  // Set by hand because the paging rest never elapses here; it shows that the market change itself
  // resets the first row.
  state->firstRow = 80;
  logic->onChooseMarket(buttonIndexOf(u"港股"));
  ASSERT_EQ(scrolls.size(), 1);
  EXPECT_EQ(scrolls[0][0].toDouble(), 0.0);
  // The second argument is false for this jump, while scrolling after a cursor key passes true.
  EXPECT_FALSE(scrolls[0][1].toBool());
  EXPECT_EQ(state->firstRow, 0);
  // The highlight is set between the market change and its first reply, and that reply must clear
  // it. In SnapshotFillsListedRowsAndMarksOnlyThem no market change came before, so the highlight
  // stays.
  state->rows.at(2)->selected = true;
  ticks.last().success(reply({tick(state->rows.at(2)->innerCode, 320.2, 1)}));
  EXPECT_FALSE(state->rows.at(2)->selected);
}

TEST_F(MarketLogicTest, ColumnSetFollowsTheChosenMarket) {
  start();
  EXPECT_TRUE(state->showLimits);
  logic->onChooseMarket(buttonIndexOf(u"港股"));
  EXPECT_FALSE(state->showLimits);
  // The limit columns depend on the market alone, so redrawing for a theme must not bring them
  // back for 港股.
  DisplayChanges::announceTheme();
  drainEvents();
  EXPECT_FALSE(state->showLimits) << "a theme change keeps the set";
  choose(buttonIndexOf(u"沪深"), 2);  // 深证主板
  EXPECT_TRUE(state->showLimits);
  choose(buttonIndexOf(u"美股"), 0);
  EXPECT_FALSE(state->showLimits);
}

TEST_F(MarketLogicTest, RetappingTheChosenMarketOrEntryOnlyClosesTheDropDown) {
  start();
  const int us = buttonIndexOf(u"美股");
  // The entry 美股 is selected from the start, but its button is not chosen yet.
  choose(us, 0);
  EXPECT_EQ(state->rowCount(), kAmex + kNyse + kNasdaq);
  EXPECT_TRUE(state->marketBtn[us].isSelected);

  const int hk = buttonIndexOf(u"港股");
  logic->onChooseMarket(hk);
  const qsizetype asked = ticks.size();
  // With 港股 already chosen, this tap must not send a second snapshot request.
  logic->onChooseMarketDroDown(hk);
  EXPECT_EQ(ticks.size(), asked) << "the chosen market tapped again";

  choose(us, 3);  // 纳斯达克
  const qsizetype afterNasdaq = ticks.size();
  QSignalSpy dropDowns(logic, &MarketLogic::dropDownRequested);
  logic->onChooseMarketDroDown(us);
  EXPECT_EQ(dropDowns.size(), 1);
  EXPECT_TRUE(state->marketBtn[us].isDropDownOpen);
  // Choosing the current entry again closes the drop-down but keeps title, rows and request count.
  logic->onDropDownChosen(us, 3);
  EXPECT_FALSE(state->marketBtn[us].isDropDownOpen);
  EXPECT_EQ(ticks.size(), afterNasdaq);
  EXPECT_EQ(state->marketBtn[us].title, QStringLiteral("纳斯达克"));
  EXPECT_EQ(state->rowCount(), kNasdaq);
}

TEST_F(MarketLogicTest, TapBesideTheDropDownClosesItWithoutChoosing) {
  start();
  const int us = buttonIndexOf(u"美股");
  logic->onChooseMarketDroDown(us);
  const qsizetype asked = ticks.size();
  // The button was never chosen, so dismissing must leave it unselected as well as closed.
  logic->onDropDownDismissed(us);
  EXPECT_FALSE(state->marketBtn[us].isDropDownOpen);
  EXPECT_FALSE(state->marketBtn[us].isSelected);
  EXPECT_EQ(ticks.size(), asked);
}

TEST_F(MarketLogicTest, DropDownOpensUnderItsButtonByLocale) {
  // The height is 30 per entry: 3 give 90 and 4 give 120. For index 2 the last argument shifts the
  // left edge by 15, from 353 to 368.
  EXPECT_EQ(MarketMetrics::dropDownRect(0, 3, true), QRect(51, 72, 150, 90));
  EXPECT_EQ(MarketMetrics::dropDownRect(2, 4, true), QRect(353, 72, 150, 120));
  EXPECT_EQ(MarketMetrics::dropDownRect(2, 4, false), QRect(368, 72, 150, 120));
}

TEST_F(MarketLogicTest, ReleasesOnDifferentRowsAreSingleClicksOnTheSameRowADoubleClick) {
  start();
  recordChoices();
  // Two releases 100 ms apart are close enough for a double click, but on rows 4 and 5 they count
  // as two single ones, and the highlight moves on to row 5.
  logic->onPointerDown({100, 200});
  logic->onPointerUp(4);
  clock.advance(100);
  logic->onPointerDown({100, 237});
  logic->onPointerUp(5);
  drainEvents();
  EXPECT_TRUE(chosen.isEmpty());
  EXPECT_FALSE(state->rows.at(4)->selected);
  EXPECT_TRUE(state->rows.at(5)->selected);
  EXPECT_EQ(state->cursorRow, 5);

  // 499 ms after the last release is still a double click, which announces the stock and jumps to
  // page 2. The next pair is 500 ms apart, so the limit itself is excluded.
  clock.advance(499);
  logic->onPointerDown({100, 237});
  logic->onPointerUp(5);
  drainEvents();
  EXPECT_EQ(chosen, QStringList{state->rows.at(5)->innerCode});
  EXPECT_EQ(pages, QList<int>{2});

  clock.advance(500);
  logic->onPointerDown({100, 237});
  logic->onPointerUp(5);
  drainEvents();
  EXPECT_EQ(chosen.size(), 1) << "500 ms apart: a single click";
}

TEST_F(MarketLogicTest, AGestureThatMovedAwayFromTheOriginIsNoClick) {
  start();
  recordChoices();
  state->cursorRow = 2;
  logic->onPointerDown({300, 400});      // 500 from the origin
  // What counts is the change in distance from the origin, not the path. (300, 400) is 500 away
  // and (303.6, 404.8) is 506, and that difference of 6 is enough to cancel the click.
  logic->onPointerMove({303.6, 404.8});  // 506
  logic->onPointerUp(7);
  EXPECT_EQ(state->cursorRow, 2);
  EXPECT_FALSE(state->rows.at(7)->selected);

  // Along a circle round the origin the distance stays: still a click.
  logic->onPointerDown({300, 400});
  // The pointer travels about 141 pixels, but both points lie 500 from the origin.
  logic->onPointerMove({400, 300});
  logic->onPointerUp(7);
  EXPECT_EQ(state->cursorRow, 7);
  EXPECT_TRUE(state->rows.at(7)->selected);
}

TEST_F(MarketLogicTest, ArrowsMoveTheCursorOneRowWithinTheList) {
  start();
  // The result tells whether the key did something: false at the ends of the list and for
  // auto-repeat, true when the cursor moved.
  EXPECT_FALSE(logic->handleKeyDown(Qt::Key_Up, false));
  EXPECT_EQ(state->cursorRow, 0);
  EXPECT_TRUE(logic->handleKeyDown(Qt::Key_Down, false));
  EXPECT_FALSE(logic->handleKeyDown(Qt::Key_Down, true)) << "a held key acts once";
  EXPECT_EQ(state->cursorRow, 1);
  EXPECT_TRUE(state->rows.at(1)->selected);

  state->cursorRow = state->rowCount() - 1;
  EXPECT_FALSE(logic->handleKeyDown(Qt::Key_Down, false));
  EXPECT_EQ(state->cursorRow, state->rowCount() - 1);
}

TEST_F(MarketLogicTest, CursorBelowTheViewScrollsItsLowerEdgeIntoView) {
  start();
  QSignalSpy scrolls(logic, &MarketLogic::scrollRequested);
  logic->setListHeight(500);
  state->listOffset = 0;
  state->cursorRow = 20;
  logic->handleKeyDown(Qt::Key_Down, false);
  EXPECT_EQ(state->cursorRow, 21);
  ASSERT_EQ(scrolls.size(), 1);
  // Row 21 ends at 22 * 36.8 = 809.6, and with a view 500 high its lower edge fits at 809.6 - 500
  // = 309.6.
  EXPECT_NEAR(scrolls[0][0].toDouble(), 309.6, 1e-9);
  EXPECT_TRUE(scrolls[0][1].toBool());

  // The offset is set by hand, as there is no view to follow the scroll requests. The cursor goes
  // up to row 20, whose top, 736, becomes the target.
  state->listOffset = 1000;  // the cursor lies above the view
  logic->handleKeyDown(Qt::Key_Up, false);
  ASSERT_EQ(scrolls.size(), 2);
  EXPECT_NEAR(scrolls[1][0].toDouble(), 20 * 36.8, 1e-9);
  state->listOffset = 736;
  logic->handleKeyDown(Qt::Key_Down, false);  // row 21 at 772.8 lies inside [736, 1236]
  EXPECT_EQ(scrolls.size(), 2);
}

TEST_F(MarketLogicTest, EnterAndF5OpenTheCursorRowTheKeypadEnterDoesNot) {
  start();
  recordChoices();
  state->cursorRow = 3;
  // Qt reports the main key as Key_Return and the keypad's as Key_Enter, so the two opens recorded
  // below come from Return and F5.
  EXPECT_FALSE(logic->handleKeyDown(Qt::Key_Enter, false));
  EXPECT_TRUE(logic->handleKeyDown(Qt::Key_Return, false));
  EXPECT_TRUE(logic->handleKeyDown(Qt::Key_F5, false));
  drainEvents();
  EXPECT_EQ(chosen, QStringList({state->rows.at(3)->innerCode, state->rows.at(3)->innerCode}));
}

TEST_F(MarketLogicTest, MarketChangeBringsTheCursorBackIntoAShorterList) {
  start();
  recordChoices();
  // Valid among the 510 mainland rows but past the end of the 30 that follow, so the cursor must
  // be pulled back to row 29.
  state->cursorRow = 500;
  choose(buttonIndexOf(u"沪深"), 2);  // 深证主板, 30 rows
  EXPECT_EQ(state->cursorRow, kShenzhen - 1);
  logic->handleKeyDown(Qt::Key_Return, false);
  drainEvents();
  EXPECT_EQ(chosen, QStringList{state->rows.at(kShenzhen - 1)->innerCode});

  logic->changeMarket(QStringLiteral("999"));
  // In an empty list the cursor rests at 0, where no row exists; the keys must notice this and
  // report false instead of reading it.
  EXPECT_EQ(state->cursorRow, 0);
  EXPECT_FALSE(logic->handleKeyDown(Qt::Key_Return, false));
  EXPECT_FALSE(logic->handleKeyDown(Qt::Key_F5, false));
  EXPECT_FALSE(logic->handleKeyDown(Qt::Key_Up, false));
}

TEST_F(MarketLogicTest, QuotesApplyOnlyWhileThePageIsShown) {
  start();
  logic->takeDirtyRows();
  auto quote = std::make_shared<YsHqInfo>();
  quote->contractNo1 = state->rows.at(2)->innerCode;
  quote->qLastPrice = 11.11;
  servePageChange(1);
  // Another page is shown, so this quote is dropped: the price stays 0 and nothing is marked
  // dirty.
  pushQuote(quote);
  EXPECT_DOUBLE_EQ(state->rows.at(2)->lastPrice, 0);
  EXPECT_TRUE(logic->takeDirtyRows().empty());

  ticks.clear();
  sockets.clear();
  // Coming back asks for the window round the current first row, 100 - 20 = 80 to 100 + 40 = 140,
  // and renews the subscription with one delete and one add.
  state->firstRow = 100;
  servePageChange(0);
  ASSERT_EQ(ticks.size(), 1);
  EXPECT_EQ(ticks[0].codes, codesOf(80, 140));
  EXPECT_EQ(sockets.size(), 2);
  servePageChange(0, true);
  EXPECT_EQ(ticks.size(), 1) << "already shown: no new snapshot";

  pushQuote(quote);
  EXPECT_DOUBLE_EQ(state->rows.at(2)->lastPrice, 11.11);
  EXPECT_EQ(logic->takeDirtyRows(), std::vector<int>{2});
}

TEST_F(MarketLogicTest, LiveQuoteKeepsEmptyLevelsAndChangesOnlyItsRow) {
  start();
  logic->takeDirtyRows();
  // Average price and last quantity are filled in although the list must not take them over, and
  // the bid levels are left out to show that they stay empty.
  YsHqInfo quote;
  quote.contractNo1 = state->rows.at(9)->innerCode;
  quote.qLastPrice = 8.8;
  quote.qTotalQty = 123456;
  quote.qAskPrice = {8.81};
  quote.qAskQty = {300};
  quote.qAveragePrice = 7;
  quote.qLastQty = 5;
  logic->handleMarket(quote);
  const StockInfo& row = *state->rows.at(9);
  EXPECT_TRUE(row.bidPrices.isEmpty());
  EXPECT_TRUE(row.bidQtys.isEmpty());
  EXPECT_EQ(row.askQtys, QList<qint64>{300});
  EXPECT_EQ(row.totalQty, 123456);
  EXPECT_DOUBLE_EQ(row.averagePrice, 0) << "the list copies fifteen fields only";
  EXPECT_FALSE(row.lastQty.has_value());
  // A code that is not listed must leave no mark, so row 9 remains the only dirty one.
  quote.contractNo1 = QStringLiteral("nowhere");
  logic->handleMarket(quote);
  EXPECT_EQ(logic->takeDirtyRows(), std::vector<int>{9});
}

TEST_F(MarketLogicTest, ClosingCancelsItsOwnPagingStepOnly) {
  start();
  QObject other;
  bool otherFired = false;
  // A timer of another owner on the same clock, due at the same moment as the paging step. Closing
  // may cancel the controller's own timer only.
  Seams::clock().singleShot(&other, 1000, [&otherFired] { otherFired = true; });
  logic->onListScrolled(5000);
  ASSERT_TRUE(logic->pagingPending());
  ticks.clear();
  logic->onClose();
  clock.advance(1000);
  EXPECT_TRUE(ticks.isEmpty());
  EXPECT_TRUE(otherFired);
}

TEST_F(MarketLogicTest, TitleBarSearchOpensTheStockOnTheDetailPage) {
  start();
  recordChoices();
  // Uses the double-click path directly, without pointer events, and must end in the same two
  // announcements: the stock, then page 2.
  logic->onStockDoubleClick(state->rows.at(0));
  drainEvents();
  EXPECT_EQ(chosen, QStringList{state->rows.at(0)->innerCode});
  EXPECT_EQ(pages, QList<int>{2});
}

}  // namespace
