/*
 * Drives the buy and sell order forms in the window against a local trade server, from a code
 * typed by keyboard to the broker's answer. A test signs in, opens the trade page and lets a form
 * take a security, because the form's price, quantity and limits depend on the security taken. It
 * then compares three views of one action: the form's own state, the toasts and dialogs shown to
 * the user, and the orders the server recorded. Broker answers and pushes come in through the
 * event loop, so their effects are polled with waitUntil instead of being read at once.
 */
#include "trade_form_flow_fixture.h"

#include "api_account/demo_users.h"
#include "api_trade/trade_book.h"
#include "api_trade/trade_seed.h"
#include "market_fill_price.h"
#include "pages/optional/optional_logic.h"
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_page.h"
#include "pages/trade/pc/trade_stock/trade_confirm.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_logic.h"
#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_page.h"
#include "pages/trade/pc/trade_stock/trade_stock_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/add_sub_button_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/search_code_pop_view.h"
#include "services/protobuf/trade_message.pb.h"
#include "utils/common/decimal_text.h"

#include <QApplication>
#include <QLineEdit>

// Two orders of one security: the first is sent at the form's own starting values and stays open,
// the second at a price that fills it whole. The second part needs the complete fill, because the
// sell form is then expected to offer exactly the bought quantity.
TEST_F(TradeFormFlowTest, ABuyFromTheTypedCodeToTheFilledPosition) {
  const auto [trade, buy, security] = openBuyOfFreshStock();
  // A fatal assertion inside a helper only returns from that helper, so the test has to stop here
  // itself before it uses the pointers the helper hands back.
  ASSERT_FALSE(HasFatalFailure());
  TradeBuyState* s = buy->logic()->state();
  EXPECT_EQ(s->stockInfo->innerCode, security->innerCode);
  EXPECT_EQ(s->scaleCount, 3);
  // The form starts with the last price at three decimals and the smallest quantity. A last price
  // of 5.2, for instance, must read 5.200.
  EXPECT_EQ(s->tradePriceVC->text(), DecimalText::fixed(s->stockInfo->lastPrice, 3));
  EXPECT_EQ(s->tradeNumVC->text(), QDUtils::formatMoney(QString::number(s->changeModel->minValue)));
  EXPECT_GT(s->canBuyCount, 0);

  // At the last price, below the ask: accepted and listed as open.
  const qsizetype before = tradeServer().orders.size();
  submitAndConfirm(buy);
  ASSERT_TRUE(toasted(QStringLiteral("委托请求成功"))) << toast.texts.join(u'|').toStdString();
  // Counted against the size before the submit, so the check does not depend on the list having
  // started empty.
  ASSERT_EQ(tradeServer().orders.size(), before + 1);
  // This reference points into the server's list, so it is read before the second submit adds an
  // order, which may move the elements.
  const OrderReq& order = tradeServer().orders.last();
  EXPECT_EQ(order.stockid(), security->id);
  EXPECT_EQ(order.orderdirection(), 1);
  EXPECT_EQ(order.ordertype(), 5);
  EXPECT_EQ(order.pricetype(), 2);
  EXPECT_EQ(order.userid(), DemoAccount::kUserId);
  EXPECT_EQ(order.operatorno(), DemoAccount::kUserId);
  EXPECT_EQ(order.unitid(), 1001);
  // Nobody has typed a quantity or price so far, so the order must carry the starting values
  // checked above.
  EXPECT_EQ(order.orderqty(), s->changeModel->minValue);
  EXPECT_NEAR(order.orderprice(), s->stockInfo->lastPrice, 1e-9);
  EXPECT_EQ(s->tradeNumVC->text(), "") << "cleared after the acceptance";
  EXPECT_TRUE(waitUntil([&] { return buy->figureLine(0)->text() == QStringLiteral("0.00 HKD"); }))
      << buy->figureLine(0)->text().toStdString();
  EXPECT_EQ(buy->figureLine(1)->text(), QStringLiteral("50%")) << "the security's margin ratio stays";
  // This REST call runs apart from the order's socket reply, so it may arrive after the success
  // toast.
  EXPECT_TRUE(waitUntil([&] { return restCalls(QStringLiteral("FinanceAppAPI/trade/addOptionalCommodity")) == 1; }));

  TradeOrderListPage* open = orders(trade);
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(listsOpenOrder(open, security->code));

  // Again, at an ask whose levels show the quantity: filled, so the position, the cash and the sell form follow.
  const double cashBefore = st().stockUnitAssetInfoWallet.fycash;
  // Kept as a value, because the code is taken again below and the form may then refill its change
  // model.
  const qint64 quantity = s->changeModel->minValue;
  takeByReturn(buy, security->code);
  ASSERT_FALSE(HasFatalFailure());
  // The price has to cover the whole quantity on the broker's levels. Without such a price a part
  // could stay open and the later comparison with the full quantity would have no meaning.
  const double ask = wholeFillBuyPrice(broker(), *security, quantity);
  ASSERT_GT(ask, 0);
  s->tradePriceVC->setText(DecimalText::fixed(ask, 3));
  buy->logic()->numberChange(QString::number(quantity));
  submitAndConfirm(buy);
  // The first order's toast is still in the recorded list, so waiting for the text alone would
  // succeed at once. A count of two belongs to the second order.
  ASSERT_TRUE(toastCountReaches(QStringLiteral("委托请求成功"), 2))
      << toast.texts.join(u'|').toStdString() << " cash " << cashBefore << " ask " << ask << " x " << quantity;
  ASSERT_TRUE(waitUntil([&] { return st().positionMap.contains(security->innerCode); }, kRoundTripBoundMs));
  // Only the direction of the cash is checked, not the amount.
  EXPECT_TRUE(waitUntil([&] { return st().stockUnitAssetInfoWallet.fycash < cashBefore; }, kRoundTripBoundMs));

  // The segment is switched before the security is clicked in the list, so that the click fills
  // the sell form and not the buy form.
  segment(trade)->logic()->switchSeg(TradeStockState::kSell);
  TradeSellPage* sell = segment(trade)->sellPage();
  trade->logic()->clickOptionList(security->innerCode);
  ASSERT_TRUE(waitUntil([&] { return sell->logic()->state()->changeModel.has_value(); }, kRoundTripBoundMs));
  // The available count can arrive after the change model, so it gets its own wait. It equals the
  // bought quantity only if nothing of this security was held before.
  EXPECT_TRUE(waitUntil([&] { return sell->logic()->state()->availableCount == quantity; }, kRoundTripBoundMs))
      << sell->logic()->state()->availableCount;
  EXPECT_TRUE(tradeServer().protocolErrors.isEmpty()) << tradeServer().protocolErrors.join(u'|').toStdString();
}

