/*
 * Opens the change dialog for an open order and checks its starting values, the fee it works out,
 * the order of its input checks and the request it sends. A confirm runs through the input checks,
 * then the comparison of the fee with the available principal, and then either asks the user or
 * sends the change. The replies are given by hand, so the tests can look at the dialog while a
 * request is on its way, after a refusal and after success.
 */
#include "pages/trade/pc/trade_options/order_modify/build_modify_page.h"
#include "pages/trade/pc/trade_options/option_order/option_order_fixture.h"
#include "pages/trade/pc/trade_options/order_modify/build_modify_logic.h"
#include "pages/trade/pc/trade_options/widget/custom_ruvo_dialog.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_button_page.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/widget_test_window.h"

#include <QDir>
#include <QLabel>

// One page is followed at a time; TearDown closes whatever dialogs are left before the window
// goes.
class BuildModifyPageTest : public OptionOrderFixture {
 protected:
  void SetUp() override {
    OptionOrderFixture::SetUp();
    window = makeTestWindow(900, 700);
  }
  void TearDown() override {
    for (Dialog* d : Dialog::openDialogs()) d->close();
    drainEvents();
    window.reset();
    OptionOrderFixture::TearDown();
  }
  // The parameters are what the tests vary: the notional that may be applied for, the price type,
  // the account currency and the available principal. The order itself is 1,000,000 at a rate of
  // 4.50%, a fee of 45,000.
  static QJsonObject openOrder(const QString& appleEn = "3000000", qint64 priceType = 1, const QString& account = "HKD",
                               const QString& available = "8000000.00") {
    QJsonObject d = orderJson(5040, 1);
    d["principal"] = "1000000";
    d["priceType"] = priceType;
    d["orderPrice"] = "365.5";
    d["optionRate"] = "4.50%";
    d["innerCode"] = "00700_XHKG";
    d["accountCurrency"] = account;
    d["principalAppleEn"] = appleEn;
    d["principalEn"] = available;
    return d;
  }
  BuildModifyPage* open(const QJsonObject& json) {
    page = BuildModifyPage::open(window.get(), *UnderlyingDetail::fromJson(json), orderServices());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page.data()));
    return page;
  }
  // Clears the field and types key by key, so the input filter and the recalculation run as they
  // do for a user. An empty text leaves the field empty.
  void type(MyAlertFieldPage* field, const QString& text) {
    field->field()->selectAll();
    QTest::keyClick(field->field(), Qt::Key_Delete);
    QTest::keyClicks(field->field(), text);
    drainEvents();
  }
  // Null when no confirmation is open, which the tests use as the answer "did not ask".
  CustomRuvoDialog* confirmation() const {
    for (Dialog* d : Dialog::openDialogs())
      if (auto* c = dynamic_cast<CustomRuvoDialog*>(d)) return c;
    return nullptr;
  }
  void save(const QString& name) {
    page->panel()->grab().save(QDir::temp().filePath("option-modify-open-" + name + ".png"));
  }

  std::unique_ptr<QWidget> window;
  // Becomes null when the page is destroyed, which is how a test sees that a successful change
  // closed it.
  QPointer<BuildModifyPage> page;
};

TEST_F(BuildModifyPageTest, OpensWithTheOrdersValuesAndTheFeeInTheAccountCurrency) {
  open(openOrder());
  EXPECT_EQ(page->panel()->width(), 650);
  EXPECT_EQ(page->titleBar()->titleLabel()->text(), "订单修改");
  EXPECT_EQ(page->principalField()->field()->text(), "1,000,000");
  EXPECT_TRUE(page->principalField()->field()->isEnabled());
  EXPECT_EQ(page->valueOf("交易账户币种"), "HKD");
  EXPECT_EQ(page->valueOf("可申请名义本金"), "3,000,000 HKD");
  EXPECT_EQ(page->valueOf("预冻结期权费"), "45,000.00 HKD");
  EXPECT_EQ(page->valueOf("总可用本金"), "8,000,000.00 HKD");
  type(page->principalField(), "2000000");
  // The fee follows the typing: 2,000,000 × 4.50% = 90,000.
  EXPECT_EQ(page->valueOf("预冻结期权费"), "90,000.00 HKD");
  save("limit");
}

TEST_F(BuildModifyPageTest, ASmallOrderKeepsItsNotionalAndAnAverageOrderStartsFromTheDefaultWindow) {
  // Only 100,000 may be applied for, below the minimum of 1,000,000, so no valid new notional
  // exists and the field is locked. Price type 2 is the average price.
  open(openOrder("100000", 2));
  EXPECT_FALSE(page->principalField()->field()->isEnabled());
  EXPECT_EQ(page->wayChooser()->box()->shownText(), "均价");
  EXPECT_EQ(page->startLabel()->text(), "10:15");  // not the order's own 09:45
  save("average");
}

