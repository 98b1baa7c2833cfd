/*
 * Works the quick order window by clicks and keys, and checks both the form's state and the orders
 * that reached the trade server. A test signs in, opens the window with openQuick(), fills a form
 * with takeByReturn() and sends it with submitAndConfirm(); the buy and the sell form share these
 * helpers through TradeFormPage. An ASSERT inside a helper leaves only that helper, which is why
 * HasFatalFailure() is checked after openSignedIn() and takeByReturn(). Replies and pushes arrive
 * on their own time, so results are waited for.
 */
#include "trade_lists_fixture.h"

#include "api_account/demo_users.h"
#include "api_trade/trade_seed.h"
#include "api_trade/trading_rules.h"
#include "common/theme_utils.h"
#include "look_switch.h"
#include "market_fill_price.h"
#include "pages/optional/optional_logic.h"
#include "pages/trade/pc/quick_trade_stock/quick_form_pages.h"
#include "pages/trade/pc/quick_trade_stock/quick_trade_stock_page.h"
#include "pages/trade/pc/trade_segment_bar.h"
#include "pages/trade/pc/trade_stock/trade_confirm.h"
#include "pages/trade/pc/trade_stock/trade_widget/search_code_pop_view.h"
#include "utils/common/decimal_text.h"
#include "utils/eventbus/display_changes.h"
#include "utils/sharedprefs/pref_keys.h"
#include "widgets/controls/qd_tab_bar.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

// The quick order window of the real main window after a real sign-in:
// opened by the "下单" button, a security typed and taken with Return, orders
// over the trade socket to the broker's order engine, and the trade page,
// the account and the main window's totals behind it following the pushes.
class QuickTradeFlowTest : public TradeListsFlowTest {
 protected:
  QuickTradeStockPage* openQuick() {
    auto* button = page->findChild<QWidget*>(QStringLiteral("orderButton"));
    // EXPECT and an explicit return, because ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_NE(button, nullptr);
    if (!button) return nullptr;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return shownDialog<QuickTradeStockPage>();
  }

  // A Hong Kong security of the lending pool that the customer neither holds nor watches.
  const UniverseRecord* freshHongKong() {
    // Without a registered watchlist controller no security counts as watched, and only the other
    // two conditions apply.
    const OptionalLogic* watchlist = ControllerRegistry::find<OptionalLogic>();
    for (const UniverseRecord* s : TradeSeed::lendingPool()) {
      if (watchlist && watchlist->isOptional(s->innerCode)) continue;
      // With prices under 1 left out, the 0.05 quote step of the buy test is a move of 5% at most.
      if (st().positionMap.contains(s->innerCode) || s->lastPrice < 1) continue;
      return s;
    }
    return nullptr;
  }

  // Types the code and takes the first hit with Return.
  void takeByReturn(QuickTradeStockPage* quick, TradeFormPage* form, const QString& code) {
    QLineEdit* field = form->searchRow()->field();
    // Qt gives keyboard focus only within the active window; without this the wait for focus below
    // could run out.
    QApplication::setActiveWindow(quick);
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
    // Over the name of a security taken before, as the customer types it
    // (after the name, the code finds nothing).
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, code);
    TradeFormState* s = form->formLogic()->formState();
    // Return takes the first hit, and a search on part of the code may put another security there.
    // So the wait is for the full code in first place, not just for some result.
    ASSERT_TRUE(waitUntil([&] { return !s->searchList.isEmpty() && s->searchList.first()->code == code; }));
    QTest::keyClick(field, Qt::Key_Return);
    // The pick is complete only when both the quantity rules and the price are in; callers read
    // changeModel and the price field right after this.
    ASSERT_TRUE(waitUntil([&] { return s->changeModel && !s->tradePriceVC->text().isEmpty(); }, kRoundTripBoundMs))
        << toast.texts.join(u'|').toStdString();
    // The label follows the state a little later, so it gets a wait of its own.
    ASSERT_TRUE(waitUntil([&] { return form->currencyLabel()->text() == s->currency; }));
  }

  // The side's button, then "确定".
  void submitAndConfirm(TradeFormPage* form) {
    tap(form->submitButton());
    auto* confirm = shownDialog<TradeConfirm>();
    ASSERT_NE(confirm, nullptr) << toast.texts.join(u'|').toStdString();
    tap(confirm->confirmButton());
  }
  // Toast texts pile up during a test, so a second order must be recognised by the count: a plain
  // search would be satisfied by the first order's toast.
  bool toastCountReaches(const QString& text, int count) {
    return waitUntil([&] { return toast.texts.count(text) >= count; }, kRoundTripBoundMs);
  }
  static void tapSegment(QuickTradeStockPage* quick, int index) {
    QDTabBar* bar = quick->segments()->bar();
    // The segments are areas of one strip, so the click goes to the centre of a rectangle. An
    // index out of range would give an empty rectangle and a click at the strip's corner.
    QTest::mouseClick(bar->strip(), Qt::LeftButton, {}, bar->segmentRects().value(index).center().toPoint());
  }
};

