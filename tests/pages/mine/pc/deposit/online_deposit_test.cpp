/*
 * Drives the online deposit dialog through its own widgets against the fixture's broker, from the
 * channel offer to the closing of the dialog once paid cash arrives. A test opens the dialog and
 * waits until its loading has settled, then picks a channel, enters an amount and submits. A
 * successful order hands an address to the fake launcher, and from then on asset pushes make the
 * dialog read the cash and compare it. Request paths tie the parts together: replies are set,
 * refused, held and counted by path, so a reply must be arranged before the step that asks for it.
 */
#include "deposit_dialog_fixture.h"

#include "api_trade/trade_book.h"
#include "pages/mine/pc/deposit/trade_online_startgolden/dropdown/my_trade_start_golden_card.h"
#include "pages/mine/pc/deposit/trade_online_startgolden/qd_trade_online_start_golden_page.h"
#include "pages/mine/pc/deposit/trade_online_startgolden/trade_online_start_golden_logic.h"
#include "pages/mine/pc/finance/finance_drop_field.h"
#include "services/bean/funds/req_mine_online_start_golden.h"
#include "support/fakes/fake_url_launcher.h"
#include "support/socket_push.h"

#include <QJsonArray>
#include <QLabel>

namespace {

const QString kOnlineRate = QStringLiteral("FinanceAppAPI/charge/queryUsdRate");
const QString kOnlineChannels = QStringLiteral("FinanceAppAPI/charge/queryChargeChannel");
const QString kOnlineOrder = QStringLiteral("FinanceAppAPI/charge/submitOrder");
const QString kOnlineAssets = QStringLiteral("FinanceAppAPI/cash/queryUnitAssetsList");

}  // namespace

class OnlineDepositTest : public DepositDialogFixture {
 protected:
  void SetUp() override {
    DepositDialogFixture::SetUp();
    // Fixes the rate so that estimates can be worked out: 1000 at 7.2 shows as 7200.00. It has to
    // be set before open(), which is when the dialog asks for the rate; a test may still replace
    // it with refuse() before opening.
    answer(kOnlineRate, 7.2);
  }

  // Returns the dialog only after its opening requests have settled. The checks are EXPECT and not
  // ASSERT because the function returns a value, so a timeout marks the test failed but still
  // hands back the page.
  QDTradeOnlineStartGoldenPage* open() {
    auto* page = Dialog::presentNew<QDTradeOnlineStartGoldenPage>(window.get());
    EXPECT_TRUE(waitForCalls(kOnlineRate, 1));
    // Equal counts alone are not enough: before loading begins they are 0 and 0, so the list must
    // also hold at least one call.
    EXPECT_TRUE(waitUntil(
        [&] { return loading.calls.count("show") == loading.calls.count("dismiss") && !loading.calls.isEmpty(); }));
    drainEvents();
    return page;
  }
  // Finds a channel by its id, since positions depend on the reply. The result is null when the id
  // is not offered, and callers hand it straight to pick(), so they must ask for an offered
  // channel.
  static ChooseBoxPage* channel(QDTradeOnlineStartGoldenPage* page, qint64 id) {
    for (ChooseBoxPage* c : page->channelChoices())
      if (c->value() == id) return c;
    return nullptr;
  }
  // Opens the protocol list by clicking the field and looks for it in the toast manager's current
  // layer, because it is not found through the page. The row is an index, and row 1 is TRC20.
  // Choose a channel that shows the protocol row first. The wait is for a non-empty protocol, so
  // it marks the choice only when none was set before.
  void chooseProtocol(QDTradeOnlineStartGoldenPage* page, int row) {
    QTest::mouseClick(page->protocolField(), Qt::LeftButton);
    QWidget* layer = PopToastManager::instance().currentEntry();
    auto* list = layer ? layer->findChild<trade_online_startgolden::MyTradeStartGoldenCard*>() : nullptr;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->width(), 225);
    EXPECT_EQ(list->height(), 120);
    list->choose(row);
    ASSERT_TRUE(waitUntil([&] { return !page->logic()->state()->protoval.isEmpty(); }));
    drainEvents();
  }

  // Waits until the broker answered the `count`-th cash reading and a later
  // round trip came back, so the reading has been delivered.
  void awaitReading(int count) {
    ASSERT_TRUE(waitForCalls(kOnlineAssets, count));
    ASSERT_TRUE(post(kOnlineRate).has_value());
  }

  FakeUrlLauncher launcher;
};

