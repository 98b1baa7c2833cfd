// Each session's order forms hold that session's customer, whoever was
// signed in before: after the demo customer's or the trader's session, whose
// forms offer the order button, the institution (48) is offered none, when
// the trade page first shows or later, and its forms hold its own stored
// user. That the button follows a change of rights at once rather than a
// frame later cannot be seen from here (each session's forms are new, and
// the institution's button is hidden before its user is read as after): the
// form page's own test takes that (TradeFormPageTest).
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
  // The trade page shown: what its forms show as soon as it shows, then once settled.
  std::pair<std::string, std::string> visitTrade() {
    showPage(MainState::kTrade);
    const std::string first = shownButtons();
    settle();
    return {first, shownButtons()};
  }
};

TEST_P(TradeFormRightsTest, TheInstitutionsFormsFollowItsOwnRightsNotThePreviousCustomers) {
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