TEST_F(QuickTradeFlowTest, ABuyFromTheOrderButtonToTheFilledPosition) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  TradePage* trade = openTradePage();
  ASSERT_NE(trade, nullptr);
  TradeOrderListPage* open = orders(trade);
  ASSERT_NE(open, nullptr);
  // Kept from before the window opens, to show later that a pick in the window leaves the trade
  // page's security alone.
  const StockRef tradeStock = trade->logic()->state()->stockInfo;

  QuickTradeStockPage* quick = openQuick();
  ASSERT_NE(quick, nullptr);
  QuickBuyPage* buy = quick->buyPage();
  TradeBuyState* s = buy->logic()->state();
  ASSERT_TRUE(waitUntil([&] { return !s->accountNo.isEmpty(); }));
  EXPECT_EQ(s->accountNo, QString::fromLatin1(DemoAccount::kTradeAccount));
  const UniverseRecord* security = freshHongKong();
  ASSERT_NE(security, nullptr);
  takeByReturn(quick, buy, security->code);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(s->scaleCount, 3);
  // Kept as text, to be compared once a quote has moved the last price.
  const QString snapshotPrice = s->tradePriceVC->text();
  EXPECT_EQ(snapshotPrice, DecimalText::fixed(s->stockInfo->lastPrice, 3));
  EXPECT_EQ(s->tradeNumVC->text(), QDUtils::formatMoney(QString::number(s->changeModel->minValue)));
  EXPECT_EQ(trade->logic()->state()->stockInfo, tradeStock) << "the trade page stays on its security";

  // The code is subscribed by the window alone and its quotes come.
  ASSERT_TRUE(waitUntil([&] { return quoteKeys().contains(security->innerCode); }, kRoundTripBoundMs));
  const double moved = s->stockInfo->lastPrice + 0.05;
  EXPECT_GT(quotes->push(security->innerCode, moved), 0);
  // The tolerance of 1e-9 absorbs floating-point rounding and is far smaller than the 0.05 step.
  // Once this holds the quote has been handled, which gives the price check below its meaning.
  EXPECT_TRUE(waitUntil([&] { return qAbs(s->stockInfo->lastPrice - moved) < 1e-9; }, kRoundTripBoundMs));

  EXPECT_EQ(s->tradePriceVC->text(), snapshotPrice) << "a quote moves the book, not the price";

  // At the snapshot's price: one frame, accepted, the form cleared, the security kept.
  const qsizetype before = tradeServer().orders.size();
  submitAndConfirm(buy);
  ASSERT_TRUE(toasted(QStringLiteral("委托请求成功"))) << toast.texts.join(u'|').toStdString();
  // Exactly one more: a frame sent twice fails here.
  ASSERT_EQ(tradeServer().orders.size(), before + 1);
  // Refers into the server's list, so it is read only before the next order is added.
  const OrderReq& order = tradeServer().orders.last();
  EXPECT_EQ(order.stockid(), security->id);
  EXPECT_EQ(order.orderdirection(), 1);
  EXPECT_EQ(order.ordertype(), 5);
  EXPECT_EQ(order.userid(), DemoAccount::kUserId);
  EXPECT_EQ(s->tradeNumVC->text(), "");
  EXPECT_EQ(s->tradePriceVC->text(), "");
  EXPECT_EQ(s->stockInfo->innerCode, security->innerCode);
  EXPECT_TRUE(s->showStockCode);
  // The form's next frame: no margin for the emptied fields, the security's ratio.
  EXPECT_TRUE(waitUntil([&] { return buy->figureLine(0)->text() == QStringLiteral("0.00 HKD"); }));
  // A rate of 0.3 reads "30%": 0.3 * 100, then the sign.
  EXPECT_EQ(buy->figureLine(1)->text(), QString::number(TradingRules::marginRateOf(*security) * 100) + u'%');
  picture(quick, QStringLiteral("next_order_quick_buy_accepted"));
  // Behind the window: the trade page's open orders.
  EXPECT_TRUE(listsOpenOrder(open, security->code));

  // At an ask whose levels show the quantity: filled, so the positions and the cash follow.
  const double cashBefore = st().stockUnitAssetInfoWallet.fycash;
  // The accepted order emptied the price and the quantity; taking the security again fills both
  // in.
  takeByReturn(quick, buy, security->code);
  ASSERT_FALSE(HasFatalFailure());
  // Asked for the form's own starting quantity, so that the price fits the order as it stands.
  const double ask = wholeFillBuyPrice(broker(), *security, s->changeModel->minValue);
  ASSERT_GT(ask, 0);
  s->tradePriceVC->setText(DecimalText::fixed(ask, 3));
  submitAndConfirm(buy);
  ASSERT_TRUE(toastCountReaches(QStringLiteral("委托请求成功"), 2)) << toast.texts.join(u'|').toStdString();
  // The security was chosen as one not held, so its appearance comes from the orders of this test.
  EXPECT_TRUE(waitUntil([&] { return st().positionMap.contains(security->innerCode); }, kRoundTripBoundMs));
  EXPECT_TRUE(waitUntil([&] { return st().stockUnitAssetInfoWallet.fycash < cashBefore; }, kRoundTripBoundMs));

  // F6 closes it; the next opening is fresh.
  QPointer<QuickTradeStockPage> gone(quick);
  QTest::keyClick(quick, Qt::Key_F6);
  // A QPointer turns null when its object is deleted, so this proves the window is gone and not
  // just hidden. From here on `quick`, `buy` and `s` must not be used.
  ASSERT_TRUE(waitUntil([&] { return gone.isNull(); }));
  QuickTradeStockPage* again = openQuick();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->buyLogic()->stock(), nullptr);
  // Read last, so that it covers every frame of the test.
  EXPECT_TRUE(tradeServer().protocolErrors.isEmpty()) << tradeServer().protocolErrors.join(u'|').toStdString();
}