TEST_F(BuildModifyPageTest, ChecksRunInOrderAndTheRequestCarriesANumericId) {
  open(openOrder());
  // The notional is checked before the price. It fails when empty, above the 3,000,000 allowed, or
  // off the 100,000 step as 1,050,000 is. The twenty-digit number does not fit 64 bits and must be
  // refused as well. With a valid notional, an empty price and a zero price give different
  // messages.
  const struct {
    const char* principal;
    const char* price;
    const char* message;  // empty: sent
  } cases[] = {
      {"", "365.5", "请填写100万至可申请名义本金以下的数值，且这个数值是10万的倍数!"},
      {"3100000", "365.5", "请填写100万至可申请名义本金以下的数值，且这个数值是10万的倍数!"},
      {"1050000", "365.5", "请填写100万至可申请名义本金以下的数值，且这个数值是10万的倍数!"},
      {"99999999999999999999", "365.5", "请填写100万至可申请名义本金以下的数值，且这个数值是10万的倍数!"},
      {"3000000", "", "请输入下单价格"},
      {"3000000", "0.00", "下单价格不能为0"},
  };
  for (const auto& c : cases) {
    type(page->principalField(), c.principal);
    type(page->priceField(), c.price);
    tap(page->confirmButton());
    drainEvents();
    // value() gives an empty string when there is no toast yet, so a missing message fails the
    // comparison without reading outside the list.
    EXPECT_EQ(toast.texts.value(toast.texts.size() - 1), Texts::tr(QString::fromUtf8(c.message))) << c.principal;
    EXPECT_TRUE(take("change").isEmpty());
  }
  type(page->principalField(), "3000000");
  type(page->priceField(), "366");
  tap(page->confirmButton());
  tap(page->confirmButton());  // a second press while the first is on its way sends nothing
  drainEvents();
  const QList<Call> sent = take("change");
  ASSERT_EQ(sent.size(), 1);
  // The id is a number and the other fields are strings without grouping. The fee is 3,000,000 ×
  // 4.50% = 135,000, and the time window is sent although this is a limit order.
  EXPECT_EQ(sent[0].body,
            R"({"id":5040,"principal":"3000000","priceType":"1","orderPrice":"366","orderTime":"10:15-15:55",)"
            R"("frozenFee":"135000.0"})");
  EXPECT_FALSE(sent[0].loading);
  EXPECT_FALSE(page->confirmButton()->isEnabled());
  // After a refusal the page stays open with its button enabled again, so the same input can be
  // sent once more.
  sent[0].fail(refused("订单当前不可修改"));
  drainEvents();
  EXPECT_EQ(toast.texts.last(), "订单当前不可修改");
  EXPECT_TRUE(page->confirmButton()->isEnabled());
  tap(page->confirmButton());
  drainEvents();
  take("change")[0].answer(ok());
  drainEvents();
  EXPECT_EQ(toast.texts.last(), "订单修改已提交!");
  // One reload of the orders follows the accepted change; the refused attempt caused none.
  EXPECT_EQ(orderReloads, 1);
  EXPECT_FALSE(page);
}

TEST_F(BuildModifyPageTest, AFeeAboveTheAvailablePrincipalAsksFirstAfterTheYuanRate) {
  // The fee is 45,000 HKD. One cent less available asks, an equal amount does not. For CNH and CNY
  // the rate of 1.1 counts: 45,000 × 1.1 = 49,500 is above 45,000 and asks, but is below 50,000
  // and does not.
  const struct {
    const char* account;
    const char* available;
    bool asks;
  } cases[] = {{"HKD", "44999.99", true},
               {"HKD", "45000.00", false},
               {"CNH", "45000.00", true},
               {"CNY", "45000.00", true},
               {"CNH", "50000.00", false}};
  RateInfo rate;
  rate.name = QStringLiteral("RATE_CNH_HKD_STOCK_BUY");
  rate.value = QStringLiteral("1.1");
  InsertionOrderedMap<RateInfo> rates;
  // The rate has to be in place before the pages open and is stored under its own name as key.
  rates.putIfAbsent(rate.name, rate);
  splash.rateMaps = rates;
  for (const auto& c : cases) {
    open(openOrder("3000000", 1, c.account, c.available));
    tap(page->confirmButton());
    drainEvents();
    EXPECT_EQ(confirmation() != nullptr, c.asks) << c.account << " " << c.available;
    // While the confirmation is open nothing has been sent; without one, the single request goes
    // out at once.
    EXPECT_EQ(take("change").size(), c.asks ? 0 : 1);
    // Clears the page and any confirmation, or the next case would find a confirmation left over
    // from this one.
    for (Dialog* d : Dialog::openDialogs()) d->close();
    drainEvents();
  }
}
