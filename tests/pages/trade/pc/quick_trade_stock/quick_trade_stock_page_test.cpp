/*
 * Opens the quick order window as real widgets over a plain parent window and checks layout, shown
 * texts, focus, keys and teardown. Clicks and key events go to the widgets, the controllers behind
 * them change their state, and a refresh gathered once a frame carries that state to the labels.
 * The tests therefore call frame() between an action and a look at what is shown. Server replies
 * are still given by hand through the fixture's recorders. The sell form exists only once its
 * segment has been shown, and closing a page deletes it, so pointers to it end there.
 */
#include "pages/trade/pc/quick_trade_stock/quick_trade_fixture.h"

#include "pages/main/frame_coalescer.h"
#include "pages/main/main_dialogs.h"
#include "pages/trade/pc/quick_trade_stock/quick_form_pages.h"
#include "pages/trade/pc/quick_trade_stock/quick_trade_stock_page.h"
#include "pages/trade/pc/trade_segment_bar.h"
#include "pages/trade/pc/trade_stock/trade_widget/add_sub_button_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/search_code_pop_view.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_qf_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_quick_num_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_shares_view.h"
#include "utils/eventbus/event_bus.h"
#include "widgets/controls/qd_tab_bar.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/form/field_disable_page.h"
#include "widgets/form/my_alert_button_page.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

// The quick order window as widgets: opened over a window offscreen, driven
// by clicks and keys, and drawn to a picture.
class QuickTradeStockPageTest : public QuickTradeFixture {
 protected:
  void SetUp() override {
    QuickTradeFixture::SetUp();
    state->stockUnitAssetInfoWallet.fycash = 100000;
    window = std::make_unique<QWidget>();
    window->resize(900, 640);
    window->show();
    // Keyboard focus goes to widgets of the active window, so the tests that wait for a field's
    // focus need this.
    QApplication::setActiveWindow(window.get());
  }
  void TearDown() override {
    // The window goes first: it is the parent of any page still open, and the pages' services call
    // back into this fixture, which must still be whole while they are destroyed.
    window.reset();
    QuickTradeFixture::TearDown();
  }

  // Opens a page as a child of the window, without a security by default. The services are passed
  // as a function, so a form started later can get a set of its own. The page deletes itself on
  // close, and the returned pointer must not be used after that.
  QuickTradeStockPage* open(const StockRef& stock = {}) {
    QuickTradeStockParams params;
    params.stock = stock;
    params.services = [this] { return quickServices(); };
    params.universe = &splash.stockListMaps;
    auto* page = new QuickTradeStockPage(window.get(), params);
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->present();
    frame();
    return page;
  }
  // The first drain lets waiting events mark the page for a refresh, the advance makes that
  // refresh due, and the second drain runs it. With a single drain the labels could still show the
  // old state.
  void frame() {
    drainEvents();
    clock.advance(FrameCoalescer::kFrameMs);
    drainEvents();
  }
  // Leaves a picture in the temporary directory for a person to look at; no expectation depends on
  // it.
  static void look(QWidget* widget, const QString& name) {
    widget->grab().save(QDir::temp().filePath(QStringLiteral("quick-trade-") + name + QStringLiteral(".png")));
  }
  void tapSegment(QuickTradeStockPage* page, int index) {
    QTest::mouseClick(page->segments()->bar()->strip(), Qt::LeftButton, {},
                      page->segments()->bar()->segmentRects().value(index).center().toPoint());
    frame();
  }
  // Answers the rules queries and snapshots asked since `rules` and `ticks`.
  void answerSince(qsizetype rules, qsizetype ticks, const MinChangeInfo& answer, const QString& innerCode,
                   double last) {
    // The size is read on each turn, so a request that a reply sets off is answered too. Passing
    // the current size as the start answers none of that kind.
    for (qsizetype i = rules; i < rulesCalls.size(); ++i) rulesCalls[i].ok(answer);
    for (qsizetype i = ticks; i < formTicks.size(); ++i) formTicks[i].success(tickReply({snapshot(innerCode, last)}));
  }

  std::unique_ptr<QWidget> window;
};