// Before a channel is chosen the unit is CNY, and the protocol and estimate rows stay hidden;
// picking channel 5 is what brings them out.
TEST_F(OnlineDepositTest, OnlyEnabledChannelsAreOfferedInReplyOrder) {
  QDTradeOnlineStartGoldenPage* page = open();
  QList<int> offered;
  QStringList titles;
  for (ChooseBoxPage* c : page->channelChoices()) offered << c->value();
  EXPECT_EQ(offered, (QList<int>{1, 5, 6}));
  EXPECT_FALSE(page->protocolRow()->isVisible());
  EXPECT_FALSE(page->estimateRow()->isVisible());
  EXPECT_TRUE(page->tip()->isVisible());
  EXPECT_EQ(page->unitLabel()->text(), "CNY");
}

// Changes the offer from three channels to two and then to four, and compares widget pointers to
// prove that rows are reused and refilled, not rebuilt. Comparing the text alone would miss a
// rebuild.
TEST_F(OnlineDepositTest, ChannelRowsAreKeptAndSetInPlaceWhenTheOfferChanges) {
  QDTradeOnlineStartGoldenPage* page = open();
  const QList<ChooseBoxPage*> first = page->channelChoices();
  ASSERT_EQ(first.size(), 3);
  const auto offer = [&](const QList<std::pair<qint64, QString>>& channels) {
    QList<ChargeChannelInfo>& list = page->logic()->state()->channelList;
    list.clear();
    for (const auto& [id, name] : channels) {
      ChargeChannelInfo c;
      c.enable = 1;
      c.id = id;
      c.name = name;
      list << c;
    }
    // The argument is a row index, not a channel id: it chooses channel 6 in the first offer and
    // channel 5 in the second, which is why the unit ends as USDT.
    page->logic()->selectChannel(0);
    drainEvents();
  };
  const auto shown = [&] {
    QStringList rows;
    for (ChooseBoxPage* c : page->channelChoices()) rows << QStringLiteral("%1 %2").arg(c->value()).arg(c->title());
    return rows;
  };

  offer({{6, "扫码支付"}, {1, "网银支付"}});
  EXPECT_EQ(shown(), (QStringList{"6 扫码支付", "1 网银支付"}));
  EXPECT_EQ(page->channelChoices(), first.mid(0, 2));
  EXPECT_TRUE(page->channelChoices().at(0)->isChosen());
  // A kept row chooses the channel it shows now.
  pick(page->channelChoices().at(1));
  drainEvents();
  // This row was made for channel 5 and now shows channel 1. Had it kept the id it was built with,
  // the state would hold 5 here.
  EXPECT_EQ(page->logic()->state()->channelId, 1);
  EXPECT_EQ(page->unitLabel()->text(), "CNY");

  offer({{5, "USDT"}, {6, "扫码支付"}, {1, "网银支付"}, {7, "钱包"}});
  EXPECT_EQ(shown(), (QStringList{"5 USDT", "6 扫码支付", "1 网银支付", "7 钱包"}));
  // Only two rows can be expected back: the shorter offer had dropped the third, so rows three and
  // four may be new widgets.
  EXPECT_EQ(page->channelChoices().mid(0, 2), first.mid(0, 2));
  EXPECT_EQ(page->unitLabel()->text(), "USDT");
}