// A fill elsewhere pushes the positions while the user is in the code field:
// the positions list reloads and shows the new row, and the keys the user
// types still reach the form.
TEST_F(TradeFormFlowTest, APositionPushLeavesTheKeysInTheCodeField) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  TradePage* trade = openTradePage();
  ASSERT_NE(trade, nullptr);
  TradeBuyPage* buy = segment(trade)->buyPage();
  TradePositionPage* held = positions(trade);
  ASSERT_NE(held, nullptr);
  const UniverseRecord* security = freshHongKong();
  ASSERT_NE(security, nullptr);
  // The first load of the positions has to be over, so that the new row awaited below comes from
  // the reload after the push.
  ASSERT_TRUE(waitUntil([&] { return !held->logic()->state()->positionList.isEmpty(); }, kRoundTripBoundMs));
  QLineEdit* field = buy->searchRow()->field();
  // Qt gives keyboard focus only within the active window, so without this the focus checks could
  // not succeed.
  QApplication::setActiveWindow(window.get());
  tapWidget(field);
  ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));

  CustomerBook& book = bookOf(DemoAccount::kUserId);
  const BookPosition* model = TradeBook::of(broker()).position(DemoAccount::kUserId, TradeSeed::heldHongKong().id);
  ASSERT_NE(model, nullptr);
  // An existing position serves as the pattern, so the fields not set below hold usable values. It
  // is copied before the append, which may move the elements that the pointer refers to.
  BookPosition bought = *model;
  bought.stockId = security->id;
  bought.no = QStringLiteral("P-pushed");
  book.positions << bought;
  // Changing the book tells the client nothing by itself; the push makes it load the positions
  // again. The result must be above zero, or no session was reached.
  ASSERT_GT(tradeServer().pushTo(DemoAccount::kUserId, ST_MSG_POSITION), 0);
  ASSERT_TRUE(waitUntil([&] { return held->logic()->rowOf(security->innerCode) >= 0; }, kRoundTripBoundMs));

  EXPECT_TRUE(field->hasFocus());
  typeAndTake(buy, security->code);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(buy->logic()->state()->stockInfo->innerCode, security->innerCode);
}