TEST_F(QuickTradeStockPageTest, TheEmptyWindow) {
  // The account is held back, so the row can be seen first with its label alone and then with the
  // number.
  holdAccount = true;
  QuickTradeStockPage* page = open();
  EXPECT_EQ(page->panel()->size(), QSize(600, 491));
  EXPECT_EQ(page->panel()->geometry().center(), page->rect().center());
  EXPECT_EQ(page->titleBar()->titleLabel()->text(), "快速下单");
  EXPECT_EQ(page->segments()->height(), 30);
  EXPECT_EQ(page->segments()->y(), BaseDialogTitleBar::kHeight + 10);
  EXPECT_EQ(page->segments()->bar()->segmentRects().value(0).width(), 200);
  EXPECT_EQ(page->segments()->bar()->segmentRects().value(1).width(), 200);
  // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the edge before
  // the gap of 20 pixels.
  EXPECT_EQ(page->pages()->y(), page->segments()->geometry().bottom() + 1 + 20);
  EXPECT_EQ(page->pages()->currentWidget(), page->buyPage());
  EXPECT_EQ(page->sellLogic(), nullptr) << "the sell form starts when first shown";

  QuickBuyPage* buy = page->buyPage();
  EXPECT_EQ(buy->scrollArea()->width(), 325);
  EXPECT_EQ(buy->book()->width(), 260);
  // The form's 325 pixels and one pixel between the two put the book at 326.
  EXPECT_EQ(buy->book()->x(), 326);
  EXPECT_EQ(buy->tradeTypeRow(), nullptr) << "limit orders only";
  ASSERT_NE(buy->accountRow(), nullptr);
  EXPECT_EQ(buy->accountRow()->title(), "交易账号");
  EXPECT_EQ(buy->accountRow()->value(), "证券 ");
  ASSERT_NE(buy->priceTypeRow(), nullptr);
  EXPECT_EQ(buy->priceTypeRow()->box()->shownText(), "限价");
  EXPECT_FALSE(buy->priceTypeRow()->box()->showsChevron());
  EXPECT_EQ(buy->searchRow()->field()->placeholderText(), "代码/名称/名称首字母");
  EXPECT_EQ(buy->searchRow()->field()->text(), "");
  EXPECT_EQ(buy->priceRow()->field()->text(), "");
  EXPECT_EQ(buy->numRow()->field()->text(), "");
  EXPECT_EQ(buy->countTitle()->text(), Texts::tr(QStringLiteral("可买股数")));
  EXPECT_EQ(buy->countValue()->text(), "0");
  EXPECT_EQ(buy->figureLine(0)->text(), "0.00 ");
  EXPECT_EQ(buy->figureLine(1)->text(), "0%");
  for (const GearRow& row : buy->book()->rows()) EXPECT_EQ(row.price, "--");
  EXPECT_EQ(buy->book()->limitUpText(), "--");
  EXPECT_EQ(buy->rowGaps(), QList<int>({20, 20, 20, 20}));
  ASSERT_NE(buy->submitButton(), nullptr);
  EXPECT_EQ(buy->submitButton()->size(), QSize(160, 26));
  EXPECT_EQ(buy->submitButton()->text(), "买入");
  look(page, QStringLiteral("empty"));

  heldAccount(QStringLiteral("80004242"));
  // The account number reaches the row with the next refresh, not at the moment of the reply.
  frame();
  EXPECT_EQ(buy->accountRow()->value(), "证券 80004242");

  // The price type ignores taps.
  QTest::mouseClick(buy->priceTypeRow()->box(), Qt::LeftButton);
  EXPECT_EQ(buy->priceTypeRow()->box()->shownText(), "限价");
}