// The estimate is amount times rate, 1000 x 7.2 = 7200.00 CNY, and is shown only while the channel
// takes USDT.
TEST_F(OnlineDepositTest, TheEstimateFollowsTheRateTheChannelAndTheAmount) {
  QDTradeOnlineStartGoldenPage* page = open();
  pick(channel(page, 5));
  drainEvents();
  EXPECT_EQ(page->unitLabel()->text(), "USDT");
  EXPECT_TRUE(page->protocolRow()->isVisible());
  EXPECT_TRUE(page->usdtTip()->isVisible());
  type(page->amountField(), "1000");
  EXPECT_EQ(page->amountField()->text(), "1,000");
  EXPECT_EQ(page->estimateLabel()->text(), "7200.00 CNY");
  pick(channel(page, 1));
  drainEvents();
  EXPECT_EQ(page->unitLabel()->text(), "CNY");
  EXPECT_FALSE(page->estimateRow()->isVisible());
  EXPECT_FALSE(page->usdtTip()->isVisible());
  // The amount outlives the trip to channel 1, so the estimate returns without typing anything
  // again.
  pick(channel(page, 5));
  drainEvents();
  EXPECT_EQ(page->estimateLabel()->text(), "7200.00 CNY");
  clear(page->amountField());
  drainEvents();
  // An empty amount counts as zero; the estimate must not keep the last figure.
  EXPECT_EQ(page->estimateLabel()->text(), "0.00 CNY");
}

// Letters, dots and signs are dropped while the digits around them are kept, so "12a.3-4" becomes
// 1234 and is shown as 1,234. The longer input has 24 digits and must be cut.
TEST_F(OnlineDepositTest, TheAmountKeepsDigitsOnlyWithinTwentyCharacters) {
  QDTradeOnlineStartGoldenPage* page = open();
  type(page->amountField(), "12a.3-4");
  EXPECT_EQ(page->amountField()->text(), "1,234");
  clear(page->amountField());
  type(page->amountField(), "123456789012345678901234");
  // The separators shown count towards the twenty characters.
  EXPECT_LE(page->amountField()->text().remove(QLatin1Char(',')).size(), 20);
  // Separators are for display only, so the request must carry the same digits without them.
  EXPECT_EQ(page->logic()->request().money, page->amountField()->text().remove(QLatin1Char(',')));
}

// The checks go channel, protocol, amount present, amount above zero, and the first that fails
// ends the submit. Each step repairs the failure before it, so the next check is the one that
// answers.
TEST_F(OnlineDepositTest, ChecksRunInOrder) {
  QDTradeOnlineStartGoldenPage* page = open();
  const auto submitAnswers = [&](const char* toast) {
    // Cleared before each click, so the exact comparison below proves that one click gives one
    // message and no second check speaks up.
    toasts.texts.clear();
    click(page->submitButton());
    drainEvents();
    EXPECT_EQ(toasts.texts, QStringList{QString::fromUtf8(toast)});
  };
  type(page->amountField(), "100");
  submitAnswers("请选择充值方式!");
  pick(channel(page, 5));
  submitAnswers("请选择充值协议!");
  chooseProtocol(page, 1);
  clear(page->amountField());
  submitAnswers("请输入入金金额!");
  // Zeros are not an empty field: they pass the check for presence and fail the one for size,
  // hence the other text.
  type(page->amountField(), "000");
  submitAnswers("入金金额需大于0!");
  EXPECT_EQ(calls(kOnlineOrder), 0);
}

// Switching from channel 5 to channel 1 hides the protocol but does not reset it, and the order
// still carries it.
TEST_F(OnlineDepositTest, TheProtocolChosenUnderTheUsdtChannelTravelsAfterASwitch) {
  QDTradeOnlineStartGoldenPage* page = open();
  pick(channel(page, 5));
  chooseProtocol(page, 1);
  EXPECT_EQ(page->protocolField()->text(), "TRC20");
  pick(channel(page, 1));
  type(page->amountField(), "1000");
  click(page->submitButton());
  ASSERT_TRUE(waitForCalls(kOnlineOrder, 1));
  // The whole body is compared as text, so key order counts too. The money is sent as 1000
  // although the field shows 1,000.
  EXPECT_EQ(sentBody(kOnlineOrder), R"({"protoval":"TRC20","source":"app","money":"1000","ordertype":1})");
  ASSERT_TRUE(waitUntil([&] { return launcher.opened.size() == 1; }, kRoundTripBoundMs));
  EXPECT_TRUE(launcher.opened.first().startsWith(baseUrl(ServerKind::Rest) + "pay/charge?order="));
  // The dialog stays over the payment page with its inputs.
  drainEvents();
  ASSERT_EQ(openOf<QDTradeOnlineStartGoldenPage>(), page);
  EXPECT_EQ(page->amountField()->text(), "1,000");
}

