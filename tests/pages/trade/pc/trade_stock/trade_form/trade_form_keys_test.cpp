/*
 * Checks how the buy and sell forms answer Tab, Return and the arrow keys. Each test starts from a
 * form that is ready to submit, puts the focus on one of the state's focus nodes, sends keys and
 * reads back the focus, the field texts and the recorded confirm dialogs. What a key does depends
 * on where the focus is, so the focus has to be set before a press that relies on it.
 */
#include "pages/trade/pc/trade_stock/trade_form/trade_form_fixture.h"

// The keys of both forms, acted on through EventKeyBoard.
class TradeFormKeysTest : public TradeFormFixture {
 protected:
  void SetUp() override {
    TradeFormFixture::SetUp();
    // 10000 of cash at the price of 2.5 buys 4,000, as many as the position held below, so one
    // table of expected quantities serves both sides.
    state->stockUnitAssetInfoWallet.fycash = 10000;
    StockPositionInfo held;
    held.innerCode = hk;
    held.availableCount = 4000;
    state->positionMap.putIfAbsent(held);
  }
  TradeFormLogic* ready(bool sell) {
    // The branches yield different pointer types; casting one to the shared base lets the other
    // convert and the conditional compile.
    TradeFormLogic* form = sell ? static_cast<TradeFormLogic*>(startSell()) : startBuy();
    bindFocus(form->formState());
    choose(form, hk, rulesOf(1000, 1000), 2.5);
    return form;
  }

  const QString hk = QStringLiteral("00700_XHKG");
};

// The fractions of 4,000 are all, a half, a third and a quarter. The third, 1,333, is cut to the
// lot of 1,000, which is why part2 and part3 show the same quantity.
TEST_F(TradeFormKeysTest, TabWalksTheFormAppliesTheFractionsAndSubmitsTheQuarter) {
  for (bool sell : {false, true}) {
    SCOPED_TRACE(sell ? "sell" : "buy");
    TradeFormLogic* form = ready(sell);
    TradeFormState* s = form->formState();
    s->tradeTypeFocus->requestFocus();
    const struct {
      const char* focus;
      const char* quantity;  // nullptr: unchanged
    } steps[] = {{"code", nullptr},  {"price", nullptr}, {"num", nullptr},  {"part0", "4,000"},
                 {"part1", "2,000"}, {"part2", "1,000"}, {"part3", "1,000"}};
    for (const auto& step : steps) {
      press(Qt::Key_Tab);
      EXPECT_EQ(focused(s), step.focus);
      if (step.quantity) {
        EXPECT_EQ(s->tradeNumVC->text(), step.quantity) << step.focus;
      }
    }
    EXPECT_EQ(s->partIndex, 3);
    // Taken before the key, so the check below does not depend on what the earlier pass left in
    // the list.
    const qsizetype dialogs = confirms.size();
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(s), "type");
    ASSERT_EQ(confirms.size(), dialogs + 1) << "the last fraction submits";
    EXPECT_EQ(confirms.last().info.numText, "1,000");
    closeDialog(confirms.size() - 1);
    s->tradeTypeFocus->unfocus();  // the other form's turn
  }
}

TEST_F(TradeFormKeysTest, TabFromTheCodeFieldFollowsTheOrderAndPriceType) {
  TradeFormLogic* form = ready(false);
  TradeFormState* s = form->formState();
  const struct {
    int type, priceIndex;
    const char* next;
  } cases[] = {{0, 0, "price"}, {1, 1, "num"}, {3, 0, "cfPrice"}, {3, 1, "cfPrice"}};
  // Type 1 with index 1 skips the price field; with type 3 cfPrice comes next whatever the index.
  for (const auto& c : cases) {
    s->tradeTypeIndex = c.type;
    s->priceIndex = c.priceIndex;
    s->stockCodeFocus->requestFocus();
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(s), c.next) << c.type << "/" << c.priceIndex;
  }
  // Type 3 and index 1 still stand from the last case, yet Tab goes on to the price field instead
  // of skipping it.
  s->cfPriceFocus->requestFocus();
  press(Qt::Key_Tab);
  EXPECT_EQ(focused(s), "price");
}