TEST_F(QuickTradeStockPageTest, AQfiiSecurityNarrowsTheGaps) {
  QuickTradeStockPage* page = open();
  // The last argument is the margin rate as a fraction: 0.5 is shown as "50%".
  MinChangeInfo qfii = rulesOf(100, 100, 100000, 0.5);
  qfii.qifiState = 1;
  chooseQuick(page->buyLogic(), hk, qfii, 10);
  frame();
  QuickBuyPage* buy = page->buyPage();
  EXPECT_TRUE(buy->qfiiNotice()->isVisible());
  EXPECT_EQ(buy->rowGaps(), QList<int>({10, 10, 10, 10}));
  EXPECT_LT(buy->qfiiNotice()->y(), buy->accountRow()->y());
  EXPECT_EQ(buy->figureLine(1)->text(), "50%");
  // The state holds the ratio in percent, so 12.5 stands for 12.50%. Two decimals appear here,
  // while a whole number such as 50 is shown without them.
  buy->logic()->state()->marginRatio = 12.5;
  // Writing the field directly tells nobody, so the page is marked for a refresh by hand.
  buy->coalescer()->markDirty();
  frame();
  EXPECT_EQ(buy->figureLine(1)->text(), "12.50%");
  // With 15-px gaps the notice pushed the margin ratio 17 px under the order button.
  auto* form = buy->findChild<QScrollArea*>(QStringLiteral("tradeFormScroll"));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->verticalScrollBar()->maximum(), 0) << "the whole form shows without scrolling";
  look(page, QStringLiteral("qfii"));
}

TEST_F(QuickTradeStockPageTest, TheSellFormShowsTheLendingQuantity) {
  state->dbUser.rqstate = 1;
  hold(hk, 3000);
  QuickTradeStockPage* page = open();
  // The sell form has to be brought to the front first, because its page and controller do not
  // exist before.
  QTest::mouseClick(page->segments()->bar()->strip(), Qt::LeftButton, {},
                    page->segments()->bar()->segmentRects().value(1).center().toPoint());
  frame();
  ASSERT_NE(page->sellPage(), nullptr);
  EXPECT_EQ(page->pages()->currentWidget(), page->sellPage());
  MinChangeInfo rules = rulesOf(100, 100);
  // The 3,000 held and these 2,000 make the 5,000 shown as sellable, with the lent part repeated
  // in brackets.
  rules.kynum = 2000;
  chooseQuick(page->sellLogic(), hk, rules, 10.5);
  frame();
  QuickSellPage* sell = page->sellPage();
  EXPECT_EQ(sell->countTitle()->text(), Texts::tr(QStringLiteral("可卖股数")));
  EXPECT_EQ(sell->countValue()->text(), "5,000 (融券: 2,000)");
  EXPECT_EQ(sell->submitButton()->text(), "卖出");
  EXPECT_EQ(sell->priceRow()->field()->placeholderText(), "卖出价");

  // A tap on ask 1 of a Hong Kong security at 10.5.
  sell->logic()->state()->stockInfo->askPrices = {10.5};
  sell->logic()->state()->stockInfo->askQtys = {100};
  pushQuote(quote(QStringLiteral("600000_XSHG"), 1, 0));  // another security's: nothing
  // The prices were written straight into the state, so the book is handed them here; the click
  // below needs a price in the row it hits.
  sell->book()->setBook(TradeSharesView::Book::of(sell->logic()->state()->stockInfo.get(), 3));
  // Row 4 of the book is ask 1. Its 10.5 goes into the price field with three decimals, and with
  // the starting quantity of 100 the amount becomes 1,050.
  QTest::mouseClick(sell->book(), Qt::LeftButton, {}, sell->book()->rowRect(4).center());
  EXPECT_EQ(sell->priceRow()->field()->text(), "10.500");
  frame();
  EXPECT_EQ(sell->figureLine(0)->text(), "1,050.000  HKD");
  look(page, QStringLiteral("sell"));
}

TEST_F(QuickTradeStockPageTest, TheSellFormLoadsTheWindowSecurityWhenFirstShown) {
  QuickTradeStockPage* page = open(stock(hk));
  ASSERT_EQ(rulesCalls.size(), 1) << "the buy form's";
  // The window's security passes to the sell form at this switch. Its controller asks the rules
  // twice, which makes three requests together with the buy form's one.
  page->logic()->switchSeg(1);
  frame();
  EXPECT_EQ(rulesCalls.size(), 3) << "the sell form's two, only now";
  ASSERT_NE(page->sellLogic(), nullptr);
  EXPECT_EQ(page->sellLogic()->stock(), stock(hk));
  page->logic()->switchSeg(0);
  frame();
  EXPECT_EQ(page->pages()->currentWidget(), page->buyPage());
  EXPECT_EQ(rulesCalls.size(), 3) << "switching back keeps both forms";
}