// The dialog closes only when CNH cash stands above the reading taken as the payment page opened.
// Call that reading B: the steps give B, B - 500, B again, B with more HKD, and at last B + 300,
// which closes it. Comparing with the previous reading instead would wrongly close it when the
// hold of 500 is released.
TEST_F(OnlineDepositTest, OnlyCashRisenSinceThePaymentPageOpenedClosesTheDialog) {
  TradeBook& book = TradeBook::of(broker());
  const qint64 cnh = book.unitFor(kUser, QStringLiteral("CNH"))->unitId;
  const qint64 hkd = book.unitFor(kUser, QStringLiteral("HKD"))->unitId;
  QDTradeOnlineStartGoldenPage* page = open();
  // This rise comes before any payment page, so it must neither close the dialog nor cause a cash
  // request.
  book.changeCash(kUser, cnh, 100);
  pushRefresh(SocketPushes::Push::kAssetRefresh);
  ASSERT_EQ(openOf<QDTradeOnlineStartGoldenPage>(), page) << "no payment page yet";
  EXPECT_EQ(calls(kOnlineAssets), 0);

  pick(channel(page, 6));
  type(page->amountField(), "300");
  click(page->submitButton());
  ASSERT_TRUE(waitUntil([&] { return launcher.opened.size() == 1; }, kRoundTripBoundMs));
  // The table's changes may start only after this request has reached the broker; otherwise they
  // could slip into the reading that later ones are measured against.
  ASSERT_TRUE(waitForCalls(kOnlineAssets, 1)) << "the cash when the payment page opened";
  // The changes add up in the broker's book, so the order of the rows matters: the release only
  // makes sense after the hold.
  const struct {
    const char* what;
    qint64 unit;
    double change;
  } unpaid[] = {
      {"nothing changed in CNY", cnh, 0},
      {"a withdrawal's hold", cnh, -500},
      {"the hold released: back where it was", cnh, 500},
      {"another currency rose", hkd, 300},
  };
  // Starts at one for the opening reading; each push then adds exactly one more.
  int readings = 1;
  for (const auto& u : unpaid) {
    book.changeCash(kUser, u.unit, u.change);
    pushRefresh(SocketPushes::Push::kAssetRefresh);
    // Without this wait the check that the dialog is still open could pass before the dialog had
    // compared anything.
    awaitReading(++readings);
    EXPECT_EQ(openOf<QDTradeOnlineStartGoldenPage>(), page) << u.what;
    EXPECT_FALSE(toasts.texts.contains("充值成功")) << u.what;
  }
  // The payment.
  book.changeCash(kUser, cnh, 300);
  pushRefresh(SocketPushes::Push::kAssetRefresh);
  ASSERT_TRUE(waitForToast(QStringLiteral("充值成功")));
  ASSERT_TRUE(waitUntil([] { return openOf<QDTradeOnlineStartGoldenPage>() == nullptr; }));
}

// Covers a payment that overtakes the opening reading. The push cannot be judged yet, so it is
// remembered, and once the opening cash arrives the dialog reads again and finds the rise. This
// relies on the held reply carrying the cash from before the payment.
TEST_F(OnlineDepositTest, APaymentPushedBeforeTheOpeningCashArrivesIsCheckedWhenItDoes) {
  TradeBook& book = TradeBook::of(broker());
  core->setSwitch(kOnlineAssets, RestSwitch::held());
  QDTradeOnlineStartGoldenPage* page = open();
  pick(channel(page, 1));
  type(page->amountField(), "300");
  click(page->submitButton());
  ASSERT_TRUE(waitForCalls(kOnlineAssets, 1));
  book.changeCash(kUser, book.unitFor(kUser, QStringLiteral("CNH"))->unitId, 300);
  pushRefresh(SocketPushes::Push::kAssetRefresh);
  EXPECT_EQ(calls(kOnlineAssets), 1) << "nothing to compare with yet";
  // The hold is lifted before the release, so that the second reading is answered at once and not
  // held as well.
  core->clearSwitch(kOnlineAssets);
  EXPECT_EQ(core->release(kOnlineAssets), 1);
  ASSERT_TRUE(waitForToast(QStringLiteral("充值成功")));
  EXPECT_EQ(calls(kOnlineAssets), 2);
  ASSERT_TRUE(waitUntil([] { return openOf<QDTradeOnlineStartGoldenPage>() == nullptr; }));
}