// A code typed over the security the form holds and Return at once, within
// the search's pause, as a quick typist does: the form and its confirm
// dialog name the security typed, not the one of the list before.
TEST_F(TradeFormFlowTest, ReturnRightAfterTypingACodeTakesTheTypedSecurity) {
  const auto [trade, buy, first] = openBuyOfFreshStock();
  ASSERT_FALSE(HasFatalFailure());
  const UniverseRecord& typed = TradeSeed::heldHongKong();
  // With the same security on both sides the test would pass even if the form ignored the typed
  // code.
  ASSERT_NE(typed.innerCode, first->innerCode);
  TradeBuyState* s = buy->logic()->state();
  QLineEdit* field = buy->searchRow()->field();
  tapWidget(field);
  ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
  // Ctrl+A selects the text already in the field, so the typed code replaces it instead of being
  // added to it. No wait may come between these keys and Return, as that would give the search
  // time to finish.
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(field, typed.code);
  QTest::keyClick(field, Qt::Key_Return);
  // Taken: its snapshot shows the name again.
  ASSERT_TRUE(waitUntil([&] { return s->showStockCode && s->changeModel && !s->tradePriceVC->text().isEmpty(); },
                        kRoundTripBoundMs));
  EXPECT_EQ(s->stockInfo->innerCode, typed.innerCode) << "took " << s->stockInfo->code.toStdString();
  EXPECT_EQ(field->text(), s->stockInfo->name);

  tap(buy->submitButton());
  auto* confirm = shownDialog<TradeConfirm>();
  ASSERT_NE(confirm, nullptr);
  // The dialog's data and its visible label are checked separately, since either could still name
  // the earlier security.
  EXPECT_EQ(confirm->dialogInfo().stockCode, typed.code);
  EXPECT_TRUE(confirm->securityLabel()->text().contains(typed.code)) << confirm->securityLabel()->text().toStdString();
  tap(confirm->cancelButton());
}