// However the price and the quantity come into a form, what it figures from
// them follows: the buyable quantity and the margin, the sell amount.
TEST_F(QuickTradeStockPageTest, TheFiguresFollowEveryWayThePriceAndTheQuantityCome) {
  hold(hk, 1000);
  // At 8.000 the buy limit is 100,000 / (8 × 0.5) = 25,000 and the margin for 100 shares is 400.
  // At 8.010 the division gives about 24,968, cut to whole hands as 24,900, and the margin is
  // 400.50. The sell amount takes no margin rate: 100 × 8.01 = 801.
  const MinChangeInfo rules = rulesOf(100, 100, 1000000, 0.5);
  const double last = 8.0;  // asks 8.01 and 8.02
  enum class Way { kRulesThenSnapshot, kSnapshotThenRules, kBookLevel, kFraction, kSegmentSwitch };
  // The four texts expected on the form: price field, quantity field, buyable or sellable
  // quantity, and the first figure line.
  struct Shown {
    const char* price;
    const char* quantity;
    const char* count;
    const char* line;
  };
  struct Case {
    const char* name;
    Way way;
    Shown buy;
    Shown sell;
  };
  // Buy: 100,000 of cash at a margin rate of 0.5; sell: 1,000 held.
  const Case cases[] = {
      {"rules, then snapshot",
       Way::kRulesThenSnapshot,
       {"8.000", "100", "25,000", "400.00 HKD"},
       {"8.000", "100", "1,000", "800.000  HKD"}},
      {"snapshot, then rules",
       Way::kSnapshotThenRules,
       {"8.000", "100", "25,000", "400.00 HKD"},
       {"8.000", "100", "1,000", "800.000  HKD"}},
      {"ask 1 of the book",
       Way::kBookLevel,
       {"8.010", "100", "24,900", "400.50 HKD"},
       {"8.010", "100", "1,000", "801.000  HKD"}},
      {"the 1/2 button",
       Way::kFraction,
       {"8.000", "12,500", "25,000", "50,000.00 HKD"},
       {"8.000", "500", "1,000", "4,000.000  HKD"}},
      {"the window's security, its segment shown",
       Way::kSegmentSwitch,
       {"8.000", "100", "25,000", "400.00 HKD"},
       {"8.000", "100", "1,000", "800.000  HKD"}},
  };
  // Five ways on two sides make ten openings, each with a new page, so no figure can be left over
  // from the case before.
  for (const bool buySide : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(buySide ? "buy: " : "sell: ") + c.name);
      // The recorders keep their entries from case to case, so this opening's requests are found
      // from these positions on.
      const qsizetype r = rulesCalls.size(), t = formTicks.size();
      QuickTradeStockPage* page = open(c.way == Way::kSegmentSwitch ? stock(hk) : StockRef());
      if (c.way == Way::kSegmentSwitch) {
        answerSince(r, t, rules, hk, last);
        // The sell form takes the window's security when first shown.
        tapSegment(page, 1);
        // The buy form's one rules request and one snapshot were answered above and are skipped;
        // this answers the sell form's two rules requests and its snapshot.
        answerSince(r + 1, t + 1, rules, hk, last);
        // Going back to the buy form checks that its figures are still right after it was hidden.
        if (buySide) tapSegment(page, 0);
      } else if (!buySide) {
        tapSegment(page, 1);
      }
      // The two page types have no common pointer type of their own accord, so one branch is cast
      // to the base for the conditional to compile.
      TradeFormPage* form = buySide ? static_cast<TradeFormPage*>(page->buyPage()) : page->sellPage();
      ASSERT_NE(form, nullptr);
      switch (c.way) {
        case Way::kRulesThenSnapshot: chooseQuick(form->formLogic(), hk, rules, last); break;
        case Way::kSnapshotThenRules: {
          const qsizetype rulesBefore = rulesCalls.size();
          form->formLogic()->clickStock(hk);
          // Starting the rules at the current size answers the snapshot alone. The call after it
          // does the reverse, so the price is there before any rule is known.
          answerSince(rulesCalls.size(), t, rules, hk, last);
          answerSince(rulesBefore, formTicks.size(), rules, hk, last);
          break;
        }
        case Way::kBookLevel:
          chooseQuick(form->formLogic(), hk, rules, last);
          frame();
          // Row 4 is ask 1 at 8.01, one step above the last price, so a price field still at 8.000
          // would show that the tap did nothing.
          QTest::mouseClick(form->book(), Qt::LeftButton, {}, form->book()->rowRect(4).center());
          break;
        case Way::kFraction:
          chooseQuick(form->formLogic(), hk, rules, last);
          frame();
          // The second button is the half: 25,000 / 2 = 12,500 to buy and 1,000 / 2 = 500 to sell.
          QTest::mouseClick(form->fractions()->radios()[1], Qt::LeftButton);
          break;
        case Way::kSegmentSwitch: break;
      }
      frame();
      const Shown& want = buySide ? c.buy : c.sell;
      EXPECT_EQ(form->priceRow()->field()->text().toStdString(), want.price);
      EXPECT_EQ(form->numRow()->field()->text().toStdString(), want.quantity);
      EXPECT_EQ(form->countValue()->text().toStdString(), want.count);
      EXPECT_EQ(form->figureLine(0)->text().toStdString(), want.line);
      page->close();
      // Closing only schedules the deletion; draining lets it happen before the next case opens
      // its page.
      drainEvents();
    }
  }
}

