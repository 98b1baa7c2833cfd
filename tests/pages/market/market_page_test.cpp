/*
 * Runs the real market page in a 1200 by 700 window on top of the shared fixture. Input goes in as
 * Qt mouse, key and help events or as pushed quotes; results are read from widget geometry, model
 * signals, paint counts and single pixels of the grabbed list. The page is given its own
 * controller, so start() is not used and `logic` and `state` are taken from the page. Quotes reach
 * the screen only with a frame tick, so tests call frame() between pushing a quote and looking at
 * it.
 */
#include "pages/market/market_page.h"
#include "common/theme_colors.h"
#include "common/theme_utils.h"
#include "pages/main/frame_coalescer.h"
#include "pages/market/market_fixture.h"
#include "pages/market/market_header.h"
#include "pages/market/market_list_model.h"
#include "pages/market/market_list_view.h"
#include "services/bean/socket/ys_hq_info.h"
#include "support/socket_push.h"
#include "utils/eventbus/display_changes.h"
#include "utils/eventbus/main_navigation.h"
#include "utils/sharedprefs/pref_keys.h"
#include "widgets/controls/qd_choose_market_btn.h"
#include "widgets/market/qd_market_drop_down.h"
#include "widgets/market/text_change_animation.h"
#include "widgets/overlay/pop_toast_manager.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QToolTip>

#include <cmath>

namespace {

namespace MarketC = MarketColumns;

class MarketPageTest : public MarketFixture {
 protected:
  void SetUp() override {
    // The base comes first because the controller built below needs the filled universe, the
    // preferences and the locale.
    MarketFixture::SetUp();
    window = std::make_unique<QWidget>();
    window->resize(1200, 700);
    // The window is the page's parent and deletes it, so `page` must not be used after
    // window.reset().
    page = new MarketPage(window.get(), new MarketLogic(new MarketState(), &splash, recordingServices()));
    page->setGeometry(window->rect());
    logic = page->logic();
    state = logic->state();
    window->show();
    drainEvents();
  }

  void TearDown() override {
    // An open drop-down is dismissed while its window still exists. The window then goes before
    // the base tears down the registry and the locale that the page relies on.
    PopToastManager::instance().dismiss();
    window.reset();
    MarketFixture::TearDown();
  }

  // Serves the frame tick and the repaint it asks for.
  void frame() {
    clock.advance(FrameCoalescer::kFrameMs);
    drainEvents();
  }

  // Grabbing paints the viewport at once, so besides giving pixels it makes the current texts
  // count as shown, which the flash tests depend on.
  QImage listImage() { return page->list()->viewport()->grab().toImage(); }

  // Stores theme `topicColor` (1 light, 2 dark) and lets EventNight arrive.
  void switchTheme(int topicColor) {
    // The choice is stored before the change is triggered, and the event comes only after the
    // update delay, so the clock has to pass it.
    SharedPrefs::setInt(PrefKeys::kTopicColor, topicColor);
    ThemeUtils::changeTheme();
    clock.advance(ThemeUtils::kUpdateDelayMs);
    drainEvents();
  }

  // Centre of `row` in the list's viewport.
  QPoint rowPoint(int row, int x = 300) const {
    // rowTop() is relative to the viewport and moves with the scroll position, so the point is
    // good only until the list scrolls.
    return QPoint(x, int(page->list()->rowTop(row) + MarketState::kRowPitch / 2));
  }

  void tapRow(int row) { QTest::mouseClick(page->list()->viewport(), Qt::LeftButton, {}, rowPoint(row)); }

  // The left edge of column `column` in the list (limits shown).
  static int columnLeft(int column) {
    // Measured from the start of the table, without the horizontal scroll; callers subtract that
    // themselves.
    int x = 0;
    for (int c = 0; c < column; ++c) x += MarketC::width(c);
    return x;
  }

