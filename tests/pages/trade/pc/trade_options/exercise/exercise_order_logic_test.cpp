/*
 * Checks the exercise order controller without its page: a test loads a contract, feeds notional
 * and price through the controller's edit methods and confirms. Those edits drive the income
 * estimate, while confirming runs the amount check and then the check of the chosen way before one
 * request is recorded. The request stays pending until it is answered or refused, and that outcome
 * decides whether the controller closes and the contracts reload. Contracts come from shared
 * samples, with single keys changed or removed for a case.
 */
#include "pages/trade/pc/trade_options/exercise/exercise_order_logic.h"

#include "pages/trade/pc/trade_options/option_fixture.h"
#include "pages/trade/pc/trade_options/option_trade/contract_samples.h"

#include <QSignalSpy>

using namespace ContractSamples;

class ExerciseOrderLogicTest : public OptionFixture {
 protected:
  ExerciseOrderLogic* open(const QJsonObject& json = contract(9101)) {
    logic = new ExerciseOrderLogic(recordingServices());
    // Set before the scope is opened, which reads the owner back from the controller. The contract
    // is loaded only after the registration.
    logic->setOwner(ExerciseOrderLogic::nextOwner());
    {
      ControllerRegistry::OwnerScope scope(logic->owner());
      ControllerRegistry::put(logic);
    }
    logic->updatePrice(*OptionsPositionInfo::fromJson(json));
    s = logic->state();
    return logic;
  }
  QStringList sureToasts() {
    // Earlier toasts, such as a refusal from the previous round, must not count towards this
    // confirm.
    toast.texts.clear();
    logic->sure();
    return toast.texts;
  }

  ExerciseOrderLogic* logic = nullptr;
  ExerciseOrderState* s = nullptr;
};

TEST_F(ExerciseOrderLogicTest, OpensWithAnEmptyNotionalTheCurrentPriceAndNoEstimate) {
  // An undefined value in a JSON object means that the key is absent, so the missing currency
  // shows as an empty text and not as a default.
  open(with(contract(9101, "600519_XSHG"), "accountCurrency", QJsonValue::Undefined));
  EXPECT_EQ(s->principalController.text(), "");
  EXPECT_EQ(s->priceController.text(), "9.5");
  EXPECT_EQ(s->incomeText, "--");
  EXPECT_EQ(s->orderCurrency, "");
  // The window of a Shanghai underlying ends 14:55; now is 10:00.
  EXPECT_EQ(s->underlyingType, 3);
  EXPECT_EQ(s->windowStart, "2026-03-05 10:15");
  EXPECT_EQ(s->windowEnd, "2026-03-05 14:55");
  // This opens a second controller while the first is still registered; each has its own owner,
  // and s now points at the new state.
  open(contract(9102, "00700_XHKG"));
  EXPECT_EQ(s->orderCurrency, "HKD");
  EXPECT_EQ(s->windowEnd, "2026-03-05 15:55");
}

// Only notional and price edits recompute the estimate; the way does not.
TEST_F(ExerciseOrderLogicTest, TheEstimateFollowsTheNotionalAndThePrice) {
  open();  // 8080, S0 10, K 8, the current price 9.5
  // At 9.5, between K and S0, the plain gain counts: 1,000,000 × (9.5 - 8) / 10 = 150,000.
  logic->getEstimatedExerciseIncome("1000000");
  EXPECT_EQ(s->principalController.text(), "1,000,000");
  EXPECT_EQ(s->incomeText, "150,000.00");
  // Above S0 the part up to S0 counts in full and 80% of the rest is kept: 1,000,000 × (2 + 0.8 ×
  // 2) / 10 = 360,000.
  logic->setPriceText("12");
  EXPECT_EQ(s->incomeText, "360,000.00");
  // Below K the estimate is a real zero, unlike the dashes shown when an input is missing.
  logic->setPriceText("7");
  EXPECT_EQ(s->incomeText, "0.00");
  logic->selectOrderWay(ExerciseOrderState::kAverage);
  logic->selectOrderWay(ExerciseOrderState::kLimit);
  EXPECT_EQ(s->incomeText, "0.00");
  logic->getEstimatedExerciseIncome("");
  EXPECT_EQ(s->incomeText, "--");
  // Without an initial price there is no estimate.
  open(with(contract(9105), "openPrice", QJsonValue::Undefined));
  logic->getEstimatedExerciseIncome("1000000");
  EXPECT_EQ(s->incomeText, "--");
}