TEST_F(QuickTradeStockPageTest, EveryWayOutEndsTheControllers) {
  logic->installKeyHandler();
  // Taken with the key handler installed and no page open, so any later surplus comes from a page
  // or its forms.
  const int subscriptions = EventBus::instance().subscriptionCount();
  for (const char* way : {"close icon", "F6"}) {
    SCOPED_TRACE(way);
    QuickTradeStockPage* page = open();
    page->logic()->switchSeg(1);
    frame();
    chooseQuick(page->buyLogic(), hk, rulesOf(100, 100), 10);
    // These pointers turn null when their objects are destroyed, which shows that both controllers
    // end with the page and are not merely hidden.
    QPointer<QuickTradeStockPage> gone(page);
    QPointer<QuickBuyLogic> buy(page->buyLogic());
    QPointer<QuickSellLogic> sell(page->sellLogic());
    if (std::string(way) == "F6") {
      // What the main window's F6 does to the dialogs on top.
      EXPECT_EQ(MainDialogs::real().closeTopDialogs(2), 1);
    } else {
      QTest::mouseClick(page->titleBar()->closeButton(), Qt::LeftButton);
    }
    // The deletion runs later from the event loop, so the test waits for it before counting
    // subscriptions.
    ASSERT_TRUE(waitUntil([&] { return gone.isNull() && buy.isNull() && sell.isNull(); }));
    EXPECT_EQ(EventBus::instance().subscriptionCount(), subscriptions);

    // A fresh opening: "买入" in front, an empty form, one handling a key.
    QuickTradeStockPage* again = open();
    EXPECT_EQ(again->pages()->currentWidget(), again->buyPage());
    EXPECT_EQ(again->buyLogic()->stock(), nullptr);
    EXPECT_EQ(again->buyPage()->numRow()->field()->text(), "");
    chooseQuick(again->buyLogic(), hk, rulesOf(100, 100), 10);
    TradeBuyState* s = again->buyLogic()->state();
    s->tradeNumFocus->setHasFocus(true);
    // The quantity starts at 100 and one step adds 100. A controller left from the first opening
    // would step as well and the field would not stop at 200.
    press(Qt::Key_Up);
    EXPECT_EQ(s->tradeNumVC->text(), "200") << "one step: one controller handles the key";
    again->close();
    // The count has to be back at its start before the next way out is tried, or that turn would
    // be blamed for this page.
    ASSERT_TRUE(waitUntil([&] { return EventBus::instance().subscriptionCount() == subscriptions; }));
  }
}