TEST_F(QuickTradeFlowTest, ASellOfAHeldPosition) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  QuickTradeStockPage* quick = openQuick();
  ASSERT_NE(quick, nullptr);
  tapSegment(quick, 1);
  // The sell page may not exist until its segment is tapped, so it is tested for null before the
  // comparison.
  ASSERT_TRUE(waitUntil([&] { return quick->sellPage() && quick->pages()->currentWidget() == quick->sellPage(); }));
  QuickSellPage* sell = quick->sellPage();
  const UniverseRecord& held = TradeSeed::heldHongKong();
  takeByReturn(quick, sell, held.code);
  ASSERT_FALSE(HasFatalFailure());
  TradeSellState* s = sell->logic()->state();
  // The sellable quantity comes separately from the price that takeByReturn() waits for.
  ASSERT_TRUE(waitUntil([&] { return s->availableCount > 0; }, kRoundTripBoundMs));
  const qsizetype before = tradeServer().orders.size();
  submitAndConfirm(sell);
  ASSERT_TRUE(toasted(QStringLiteral("委托请求成功"))) << toast.texts.join(u'|').toStdString();
  ASSERT_EQ(tradeServer().orders.size(), before + 1);
  EXPECT_EQ(tradeServer().orders.last().orderdirection(), 2);
  EXPECT_EQ(tradeServer().orders.last().stockid(), held.id);

  // The sellable quantity as the broker now counts it, and a quantity within it goes through.
  const qint64 left = brokersSellable(DemoAccount::kUserId, held);
  EXPECT_TRUE(waitUntil([&] { return s->availableCount == left; }, kRoundTripBoundMs))
      << s->availableCount << ", the broker's " << left;
  EXPECT_TRUE(waitUntil([&] { return sell->countValue()->text() == QDUtils::formatMoney(double(left)); }));
  picture(quick, QStringLiteral("next_order_quick_sell_accepted"));
  // Here the emptied fields are filled by hand, with the security kept, instead of taking it again
  // as the buy test does.
  s->tradePriceVC->setText(DecimalText::fixed(s->stockInfo->lastPrice, s->scaleCount));
  sell->logic()->numberChange(QString::number(s->changeModel->minValue));
  submitAndConfirm(sell);
  ASSERT_TRUE(toastCountReaches(QStringLiteral("委托请求成功"), 2)) << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(tradeServer().orders.size(), before + 2);
}