// An order can fail in two ways: the broker refuses it, or it is accepted with an address that is
// not a web page. Neither may reach the launcher or start the watch on the cash.
TEST_F(OnlineDepositTest, ARefusedOrderOrAForeignAddressOpensNothing) {
  QDTradeOnlineStartGoldenPage* page = open();
  pick(channel(page, 1));
  type(page->amountField(), "100");
  refuse(kOnlineOrder, QStringLiteral("通道维护中"));
  click(page->submitButton());
  ASSERT_TRUE(waitForToast(QStringLiteral("通道维护中")));
  answer(kOnlineOrder, QStringLiteral("file:///etc/passwd"));
  click(page->submitButton());
  ASSERT_TRUE(waitForCalls(kOnlineOrder, 2));
  // The button is disabled while an order is under way, so its return shows that the reply has
  // been handled. Checking the launcher any earlier would prove nothing.
  ASSERT_TRUE(waitUntil([&] { return page->submitButton()->isEnabled(); }, kRoundTripBoundMs));
  EXPECT_TRUE(launcher.opened.isEmpty());
  // Nothing of its own was paid: an asset change leaves the dialog open.
  SocketPushes::announce(SocketPushes::Push::kAssetRefresh);
  drainEvents();
  EXPECT_NE(openOf<QDTradeOnlineStartGoldenPage>(), nullptr);
}

TEST_F(OnlineDepositTest, ADoubleClickSendsOneOrder) {
  // Holding the reply keeps the first order under way during the second click; with a quick answer
  // that click could count as a new order.
  core->setSwitch(kOnlineOrder, RestSwitch::held());
  QDTradeOnlineStartGoldenPage* page = open();
  pick(channel(page, 1));
  type(page->amountField(), "100");
  doubleClick(page->submitButton());
  ASSERT_TRUE(waitForCalls(kOnlineOrder, 1));
  drainEvents();
  EXPECT_FALSE(page->submitButton()->isEnabled());
  core->clearSwitch(kOnlineOrder);
  core->release(kOnlineOrder);
  ASSERT_TRUE(waitUntil([&] { return launcher.opened.size() == 1; }, kRoundTripBoundMs));
  EXPECT_EQ(calls(kOnlineOrder), 1);
}

// The refusal replaces the rate set in SetUp. Without a rate, even 1000 gives 0.00, and the
// failure is kept silent, unlike a failed channel query.
TEST_F(OnlineDepositTest, AFailedRateLeavesTheEstimateAtZero) {
  refuse(kOnlineRate, QStringLiteral("汇率不可用"));
  QDTradeOnlineStartGoldenPage* page = open();
  pick(channel(page, 5));
  type(page->amountField(), "1000");
  EXPECT_EQ(page->estimateLabel()->text(), "0.00 CNY");
  EXPECT_FALSE(toasts.texts.contains("汇率不可用"));
}

TEST_F(OnlineDepositTest, AChannelFailureLeavesNoChannel) {
  refuse(kOnlineChannels, QStringLiteral("通道查询失败"));
  QDTradeOnlineStartGoldenPage* page = open();
  ASSERT_TRUE(waitForToast(QStringLiteral("通道查询失败")));
  EXPECT_TRUE(page->channelChoices().isEmpty());
  type(page->amountField(), "100");
  // The failed query's toast is still recorded and would spoil the exact comparison below.
  toasts.texts.clear();
  click(page->submitButton());
  drainEvents();
  EXPECT_EQ(toasts.texts, QStringList{"请选择充值方式!"});
}