TEST_F(QuickTradeStockPageTest, KeysActOnlyThroughTheFormsRules) {
  logic->installKeyHandler();
  QuickTradeStockPage* page = open();
  QuickBuyPage* buy = page->buyPage();
  TradeBuyState* s = page->buyLogic()->state();
  ASSERT_TRUE(waitUntil([&] { return s->pageFocus->hasFocus(); })) << "the shown form answers keys at once";

  // Return in the code field without hits chooses nothing and focuses the form.
  QTest::mouseClick(buy->searchRow()->field(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return s->stockCodeFocus->hasFocus(); }));
  // The key goes to whichever widget has focus now, so the wait before it has to confirm that the
  // code field has taken it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return s->pageFocus->hasFocus(); }));
  EXPECT_TRUE(rulesCalls.isEmpty());
  EXPECT_TRUE(page->isVisible()) << "no button of the window was pressed";

  chooseQuick(page->buyLogic(), hk, rulesOf(100, 100), 10);
  frame();
  // The keypad's Enter does nothing; a held arrow steps once.
  QTest::mouseClick(buy->numRow()->field(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return s->tradeNumFocus->hasFocus(); }));
  // Qt has separate codes for the main Return key and the keypad's Enter, so the form can start an
  // order on one and ignore the other.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
  drainEvents();
  EXPECT_TRUE(confirms.isEmpty());
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  // The last argument marks an automatic repeat, which keyClick() does not set. The first press
  // takes 100 to 200; if the two repeats counted, the field would reach 400.
  QKeyEvent held(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(QApplication::focusWidget(), &up);
  QApplication::sendEvent(QApplication::focusWidget(), &held);
  QApplication::sendEvent(QApplication::focusWidget(), &held);
  drainEvents();
  EXPECT_EQ(s->tradeNumVC->text(), "200");

  // Tab walks to the fractions; Tab from "1/4" checks and starts the order.
  for (int i = 0; i < 5; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  // Four of the five Tabs lead from the quantity field to the fraction at index 3, and the fifth
  // leaves it and starts the order.
  ASSERT_TRUE(waitUntil([&] { return !confirms.isEmpty(); }));
  EXPECT_EQ(confirms.size(), 1);
  EXPECT_TRUE(waitUntil([&] { return s->pageFocus->hasFocus(); }));
  // The dialog is closed to end this flow, because a form with one still open would not start the
  // order below.
  closeDialog(0);

  // Return outside the code field starts it.
  QTest::mouseClick(buy->priceRow()->field(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return s->tradePriceFocus->hasFocus(); }));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return confirms.size() == 2; }));
  EXPECT_TRUE(page->isVisible());
}

TEST_F(QuickTradeStockPageTest, AnOrganisationUserHasNoButtonAndNoKeyOrders) {
  logic->installKeyHandler();
  // Set before the page is opened, since the form reads the user as it starts and the button is
  // left out on that basis.
  formUser.organUserType = -1;
  QuickTradeStockPage* page = open();
  QuickBuyPage* buy = page->buyPage();
  EXPECT_EQ(buy->submitButton(), nullptr);
  chooseQuick(page->buyLogic(), hk, rulesOf(100, 100), 10);
  frame();
  QTest::mouseClick(buy->priceRow()->field(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return page->buyLogic()->state()->tradePriceFocus->hasFocus(); }));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // Focus is put on the last fraction directly, so the Tab tries the other key that starts an
  // order, after Return in the price field.
  page->buyLogic()->state()->partFocus[3]->setHasFocus(true);
  press(Qt::Key_Tab);
  // Waiting events are run first, so an order started with a delay would have reached confirms
  // before the check.
  drainEvents();
  EXPECT_TRUE(confirms.isEmpty());
  EXPECT_EQ(page->buyLogic()->state()->tradeNumVC->text(), "100") << "the rest of the form works";
}

TEST_F(QuickTradeStockPageTest, AQuoteBurstRepaintsOnceAFrame) {
  QuickTradeStockPage* page = open();
  chooseQuick(page->buyLogic(), hk, rulesOf(100, 100), 10);
  frame();
  QuickBuyPage* buy = page->buyPage();
  // Counted after the frame that shows the chosen security, so its own refresh is not taken for
  // one of the burst's.
  const int refreshes = buy->coalescer()->refreshCount();
  const int books = buy->bookRefreshes();
  // The price runs from 10.00 to 10.06 and round again, so each quote differs from the one before
  // and cannot be passed over as unchanged. The clock stands still during the loop, which puts all
  // 1,000 into one frame.
  for (int i = 0; i < 1000; ++i) pushQuote(quote(hk, 10 + 0.01 * (i % 7), 0.1));
  frame();
  EXPECT_EQ(buy->coalescer()->refreshCount(), refreshes + 1);
  EXPECT_EQ(buy->bookRefreshes(), books + 1);
}