// This body covers the frozen customer only; the institution has its own test below. The click is
// made directly because openQuick() looks for a window that must not appear.
TEST_F(QuickTradeFlowTest, AFrozenCustomerGetsNoWindowAndAnInstitutionNoButton) {
  openSignedIn(QString::fromLatin1(DemoUsers::kFrozenEmail));
  ASSERT_FALSE(HasFatalFailure());
  auto* button = page->findChild<QWidget*>(QStringLiteral("orderButton"));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  ASSERT_TRUE(toasted(QStringLiteral("当前状态不能操作此功能！")));
  // Lets a window still waiting in the event queue open before the check that there is none.
  drainEvents();
  EXPECT_TRUE(Dialog::openDialogs().isEmpty());
}

// The window does open for the institution; the button it lacks is the form's submit button.
TEST_F(QuickTradeFlowTest, AnInstitutionSeesNoOrderButton) {
  openSignedIn(QString::fromLatin1(DemoUsers::kOrganEmail));
  ASSERT_FALSE(HasFatalFailure());
  QuickTradeStockPage* quick = openQuick();
  ASSERT_NE(quick, nullptr);
  // The user record is awaited first, so the missing button is judged for a known customer.
  ASSERT_TRUE(waitUntil([&] { return quick->buyLogic()->state()->dbUser.has_value(); }));
  EXPECT_EQ(quick->buyPage()->submitButton(), nullptr);
}

TEST_F(QuickTradeFlowTest, TheWindowIsPicturedInEachThemeAndLanguage) {
  openSignedIn(QString::fromLatin1(DemoUsers::kTraderEmail));
  ASSERT_FALSE(HasFatalFailure());
  // Deleted with its contents when the test ends; set QD_TRADE_PICTURES to a folder to keep the
  // pictures.
  QTemporaryDir scratch;
  const QString folder =
      qEnvironmentVariableIsSet("QD_TRADE_PICTURES") ? qEnvironmentVariable("QD_TRADE_PICTURES") : scratch.path();
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString code = TradeSeed::heldHongKong().code;
  // Neighbouring entries differ in one thing only, the theme or the language. The theme's name
  // serves just the trace and the file names; the colour number is what switches the look.
  const struct {
    qint64 topicColor;
    const char* theme;
    const char* locale;
  } looks[] = {{1, "light", "zh_CN"}, {1, "light", "en_US"}, {2, "dark", "en_US"}, {2, "dark", "zh_CN"}};
  for (const auto& look : looks) {
    SCOPED_TRACE(std::string(look.theme) + " " + look.locale);
    // The window is modal: the look changes while it is closed.
    ASSERT_TRUE(switchLook(look.topicColor, look.locale));
    drainEvents();

    QuickTradeStockPage* quick = openQuick();
    ASSERT_NE(quick, nullptr);
    // Gives names such as quick_trade_buy_light_zh_CN.png, so no look overwrites another's
    // pictures.
    const QString suffix =
        QStringLiteral("_%1_%2.png").arg(QString::fromLatin1(look.theme), QString::fromLatin1(look.locale));
    ASSERT_TRUE(waitUntil([&] { return !quick->buyLogic()->state()->accountNo.isEmpty(); }));
    drainEvents();
    EXPECT_TRUE(quick->panel()->grab().save(QDir(folder).filePath(QStringLiteral("quick_trade_empty") + suffix)));
    takeByReturn(quick, quick->buyPage(), code);
    ASSERT_FALSE(HasFatalFailure());
    drainEvents();
    EXPECT_TRUE(quick->panel()->grab().save(QDir(folder).filePath(QStringLiteral("quick_trade_buy") + suffix)));
    tapSegment(quick, 1);
    ASSERT_TRUE(waitUntil([&] { return quick->sellPage() != nullptr; }));
    takeByReturn(quick, quick->sellPage(), code);
    ASSERT_FALSE(HasFatalFailure());
    // The figure arrives after the price, and a picture taken earlier would lack it. It is the
    // same in each round because no order is sent.
    ASSERT_TRUE(waitUntil([&] { return quick->sellPage()->countValue()->text().contains(QStringLiteral("2,000")); }))
        << quick->sellPage()->countValue()->text().toStdString();
    drainEvents();
    EXPECT_TRUE(quick->panel()->grab().save(QDir(folder).filePath(QStringLiteral("quick_trade_sell") + suffix)));
    QPointer<QuickTradeStockPage> gone(quick);
    quick->logic()->closePop();
    // The next round changes the look, which needs this window gone first.
    ASSERT_TRUE(waitUntil([&] { return gone.isNull(); }));
  }
  // Taking a security and switching sides must send nothing by themselves.
  EXPECT_TRUE(tradeServer().orders.isEmpty());
}
