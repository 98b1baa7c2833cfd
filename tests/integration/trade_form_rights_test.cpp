// The order forms' buttons follow the signed-in customer's rights from the
// first paint of each session, whoever was signed in before: the institution
// (48) never sees a button that nothing would answer.
#include "session_switch_fixture.h"

#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_page.h"
#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_page.h"
#include "pages/trade/pc/trade_stock/trade_stock_page.h"

#include <QPushButton>

namespace {

enum class Before { kDemo, kTrader };

class TradeFormRightsTest : public SessionSwitchFixture, public ::testing::WithParamInterface<Before> {
 protected:
  // Whether each form's button shows ("buy sell"), as the page lays it out.
  std::string shownButtons() {
    TradeStockPage* stock = tradePage()->stockPage();
    std::string out;
    for (TradeFormPage* form :
         {static_cast<TradeFormPage*>(stock->buyPage()), static_cast<TradeFormPage*>(stock->sellPage())}) {
      const auto* button = form->findChild<QPushButton*>(QStringLiteral("tradeFormSubmit"));
      out += button && button->isVisibleTo(form) ? "shown " : "hidden ";
    }
    return out;
  }
  // The trade page shown: what its forms show when it first paints, then once settled.
  std::pair<std::string, std::string> visitTrade() {
    showPage(MainState::kTrade);
    const std::string first = shownButtons();
    settle();
    return {first, shownButtons()};
  }
};

TEST_P(TradeFormRightsTest, TheInstitutionSeesNoOrderButtonAfterAnotherCustomer) {
  signIn(GetParam() == Before::kDemo ? demo() : trader());
  ASSERT_FALSE(HasFatalFailure());
  const auto [firstBefore, settledBefore] = visitTrade();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(settledBefore, "shown shown ");
  signOutThroughSettings();
  ASSERT_FALSE(HasFatalFailure());

  signIn(organ());
  ASSERT_FALSE(HasFatalFailure());
  const auto [first, settled] = visitTrade();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(first, "hidden hidden ");
  EXPECT_EQ(settled, "hidden hidden ");
  const TradeFormState* form = tradePage()->stockPage()->buyPage()->formLogic()->formState();
  ASSERT_TRUE(form->dbUser.has_value());
  EXPECT_EQ(form->dbUser->userId, DemoUsers::kOrganId);
}

INSTANTIATE_TEST_SUITE_P(Sessions, TradeFormRightsTest, ::testing::Values(Before::kDemo, Before::kTrader),
                         [](const auto& info) { return std::string(info.param == Before::kDemo ? "Demo" : "Trader"); });

}  // namespace