  std::shared_ptr<YsHqInfo> quote(int row, double last, double change) {
    auto q = std::make_shared<YsHqInfo>();
    q->contractNo1 = state->rows.at(row)->innerCode;
    q->qLastPrice = last;
    q->qChangeValue = change;
    q->qPreClosingPrice = last - change;
    q->qBidPrice = {last};
    q->qBidQty = {100};
    q->qAskPrice = {last};
    q->qAskQty = {100};
    return q;
  }

  std::unique_ptr<QWidget> window;
  MarketPage* page = nullptr;
};

TEST_F(MarketPageTest, BandsStackFromButtonsToStrip) {
  ASSERT_EQ(page->buttons().size(), 3);
  for (int i = 0; i < 3; ++i) {
    // The bands follow from the numbers: buttons from 0 to 32, header from 34 to 70, list from 71
    // to 687, which leaves 13 at the bottom for the scroll bar of 12.
    EXPECT_EQ(page->buttons()[i]->geometry(), QRect(150 * i, 0, 150, 32));
    EXPECT_EQ(page->buttons()[i]->options().imageWidth, 15);
  }
  EXPECT_EQ(page->header()->geometry(), QRect(0, 34, 1200, 36));
  EXPECT_EQ(page->list()->geometry().top(), 71);
  EXPECT_EQ(page->list()->geometry().bottom() + 1, 700 - 13);
  EXPECT_TRUE(page->horizontalBar()->isVisible());
  EXPECT_EQ(page->horizontalBar()->height(), 12);
}

TEST_F(MarketPageTest, HeaderShowsNineteenColumnsForASharesAndSeventeenForHongKong) {
  EXPECT_EQ(page->header()->titles().size(), 19);
  EXPECT_EQ(page->header()->titles()[15], QStringLiteral("涨停"));
  // The middle of the 150 by 32 button for 港股, whose list has no limit columns, so 19 titles
  // become 17.
  QTest::mouseClick(page->buttons()[1], Qt::LeftButton, {}, QPoint(75, 16));
  drainEvents();
  EXPECT_EQ(state->rowCount(), kHongKong);
  EXPECT_EQ(page->header()->titles().size(), 17);
  EXPECT_FALSE(page->header()->titles().contains(QStringLiteral("涨停")));
  // The range must be worked out again for the narrower table, and is 0 when the whole table fits.
  EXPECT_EQ(page->horizontalBar()->maximum(), qMax(0, MarketC::totalWidth(false) - page->list()->viewport()->width()));
}

TEST_F(MarketPageTest, RowsStandAtTheirRealPitchAtAnyDepth) {
  QScrollBar* bar = page->list()->verticalScrollBar();
  // 510 rows of 36.8 make 18768 pixels, so the range goes well past 15000 and the deep offsets
  // below are real positions, not clamped ones.
  ASSERT_GT(bar->maximum(), 15000);
  // 37 lies just past the first row, while 736 and 6808 are exactly 20 and 185 pitches, where a
  // rounded row height or a drifting sum would show the wrong first row.
  for (int offset : {0, 37, 736, 780, 6808, 15000, bar->maximum()}) {
    bar->setValue(offset);
    const int f = int(std::trunc(offset / MarketState::kRowPitch));
    EXPECT_EQ(page->list()->visibleRows().first, f) << offset;
    EXPECT_EQ(page->list()->rowAt(0), f) << offset;
    EXPECT_DOUBLE_EQ(page->list()->rowTop(f + 3), (f + 3) * MarketState::kRowPitch - offset);
    EXPECT_DOUBLE_EQ(state->listOffset, offset);
  }
  // The last row ends at the view's lower edge.
  EXPECT_LE(std::abs(page->list()->rowTop(state->rowCount() - 1) + MarketState::kRowPitch -
                     page->list()->viewport()->height()),
            1.0);
}

TEST_F(MarketPageTest, ABurstOfQuotesRepaintsTheListOnceAndSignalsOnlyTouchedRows) {
  // Serves what the setup left pending, so the counters read next start from a quiet page.
  frame();
  QSignalSpy changed(page->model(), &QAbstractItemModel::dataChanged);
  const int flushes = page->model()->flushCount();
  const int paints = page->list()->paintCount();
  const QSet<int> touched{0, 3, 7, 15, 39};
  // The quotes go round the five rows, 200 for each. No flush may happen until the frame tick, and
  // then one flush and one paint must cover them all.
  for (int i = 0; i < 1000; ++i) {
    const int row = *std::next(touched.begin(), i % touched.size());
    pushQuote(quote(row, 10 + i * 0.01, 0.1));
  }
  EXPECT_EQ(page->model()->flushCount(), flushes);
  frame();
  EXPECT_EQ(page->model()->flushCount(), flushes + 1);
  QSet<int> signalled;
  for (const QList<QVariant>& args : changed) {
    const QModelIndex from = args[0].value<QModelIndex>(), to = args[1].value<QModelIndex>();
    // Each signal must name a single row; one range from 0 to 39 would repaint the untouched rows
    // in between.
    EXPECT_EQ(from.row(), to.row());
    signalled.insert(from.row());
  }
  EXPECT_EQ(signalled, touched);
  EXPECT_EQ(page->list()->paintCount(), paints + 1);
}

TEST_F(MarketPageTest, TapSelectsTheRowAndPaintsItsColours) {
  tapRow(2);
  frame();
  EXPECT_EQ(state->cursorRow, 2);
  EXPECT_TRUE(state->rows.at(2)->selected);
  const QImage image = listImage();
  const ThemeColors& colors = ThemeColors::current();
  // At x 5 the row's ground shows, so the pixel tells the selected row from its neighbour.
  EXPECT_EQ(image.pixelColor(rowPoint(2, 5)), colors.quoteRowSelected);
  EXPECT_EQ(image.pixelColor(rowPoint(1, 5)), colors.background);

  // No double click comes of this in spite of the short time, because the rows differ; the old
  // highlight must go.
  tapRow(4);
  frame();
  EXPECT_FALSE(state->rows.at(2)->selected);
  EXPECT_EQ(listImage().pixelColor(rowPoint(2, 5)), colors.background);
}

// A cell its column cuts (a long name, a quote time with its milliseconds)
// shows whole on hover, and only there.
TEST_F(MarketPageTest, OnlyATextCutToItsColumnShowsWholeOnHover) {
  const QString longName = QStringLiteral("宁德时代新能源科技股份有限公司");
  const QString longTime = QStringLiteral("2026-12-15 10:31:00.250");
  state->rows.at(0)->name = longName;
  state->rows.at(0)->quoteTime = longTime;
  state->rows.at(1)->quoteTime = QStringLiteral("10:31:00");
  // The names and times were written straight into the rows, past the model, so it has to drop the
  // texts it already holds.
  page->model()->forgetTexts();
  drainEvents();
  const int nameX = columnLeft(MarketC::kName) + 20;
  // The quote time is the last column: seen with the list scrolled to its end.
  const int scrolled = MarketC::totalWidth(true) - page->list()->viewport()->width();
  // The column's place in the viewport once the list is scrolled fully right, 20 pixels inside the
  // cell.
  const int timeX = columnLeft(MarketC::kQuoteTime) + 20 - scrolled;
  struct Case {
    int row;
    int x;
    bool scrolled;
    QString tip;
  };
  // The cases without a tooltip come first: a shown tooltip hides only after a delay.
  const Case cases[] = {
      {1, nameX, false, QString()},                                 // a name that fits
      {0, columnLeft(MarketC::kLastPrice) + 20, false, QString()},  // the cut name's row, another column
      {1, timeX, true, QString()},                                  // a time that fits
      {0, nameX, false, longName},
      {0, timeX, true, longTime},
  };
  QWidget* viewport = page->list()->viewport();
  for (const Case& c : cases) {
    page->horizontalBar()->setValue(c.scrolled ? scrolled : 0);
    drainEvents();
    const QPoint at = rowPoint(c.row, c.x);
    // The help event is sent directly, so the test need not wait for the hover delay.
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
    EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.tip) << c.row << " at x " << c.x;
  }
  // Hides the last tooltip so that it cannot still be visible in a later test.
  QToolTip::hideText();
}