// Two refusals in a row on one form, first for the price and then for the cash. After each one the
// user must see the broker's reason and still have the typed values.
TEST_F(TradeFormFlowTest, TheBrokersRefusalsReachTheUserAndKeepTheForm) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  TradeBuyPage* buy = segment(openTradePage())->buyPage();
  const UniverseRecord* security = freshHongKong();
  ASSERT_NE(security, nullptr);
  takeByReturn(buy, security->code);
  ASSERT_FALSE(HasFatalFailure());
  TradeBuyState* s = buy->logic()->state();

  // A price between two steps of the ladder, typed by hand.
  const QString offLadder = DecimalText::fixed(s->stockInfo->lastPrice + 0.001, 3);
  // Adding 0.001 leaves the ladder only where the step is larger. With a step of 0.01, 5.000
  // becomes 5.001 and lies between 5.00 and 5.01; with a step of 0.001 it would be a valid price.
  ASSERT_GT(*s->changeModel->tick(s->stockInfo->lastPrice), 0.001);
  buy->priceRow()->field()->clear();
  QTest::keyClicks(buy->priceRow()->field(), offLadder);
  // The form must not round the typed price, or the broker would never get one it refuses.
  ASSERT_EQ(s->tradePriceVC->text(), offLadder);
  submitAndConfirm(buy);
  ASSERT_TRUE(toasted(QStringLiteral("委托价格不符合最小变动价位"))) << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(s->tradePriceVC->text(), offLadder);

  // The broker's cash goes; the form still thinks it affordable.
  for (BookUnit& unit : bookOf(DemoAccount::kUserId).units) unit.cash = 1;
  // The price goes back onto the ladder, which leaves the lack of cash as the reason to refuse. No
  // asset push follows the change in the book, so the client's wallet keeps its old figure.
  s->tradePriceVC->setText(DecimalText::fixed(s->stockInfo->lastPrice, 3));
  submitAndConfirm(buy);
  ASSERT_TRUE(toasted(QStringLiteral("资金不足"))) << toast.texts.join(u'|').toStdString();
  EXPECT_FALSE(s->tradeNumVC->text().isEmpty());
  EXPECT_EQ(toasts(QStringLiteral("委托请求成功")), 0);
}

// The broker takes the order and its reply cannot be read: the outcome is
// open, so the form says so, keeps what was typed and sends nothing again,
// and the open orders show what the broker did.
TEST_F(TradeFormFlowTest, AnUnreadableReplyLeavesTheOutcomeToTheOpenOrders) {
  const auto [trade, buy, security] = openBuyOfFreshStock();
  ASSERT_FALSE(HasFatalFailure());
  TradeBuyState* s = buy->logic()->state();
  const QString quantity = s->tradeNumVC->text();
  const qsizetype before = tradeServer().orders.size();
  // The number counts orders from one: with none sent before, 1 names the next order. It is set
  // before the submit, so that the regular reply cannot get through.
  tradeServer().dropReply(TradeServer::Request::Order, int(before) + 1);
  submitAndConfirm(buy);
  ASSERT_TRUE(waitUntil([&] { return tradeServer().orders.size() == before + 1; }, kRoundTripBoundMs));
  // Sent once the order is recorded, in place of the dropped reply. Each 0xff byte announces a
  // further byte of the same number, so the three end in the middle of a protobuf field tag and
  // cannot be parsed.
  ASSERT_EQ(tradeServer().writeRaw(TradeServer::frame(ST_OP_ORDER, 0, QByteArray("\xff\xff\xff", 3))), 1);

  ASSERT_TRUE(toasted(QStringLiteral("委托结果未知，请查看委托列表"))) << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(s->tradeNumVC->text(), quantity) << "the form is kept";
  // The form must no longer count the order as under way, although its outcome is open.
  EXPECT_FALSE(buy->logic()->orderInFlight());
  TradeOrderListPage* open = orders(trade);
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(listsOpenOrder(open, security->code));
  // Checked after the open orders were listed, which gives a repeated order time to show up.
  EXPECT_EQ(tradeServer().orders.size(), before + 1) << "nothing was sent again";
  EXPECT_EQ(toasts(QStringLiteral("委托请求成功")), 0);
  EXPECT_EQ(toasts(QStringLiteral("服务请求失败（网络异常）")), 0);
}

// A frozen customer can still fill in the form; the stop comes at the submit, before the confirm
// dialog opens.
TEST_F(TradeFormFlowTest, AFrozenCustomerSendsNothing) {
  openSignedIn(QString::fromLatin1(DemoUsers::kFrozenEmail));
  ASSERT_FALSE(HasFatalFailure());
  TradeBuyPage* buy = segment(openTradePage())->buyPage();
  takeByReturn(buy, TradeSeed::heldHongKong().code);
  ASSERT_FALSE(HasFatalFailure());
  tap(buy->submitButton());
  ASSERT_TRUE(toasted(QStringLiteral("冻结不可操作")));
  EXPECT_TRUE(Dialog::openDialogs().isEmpty());
  EXPECT_TRUE(tradeServer().orders.isEmpty());
}

