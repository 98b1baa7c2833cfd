/*
 * Drives the chooser that stands before the two kinds of deposit. It is opened through the account
 * openers, as the application does, and a click on a tile must close it and leave exactly one
 * deposit dialog open. The customer setting is read when the chooser opens, so a case sets it
 * before calling open().
 */
#include "deposit_dialog_fixture.h"

#include "pages/mine/pc/account/account_openers.h"
#include "pages/mine/pc/deposit/golden_tile.h"
#include "pages/mine/pc/deposit/qd_trade_golden_page.h"
#include "pages/mine/pc/deposit/trade_online_startgolden/qd_trade_online_start_golden_page.h"
#include "pages/mine/pc/deposit/trade_startgolden/qd_trade_start_golden_page.h"
#include "support/scoped_customer_config.h"

#include <QJsonArray>
#include <QLabel>

class DepositChooserTest : public DepositDialogFixture {
 protected:
  void SetUp() override {
    DepositDialogFixture::SetUp();
    // The offline deposit asks for the bank cards when it opens; an empty list is enough for these
    // cases.
    answer(QStringLiteral("FinanceAppAPI/user/queryUsersBank"), QJsonArray());
  }
  // Returns null when no chooser is open after the pending events have run.
  QDTradeGoldenPage* open() {
    AccountOpeners::real().deposit();
    drainEvents();
    return openOf<QDTradeGoldenPage>();
  }
  ScopedCustomerConfig customer;
};

TEST_F(DepositChooserTest, OffersTheOnlineTileOnlyWhileTheCustomerDoesAndKeepsItsSize) {
  for (bool online : {false, true}) {
    SCOPED_TRACE(online);
    customer->hideOnlineDepositValue = !online;
    QDTradeGoldenPage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->panel()->size(), QSize(360, 320));
    EXPECT_EQ(page->offlineTile()->label(), QStringLiteral("发起入金"));
    ASSERT_EQ(page->onlineTile() != nullptr, online);
    if (online) {
      EXPECT_LT(page->onlineTile()->y(), page->offlineTile()->y());
    }
    // The gap from the offline tile's bottom edge to the note is 20 pixels, with one tile or with
    // two.
    EXPECT_EQ(page->note()->y() - (page->offlineTile()->y() + page->offlineTile()->height()), 20);
    render(page, online ? "deposit-chooser-two" : "deposit-chooser-one");
    page->close();
    drainEvents();
  }
}

TEST_F(DepositChooserTest, ATileClosesTheChooserBeforeItsDialogOpens) {
  customer->hideOnlineDepositValue = false;
  const struct {
    bool online;
  } cases[] = {{false}, {true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.online);
    QDTradeGoldenPage* page = open();
    GoldenTile* tile = c.online ? page->onlineTile() : page->offlineTile();
    QTest::mouseClick(tile, Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(openOf<QDTradeGoldenPage>(), nullptr);
    ASSERT_EQ(Dialog::openDialogs().size(), 1);
    Dialog* opened = Dialog::openDialogs().first();
    // Checking both types shows that the right dialog opened and also that the other did not.
    EXPECT_EQ(dynamic_cast<QDTradeOnlineStartGoldenPage*>(opened) != nullptr, c.online);
    EXPECT_EQ(dynamic_cast<QDTradeStartGoldenPage*>(opened) != nullptr, !c.online);
    // Closing the deposit goes back to the overview, not to the chooser.
    opened->close();
    drainEvents();
    EXPECT_TRUE(Dialog::openDialogs().isEmpty());
  }
}

TEST_F(DepositChooserTest, ATapOutsideKeepsTheChooser) {
  QDTradeGoldenPage* page = open();
  // The point is close to the page's top left corner, away from the panel.
  QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(5, 5));
  drainEvents();
  EXPECT_EQ(openOf<QDTradeGoldenPage>(), page);
}
