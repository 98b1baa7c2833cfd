/*
 * Drives the dialog that changes an exercise order with simulated clicks and keys, then reads its
 * labels, the toasts and the request it sends. The order comes in as JSON with its contract, whose
 * figures feed the income estimate and which may be absent. Confirming leaves a recorded `change`
 * call that the test takes and answers itself. A refusal leaves the dialog open for another try; a
 * success closes it and reloads the orders, so the page must not be used after that.
 */
#include "pages/trade/pc/trade_options/order_modify/exercise_modify_page.h"
#include "pages/trade/pc/trade_options/option_order/option_order_fixture.h"
#include "pages/trade/pc/trade_options/order_modify/exercise_modify_logic.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_button_page.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/widget_test_window.h"

#include <QDir>
#include <QLabel>

class ExerciseModifyPageTest : public OptionOrderFixture {
 protected:
  void SetUp() override {
    OptionOrderFixture::SetUp();
    window = makeTestWindow(900, 700);
  }
  // Dialogs are closed and the events they post are drained while the window and the base fixture
  // still stand.
  void TearDown() override {
    for (Dialog* d : Dialog::openDialogs()) d->close();
    drainEvents();
    window.reset();
    OptionOrderFixture::TearDown();
  }
  // priceType 1 gives a limit order, 2 an average-price one.
  static QJsonObject exerciseOrder(qint64 priceType = 1) {
    QJsonObject d = orderJson(6001, 2);
    d["principal"] = "500000";
    d["priceType"] = priceType;
    d["orderPrice"] = "12";
    d["structs"] = "8080";
    d["innerCode"] = "00700_XHKG";
    d["principalAppleXq"] = "500000";
    return d;
  }
  // openPrice is the S0 and canNominalPrice the K of the estimate worked out below.
  static std::optional<OptionsPositionInfo> contract() {
    return OptionsPositionInfo::fromJson(QJsonObject{{"id", 9101}, {"openPrice", 10}, {"canNominalPrice", "8"}});
  }
  // The JSON must parse to an order, as the result is dereferenced at once. The exposure check is
  // an EXPECT because the ASSERT macros need a function that returns void.
  ExerciseModifyPage* open(const QJsonObject& json, const std::optional<OptionsPositionInfo>& model = contract()) {
    page = ExerciseModifyPage::open(window.get(), *UnderlyingDetail::fromJson(json), model, orderServices());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page.data()));
    return page;
  }
  // Delete is pressed before typing because an empty `text` sends no key that would replace the
  // selection.
  void type(MyAlertFieldPage* field, const QString& text) {
    field->field()->selectAll();
    QTest::keyClick(field->field(), Qt::Key_Delete);
    QTest::keyClicks(field->field(), text);
    drainEvents();
  }
  void save(const QString& name) {
    page->panel()->grab().save(QDir::temp().filePath("option-modify-exercise-" + name + ".png"));
  }

  std::unique_ptr<QWidget> window;
  QPointer<ExerciseModifyPage> page;
};

TEST_F(ExerciseModifyPageTest, OpensWithTheOrderAndTheIncomeFromItsContract) {
  open(exerciseOrder());
  EXPECT_EQ(page->titleBar()->titleLabel()->text(), "订单修改");
  EXPECT_EQ(page->valueOf("订单类型"), "行权");
  EXPECT_EQ(page->valueOf("可行权名义本金"), "500,000 HKD");
  EXPECT_EQ(page->principalField()->field()->text(), "500,000");
  // 8080, S0 10, K 8, N 500,000, P 12: 0.2 × N + N / S0 × (P − S0) × 0.8.
  EXPECT_EQ(page->valueOf("预估行权收益"), "180,000.00 HKD");
  // At 9 the formula above would give 60,000. The expected figure is N / S0 × (P − K) = 50,000 ×
  // (9 − 8).
  type(page->priceField(), "9");
  EXPECT_EQ(page->valueOf("预估行权收益"), "50,000.00 HKD");
  save("limit");
}

TEST_F(ExerciseModifyPageTest, WithoutTheContractTheEstimateReadsDashes) {
  open(exerciseOrder(), std::nullopt);
  EXPECT_EQ(page->valueOf("预估行权收益"), "-- HKD");
  tap(page->confirmButton());
  drainEvents();
  const QList<Call> sent = take("change");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_FALSE(body(sent[0]).contains("ykMoney"));
}

// The cap is 500,000. 600,000 is a multiple of 100,000 but above it, and 150,000 is below it but
// no multiple, so both conditions are tried apart.
TEST_F(ExerciseModifyPageTest, TheNotionalIsTheWholeCapOrWholeHundredThousandsBelowIt) {
  open(exerciseOrder());
  const struct {
    const char* principal;
    bool passes;
  } cases[] = {{"500000", true},  {"300000", true},  {"100000", true},
               {"550000", false}, {"600000", false}, {"150000", false},
               {"0", false},      {"", false},       {"99999999999999999999", false}};
  for (const auto& c : cases) {
    type(page->principalField(), c.principal);
    tap(page->confirmButton());
    drainEvents();
    // Taking the calls also empties the record, so the count is for this case alone.
    const QList<Call> sent = take("change");
    EXPECT_EQ(sent.size(), c.passes ? 1 : 0) << c.principal;
    if (!c.passes) {
      // value() yields an empty string when there is no toast, which fails the check instead of
      // reading outside the list.
      EXPECT_EQ(toast.texts.value(toast.texts.size() - 1),
                Texts::tr(QStringLiteral("请输入10W的倍数或全部可行权名义本金!")))
          << c.principal;
    } else {
      EXPECT_EQ(sent[0].body, QStringLiteral(R"({"id":6001,"principal":"%1","priceType":"1","orderPrice":"12",)"
                                             R"("orderTime":"10:15-15:55"})")
                                  .arg(QString(c.principal).remove(u',')));
      // A failed answer keeps the dialog open for the next case; a success would close it.
      sent[0].fail(refused("x"));
      drainEvents();
    }
  }
  // The loop ends on a refused principal, so a good one is put back first; otherwise the price
  // check could not be told apart.
  type(page->principalField(), "500000");
  type(page->priceField(), "0.00");
  tap(page->confirmButton());
  drainEvents();
  EXPECT_EQ(toast.texts.last(), Texts::tr(QStringLiteral("价格不能为0")));
}

TEST_F(ExerciseModifyPageTest, AnAveragePriceOrderStartsFromTheDefaultWindowAndSucceeds) {
  open(exerciseOrder(2));
  EXPECT_EQ(page->wayChooser()->box()->shownText(), "均价");
  EXPECT_EQ(page->startLabel()->text(), "10:15");
  EXPECT_EQ(page->valueOf("预估行权收益"), "");  // hidden with the limit row
  save("average");
  tap(page->confirmButton());
  drainEvents();
  take("change")[0].answer(ok());
  drainEvents();
  EXPECT_EQ(toast.texts.last(), QStringLiteral("订单修改已提交!"));
  EXPECT_EQ(orderReloads, 1);
  // The QPointer turns null once the dialog is deleted.
  EXPECT_FALSE(page);
}