TEST_F(TradeFormKeysTest, ReturnTakesTheFirstHitInTheCodeFieldAndSubmitsElsewhere) {
  TradeFormLogic* form = ready(false);
  TradeFormState* s = form->formState();
  const QString ashare = QStringLiteral("600000_XSHG");

  s->stockCodeFocus->requestFocus();
  press(Qt::Key_Return);  // no hits
  EXPECT_EQ(form->stock(), stock(hk));
  EXPECT_EQ(focused(s), "type");

  // The first hit differs from the security already taken, so a Return that took nothing, or the
  // second hit, would show.
  s->searchList = {stock(ashare), stock(hk)};
  s->stockCodeFocus->requestFocus();
  press(Qt::Key_Return);
  EXPECT_EQ(form->stock(), stock(ashare));
  EXPECT_EQ(focused(s), "type");
  EXPECT_TRUE(confirms.isEmpty());

  // Taking the hit started a load that is not answered here; choosing again gives the form the
  // rules and price it needs to submit.
  choose(form, hk, rulesOf(1000, 1000), 2.5);
  s->tradeNumFocus->requestFocus();
  press(Qt::Key_Return);
  EXPECT_EQ(confirms.size(), 1);
  EXPECT_EQ(focused(s), "type");
}

TEST_F(TradeFormKeysTest, KeysThatDoNothing) {
  TradeFormLogic* form = ready(false);
  TradeFormState* s = form->formState();
  // In this field a key that was acted on would leave a trace: Return a dialog, Tab another focus,
  // Up a quantity of 2,000.
  s->tradeNumFocus->requestFocus();
  press(Qt::Key_Enter, Qt::KeypadModifier);  // the keypad's Enter
  press(Qt::Key_Return, Qt::NoModifier, /*autoRepeat=*/true);
  press(Qt::Key_Tab, Qt::NoModifier, /*autoRepeat=*/true);
  press(Qt::Key_Up, Qt::NoModifier, /*autoRepeat=*/true);
  serveKey(QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
  press(Qt::Key_Escape);
  EXPECT_TRUE(confirms.isEmpty());
  EXPECT_EQ(focused(s), "num");
  EXPECT_EQ(s->tradeNumVC->text(), "1,000");

  // The focus outside the form.
  s->tradeNumFocus->unfocus();
  press(Qt::Key_Return);
  press(Qt::Key_Tab);
  press(Qt::Key_Up);
  EXPECT_TRUE(confirms.isEmpty());
  EXPECT_EQ(focused(s), "none");
  EXPECT_EQ(s->tradeNumVC->text(), "1,000");
}

TEST_F(TradeFormKeysTest, ArrowsStepTheFocusedField) {
  TradeFormLogic* form = ready(true);
  TradeFormState* s = form->formState();
  s->tradeNumFocus->requestFocus();
  // Up adds a lot of 1,000, Down further on takes off a tick of 0.01, and the amount follows both:
  // 2000 × 2.49 = 4980.
  press(Qt::Key_Up);
  EXPECT_EQ(s->tradeNumVC->text(), "2,000");
  s->tradePriceFocus->requestFocus();
  press(Qt::Key_Down);
  EXPECT_EQ(s->tradePriceVC->text(), "2.490");
  EXPECT_DOUBLE_EQ(static_cast<TradeSellLogic*>(form)->state()->sellAmount, 2000 * 2.49);
  // With the focus on the page itself there is no field to step, so both texts stay.
  s->pageFocus->requestFocus();
  press(Qt::Key_Up);
  EXPECT_EQ(s->tradePriceVC->text(), "2.490");
  EXPECT_EQ(s->tradeNumVC->text(), "2,000");
}