TEST_F(MarketPageTest, SecondTapOnARowWithinHalfASecondOpensIt) {
  QObject listener;
  QStringList chosen;
  MainNavigation::onChooseStock(
      &listener, [&chosen](const std::shared_ptr<const StockInfo>& stock, StockChoice) { chosen << stock->innerCode; });
  tapRow(3);
  // 300 ms is inside the 500 ms limit, so the second tap opens the row.
  clock.advance(300);
  tapRow(3);
  drainEvents();
  EXPECT_EQ(chosen, QStringList{state->rows.at(3)->innerCode});
}

TEST_F(MarketPageTest, KeysActOnceAndTheKeypadEnterIsIgnored) {
  QObject listener;
  int opened = 0;
  MainNavigation::onChooseStock(&listener,
                                [&opened](const std::shared_ptr<const StockInfo>&, StockChoice) { ++opened; });
  page->list()->setFocus();
  QTest::keyClick(page->list(), Qt::Key_Down);
  EXPECT_EQ(state->cursorRow, 1);
  // The last argument marks the event as auto-repeat, as when a key is held down; the cursor must
  // not move again.
  QKeyEvent held(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(page->list(), &held);
  EXPECT_EQ(state->cursorRow, 1);
  EXPECT_EQ(page->list()->verticalScrollBar()->value(), 0) << "the view's own arrow scrolling is off";
  QTest::keyClick(page->list(), Qt::Key_Enter, Qt::KeypadModifier);
  drainEvents();
  EXPECT_EQ(opened, 0);
  QTest::keyClick(page->list(), Qt::Key_Return);
  drainEvents();
  EXPECT_EQ(opened, 1);
}

TEST_F(MarketPageTest, CursorLeavingTheViewScrollsItBackInOverTwoHundredMilliseconds) {
  // Counts the rows that fit whole. The cursor starts on the last of them, so one step down
  // reaches a row that is cut or hidden and must be scrolled in.
  const int visible = int(page->list()->viewport()->height() / MarketState::kRowPitch);
  state->cursorRow = visible - 1;
  page->list()->setFocus();
  QTest::keyClick(page->list(), Qt::Key_Down);
  EXPECT_TRUE(page->list()->isAnimating());
  // The scroll animation is awaited through the event loop, without stepping the fake clock. The
  // tolerance of one pixel below allows for whole-pixel scroll positions.
  ASSERT_TRUE(waitUntil([this] { return !page->list()->isAnimating(); }));
  const double bottom = page->list()->rowTop(state->cursorRow) + MarketState::kRowPitch;
  EXPECT_NEAR(bottom, page->list()->viewport()->height(), 1.0);
}

TEST_F(MarketPageTest, DropDownOpensUnderItsButtonAndChoosesAMarket) {
  QDChooseMarketBtn* us = page->buttons()[2];
  // The click goes to the arrow part of the button, which opens the drop-down.
  QTest::mouseClick(us, Qt::LeftButton, {}, us->arrowRect().center());
  drainEvents();
  ASSERT_TRUE(PopToastManager::instance().isShowing());
  auto* list = window->findChild<QDMarketDropDown*>(QStringLiteral("marketDropDown"));
  ASSERT_NE(list, nullptr);
  // Mapped to window coordinates, this is the same rectangle that MarketMetrics::dropDownRect(2,
  // 4, true) gives.
  EXPECT_EQ(QRect(list->mapTo(window.get(), QPoint(0, 0)), list->size()), QRect(353, 72, 150, 120));
  EXPECT_TRUE(us->options().isDropDownOpen);
  QTest::mouseClick(list, Qt::LeftButton, {}, list->rowRect(3).center());
  drainEvents();
  EXPECT_FALSE(PopToastManager::instance().isShowing());
  EXPECT_EQ(state->rowCount(), kNasdaq);
  EXPECT_EQ(us->options().title, QStringLiteral("纳斯达克"));
  EXPECT_TRUE(us->options().isSelected);
  EXPECT_FALSE(us->options().isDropDownOpen);
  EXPECT_EQ(page->model()->rowCount(), kNasdaq);
}

TEST_F(MarketPageTest, LanguageChangeKeepsTheChosenMarket) {
  logic->onChooseMarketDroDown(2);
  logic->onDropDownChosen(2, 3);
  Texts::setLocale(QStringLiteral("en_US"));
  // The locale is set before the announcement, since the page reads its texts again in answer to
  // it. The button must show the chosen entry in the new language, not fall back to the title of
  // its group.
  DisplayChanges::announceLanguage();
  drainEvents();
  EXPECT_EQ(page->buttons()[2]->options().title, QStringLiteral("NASDAQ"));
  EXPECT_EQ(page->buttons()[0]->options().title, QStringLiteral("CN"));
  EXPECT_EQ(page->header()->titles().size(), 17);
  EXPECT_EQ(page->header()->titles()[1], QStringLiteral("Code"));
  EXPECT_EQ(state->rowCount(), kNasdaq);
}

TEST_F(MarketPageTest, ThemeChangeRepaintsInTheNewColoursAndKeepsTheColumns) {
  const QColor dark = ThemeColors::of(true).background;
  EXPECT_EQ(listImage().pixelColor(rowPoint(0, 5)), dark);
  switchTheme(1);
  const QColor light = ThemeColors::of(false).background;
  // Guards the pixel checks: with equal colours they would pass without any repaint.
  ASSERT_NE(light, dark);
  EXPECT_EQ(listImage().pixelColor(rowPoint(0, 5)), light);
  EXPECT_TRUE(state->showLimits);
  switchTheme(2);
  EXPECT_EQ(listImage().pixelColor(rowPoint(0, 5)), dark);
}

TEST_F(MarketPageTest, ChangedRedPriceSweepsItsBandForOneSecond) {
  // This first price replaces a zero and starts no sweep. It has to be painted by listImage()
  // before the second quote, so that 10.60 counts as a change of a shown price.
  pushQuote(quote(0, 10.5, 0.5));  // shown first as "10.50" in red
  frame();
  listImage();
  const QString code = state->rows.at(0)->innerCode;
  pushQuote(quote(0, 10.6, 0.6));
  frame();
  TextChangeAnimation* flash = page->flash();
  EXPECT_TRUE(flash->isRunning());
  clock.advance(500);
  // 500 ms of a 1000 ms sweep gives 0.5; a cell that did not change stays at 0.
  EXPECT_NEAR(flash->value(code, MarketC::kLastPrice), 0.5, 0.02);
  EXPECT_EQ(flash->value(code, MarketC::kName), 0);
  // The band ends halfway across the cell, in the rise colour.
  const QImage image = listImage();
  const int left = columnLeft(MarketC::kLastPrice), width = MarketC::kTable[MarketC::kLastPrice].width;
  // 12 above the row's middle is still inside the row, as half a pitch is 18.4.
  const int y = rowPoint(0).y() - 12;
  // Samples on both sides of the band's end: 2 pixels before the middle the red must stand out
  // from the ground, 4 pixels after it the ground is untouched.
  const QColor nearEnd = image.pixelColor(left + width / 2 - 2, y);
  const QColor beyond = image.pixelColor(left + width / 2 + 4, y);
  const QColor ground = ThemeColors::current().background;
  EXPECT_GT(nearEnd.red(), ground.red() + 60);
  EXPECT_EQ(beyond, ground);
  // 500 + 520 = 1020 ms, just past the end of the sweep, after which the animation must stop by
  // itself.
  clock.advance(520);
  drainEvents();
  EXPECT_EQ(flash->value(code, MarketC::kLastPrice), 0);
  EXPECT_FALSE(flash->isRunning());
}

TEST_F(MarketPageTest, CellsThatShowedZeroDoNotFlash) {
  // The zeros must really have been painted; otherwise the missing flash could merely mean that
  // the cell had never been shown.
  listImage();  // every row shows "0.00" before its first quote
  pushQuote(quote(1, 10.5, 0.5));
  frame();
  EXPECT_EQ(page->flash()->value(state->rows.at(1)->innerCode, MarketC::kLastPrice), 0);
}

}  // namespace