// With no button to tap, the keyboard is the way left to submit, so Return in the quantity field
// and a walk by Tab are both tried.
TEST_F(TradeFormFlowTest, AnInstitutionHasNoButtonAndItsKeysSubmitNothing) {
  openSignedIn(QString::fromLatin1(DemoUsers::kOrganEmail));
  ASSERT_FALSE(HasFatalFailure());
  TradeBuyPage* buy = segment(openTradePage())->buyPage();
  takeByReturn(buy, TradeSeed::heldHongKong().code);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(buy->submitButton(), nullptr);
  TradeBuyState* s = buy->logic()->state();
  tapWidget(buy->numRow()->field());
  ASSERT_TRUE(waitUntil([&] { return s->tradeNumFocus->hasFocus(); }));
  QTest::keyClick(buy->numRow()->field(), Qt::Key_Return);
  // The focus widget is read anew for each key, so every Tab goes to wherever the one before it
  // led.
  for (int i = 0; i < 5; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  // There is no event to wait for when nothing should happen, so pending events are run before the
  // two checks.
  drainEvents();
  EXPECT_TRUE(Dialog::openDialogs().isEmpty());
  EXPECT_TRUE(tradeServer().orders.isEmpty());
}

TEST_F(TradeFormFlowTest, TheFormsArePicturedInEachThemeAndLanguage) {
  openSignedIn(QString::fromLatin1(DemoUsers::kTraderEmail));
  ASSERT_FALSE(HasFatalFailure());
  TradePage* trade = openTradePage();
  TradeBuyPage* buy = segment(trade)->buyPage();
  takeByReturn(buy, TradeSeed::heldHongKong().code);
  ASSERT_FALSE(HasFatalFailure());
  segment(trade)->logic()->switchSeg(TradeStockState::kSell);
  TradeSellPage* sell = segment(trade)->sellPage();
  takeByReturn(sell, TradeSeed::heldHongKong().code);
  ASSERT_FALSE(HasFatalFailure());
  // Waits for the held quantity to arrive, so that the pictures do not show a form still loading.
  ASSERT_TRUE(waitUntil([&] { return sell->countValue()->text().contains(QStringLiteral("2,000")); }))
      << sell->countValue()->text().toStdString();

  window->resize(1600, 960);
  inEachLook([&](const QDir& folder, const QString& suffix) {
    // Sell comes last, so the sell form is the visible one when its button is tapped after the
    // loop.
    for (int side : {TradeStockState::kBuy, TradeStockState::kSell}) {
      segment(trade)->logic()->switchSeg(side);
      drainEvents();
      const QString name =
          side == TradeStockState::kBuy ? QStringLiteral("trade_form_buy") : QStringLiteral("trade_form_sell");
      EXPECT_TRUE(window->grab().toImage().save(folder.filePath(name + suffix)));
    }
    // The sell form's confirm dialog: 100 of the held shares.
    tap(sell->submitButton());
    auto* confirm = shownDialog<TradeConfirm>();
    ASSERT_NE(confirm, nullptr) << toast.texts.join(u'|').toStdString();
    drainEvents();
    EXPECT_TRUE(window->grab().toImage().save(folder.filePath(QStringLiteral("trade_form_confirm") + suffix)));
    tap(confirm->cancelButton());
    // The dialog has to be gone before the next look, or it would cover the forms in the next
    // pictures.
    ASSERT_TRUE(waitUntil([&] { return Dialog::openDialogs().isEmpty(); }));
  });
  EXPECT_TRUE(tradeServer().orders.isEmpty());
}