TEST_F(ExerciseOrderLogicTest, TheNotionalIsTheWholeCapOrWholeStepsBelowIt) {
  open();  // cap 1,250,000
  const struct {
    const char* typed;
    bool accepted;
  } cases[] = {{"1250000", true}, {"1200000", true}, {"100000", true}, {"1300000", false},
               {"150000", false}, {"0", false},      {"", false},      {"99999999999999999999", false}};
  // The cap of 1,250,000 is no multiple of 100,000 and passes only as the whole cap. 1,200,000 is
  // twelve steps, 150,000 falls between steps, and 1,300,000 is a clean multiple but over the cap.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    logic->getEstimatedExerciseIncome(QString::fromLatin1(c.typed));
    const QStringList toasts = sureToasts();
    const QList<Call> sent = take("order");
    if (c.accepted) {
      EXPECT_TRUE(toasts.isEmpty());
      ASSERT_EQ(sent.size(), 1);
      // Refusing the order frees the controller for the next case; a pending order would swallow
      // the next confirm.
      sent[0].fail(refused("x"));
    } else {
      EXPECT_EQ(toasts, QStringList{ExerciseOrderLogic::kAmountMessage});
      EXPECT_TRUE(sent.isEmpty());
    }
  }
  // An empty cap: only its own value, 0, would pass, and 0 is refused first.
  open(with(contract(9104), "canNominalPrincipal", ""));
  logic->getEstimatedExerciseIncome("100000");
  EXPECT_EQ(sureToasts(), QStringList{ExerciseOrderLogic::kAmountMessage});
}

TEST_F(ExerciseOrderLogicTest, TheWaysCheckTheirOwnInput) {
  open();
  // A valid notional comes first, since a bad amount would be refused before the price is looked
  // at.
  logic->getEstimatedExerciseIncome("1000000");
  for (const char* price : {"", "0", "0.00"}) {
    logic->setPriceText(QString::fromLatin1(price));
    // The first character of an empty string is its terminator, so the condition picks the message
    // for a missing price there and the one for zero otherwise.
    EXPECT_EQ(sureToasts(), QStringList{QString::fromUtf8(*price ? "价格不能为0" : "请输入价格")}) << price;
  }
  logic->selectOrderWay(ExerciseOrderState::kAverage);
  // The price is still 0.00 from the loop, yet only the window is complained about. Equal times
  // are refused too.
  logic->setWindowTime(0, QTime(15, 0));
  logic->setWindowTime(1, QTime(15, 0));
  EXPECT_EQ(sureToasts(), QStringList{"结束时间不能比开始时间早!"});
  logic->selectOrderWay(ExerciseOrderState::kMarket);
  EXPECT_TRUE(sureToasts().isEmpty()) << "the market way checks no price";
  EXPECT_EQ(take("order").size(), 1);
}

// The body: 13 keys in order, the six an exercise leaves unset null; the
// estimate and the price text go as they stand even for the market way.
TEST_F(ExerciseOrderLogicTest, TheMarketWayStillSendsTheLastEstimateAndThePriceText) {
  open();
  logic->getEstimatedExerciseIncome("1000000");
  logic->setPriceText("12");
  EXPECT_EQ(s->incomeText, "360,000.00");
  logic->selectOrderWay(ExerciseOrderState::kMarket);
  EXPECT_EQ(s->incomeText, "360,000.00");
  logic->sure();
  const QList<Call> sent = take("order");
  ASSERT_EQ(sent.size(), 1);
  // The principal goes out as bare digits while the estimate keeps its grouping commas, and id is
  // the contract's own id as text. The comparison also fixes the key order.
  EXPECT_EQ(sent[0].body,
            R"({"principal":"1000000","orderTime":"10:15-15:55","orderType":"2","priceType":"3","frozenFee":null,)"
            R"("inquiryItemUid":null,"commodityId":null,"id":"9101","ykMoney":"360,000.00","orderPrice":"12",)"
            R"("optionRate":null,"principalEn":null,"cny":"HKD"})");
}

TEST_F(ExerciseOrderLogicTest, SendsOnceAndReloadsTheContractsOnSuccess) {
  open();
  QSignalSpy closed(logic, &ExerciseOrderLogic::closeRequested);
  // Text that is already grouped is accepted just like bare digits.
  logic->getEstimatedExerciseIncome("1,200,000");
  logic->sure();
  logic->sure();  // a second click while the first is on its way
  QList<Call> sent = take("order");
  ASSERT_EQ(sent.size(), 1);
  // A refusal shows the server's message but neither closes nor reloads, and it lets the confirm
  // below send a new request.
  sent[0].fail(refused("该合约当前不可行权"));
  EXPECT_EQ(toast.texts.last(), "该合约当前不可行权");
  EXPECT_TRUE(closed.isEmpty());
  EXPECT_EQ(contractReloads, 0);

  logic->sure();
  sent = take("order");
  ASSERT_EQ(sent.size(), 1);
  // Acceptance does the rest in one go: the toast, one close signal, one reload and the removal
  // from the registry.
  sent[0].answer(ok());
  EXPECT_EQ(toast.texts.last(), "订单申请已提交!");
  EXPECT_EQ(closed.size(), 1);
  EXPECT_EQ(contractReloads, 1);
  EXPECT_FALSE(ControllerRegistry::find<ExerciseOrderLogic>());
}
