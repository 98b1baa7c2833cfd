/*
 * Drives the account page as a real widget: each test puts a login type and unit assets into the
 * shared main state, builds the page, then reads back its rows, notice and header. What the page
 * shows first is taken from the state at build time. A later state change shows once a unit-asset
 * rebuild has been announced and a coalescer frame has passed on the test clock. The last test
 * clicks the notice button and follows the address to a fake launcher.
 */
#include "pages/trade/pc/trade_account/trade_account_page.h"
#include "pages/main/frame_coalescer.h"
#include "pages/main/main_logic_fixture.h"
#include "pages/main/rebuild_groups.h"
#include "pages/trade/pc/trade_account/trade_account_parts.h"
#include "support/fakes/console_capture.h"
#include "support/fakes/fake_url_launcher.h"
#include "support/scoped_customer_config.h"
#include "widgets/controls/qd_icon_button.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

class TradeAccountPageTest : public MainLogicFixture {
 protected:
  TradeAccountPage* build() {
    // Assigning a new window destroys the previous one together with its child page, so a loop can
    // call build() once per case. Any page pointer kept from an earlier call is dangling
    // afterwards.
    window = std::make_unique<QWidget>();
    window->resize(320, 600);
    page = new TradeAccountPage(window.get());
    page->setFixedWidth(319);
    // isVisible() is true only if every ancestor is shown too, so the visibility checks need the
    // window itself to be shown.
    window->show();
    return page;
  }
  // The main window announces new unit assets.
  void announce() {
    Q_EMIT logic->updateRequested(RebuildGroup::kUnitAsset);
    // The rebuild waits in the coalescer until a frame has passed; without this step the page
    // would still show the old state.
    clock.advance(FrameCoalescer::kFrameMs);
  }
  QStringList rowTexts() const {
    QStringList out;
    // Joining both sides as "left=right" lets one list comparison check labels, values and row
    // order together.
    for (const TradeAccountShowPage::Row& row : page->amounts()->rows()) out << row.left + QLatin1Char('=') + row.right;
    return out;
  }

  ScopedCustomerConfig customer;
  FakeUrlLauncher launcher;
  std::unique_ptr<QWidget> window;
  TradeAccountPage* page = nullptr;
};

TEST_F(TradeAccountPageTest, LoggedInShowsThePrincipalOfEachUnit) {
  for (const bool hideUsd : {false, true}) {
    SCOPED_TRACE(hideUsd);
    customer->hideUsdAccountValue = hideUsd;
    state->loginType = kStockLoggedIn;
    state->stockTradeAccount.accountNo = QStringLiteral("T100");
    state->stockUnitAssetInfoWallet.currentCash = 1234567.891;
    state->stockUnitAssetInfoWallet.fycash = 1000;
    // Half a cent comes out as 0.01, and the fields left unset in any group come out as 0.00.
    state->stockUnitAssetInfoHKD.currentCash = 0.005;
    state->stockUnitAssetInfoUSD.fycash = -12.5;
    build();
    // The group titles are in neither text table: they show as the key.
    const QString currency = Texts::tr(QStringLiteral("币种"));
    QStringList expected{"钱包账户=" + currency + "HKD", "总当前本金=1,234,567.89", "总可用本金=1,000.00",
                         "HKD账户=" + currency + "HKD",  "当前本金=0.01",           "可用本金=0.00",
                         "CNH账户=" + currency + "CNH",  "当前本金=0.00",           "可用本金=0.00"};
    // Hiding USD drops the whole group, title included: 9 rows instead of 12.
    if (!hideUsd)
      expected << "USD账户=" + currency + "USD"
               << "当前本金=0.00"
               << "可用本金=-12.50";
    EXPECT_EQ(rowTexts(), expected);
    // Row 0 is the wallet's title, so row 1 is its first amount.
    EXPECT_EQ(page->amounts()->rows()[1].rightColor, QColor::fromRgba(0xFFFCBD31));
    EXPECT_TRUE(page->amounts()->isVisible());
    EXPECT_FALSE(page->notice()->isVisible());
    EXPECT_TRUE(page->header()->refreshButton()->isVisible());
    EXPECT_EQ(page->information()->text(), Texts::tr(QStringLiteral("证券账号")) + QStringLiteral(" T100"));
    EXPECT_EQ(page->information()->stateText(), QString());
  }
}

TEST_F(TradeAccountPageTest, WithoutALoggedInAccountANoticeShows) {
  // The stored user id matters only in the first two cases: a missing one reads "--", 42 is
  // printed as it is. Without a stock account the line carries no id at all.
  const struct {
    StockLogin login;
    std::optional<qint64> storedUser;
    const char* line;
    const char* state;
    const char* picture;
    const char* button;
    int buttonWidth;
  } cases[] = {
      {kStockNotLoggedIn, std::nullopt, "证券 --", "(未登录)", "defaultpage_signin@2x.png", "登录交易账户", 110},
      {kStockNotLoggedIn, 42, "证券 42", "(未登录)", "defaultpage_signin@2x.png", "登录交易账户", 110},
      {kNoStockAccount, std::nullopt, "证券", "(未开户)", "defaultpage_land@2x.png", "前往开户", 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    state->loginType = c.login;
    state->stockTradeAccount.userId = c.storedUser;
    build();
    EXPECT_EQ(page->information()->text(), QString::fromUtf8(c.line));
    EXPECT_EQ(page->information()->stateText(), QString::fromUtf8(c.state));
    EXPECT_TRUE(page->notice()->pictureFile().endsWith(QString::fromUtf8(c.picture)));
    EXPECT_EQ(page->notice()->button()->text(), QString::fromUtf8(c.button));
    EXPECT_EQ(page->notice()->button()->width(), c.buttonWidth);
    EXPECT_FALSE(page->header()->refreshButton()->isVisible());
    EXPECT_FALSE(page->amounts()->isVisible());
    EXPECT_EQ(page->notice()->height(), TradeLoginPage::kHeight);
  }
}

TEST_F(TradeAccountPageTest, TheAmountsReplaceTheNoticeAtTheNextUnitAssetRebuild) {
  state->loginType = kStockNotLoggedIn;
  build();
  state->loginType = kStockLoggedIn;
  state->stockUnitAssetInfoWallet.currentCash = 5;
  // The state already says logged in, yet the notice stays: the page waits for the rebuild.
  EXPECT_TRUE(page->notice()->isVisible());
  announce();
  EXPECT_FALSE(page->notice()->isVisible());
  // value(1) yields an empty string if the row is missing, so the check fails instead of reading
  // out of range.
  EXPECT_EQ(rowTexts().value(1), QStringLiteral("总当前本金=5.00"));
}

TEST_F(TradeAccountPageTest, OpenAccountOpensOnlyWebAddressesAndLogsAFailureWithoutTheQuery) {
  state->loginType = kNoStockAccount;
  build();
  // Set after build(), so the page has to read the address at the moment of the click.
  customer->openAccountUrlValue = QStringLiteral("https://open.seldra.local/apply?ref=T100&mail=u%40x");
  QTest::mouseClick(page->notice()->button(), Qt::LeftButton);
  EXPECT_EQ(launcher.opened, QStringList{*customer->openAccountUrlValue});

  // Two addresses with other schemes and one with no scheme at all; the launcher's count has to
  // stay at the 1 from the click above.
  for (const char* unsafe : {"file:///etc/passwd", "javascript:alert(1)", "not an address"}) {
    customer->openAccountUrlValue = QString::fromLatin1(unsafe);
    QTest::mouseClick(page->notice()->button(), Qt::LeftButton);
  }
  EXPECT_EQ(launcher.opened.size(), 1);

  ConsoleCapture console;
  // The launcher now reports failure. The logged address ends before the "?", which keeps the
  // customer's reference out of the console, and no toast appears.
  launcher.result = false;
  customer->openAccountUrlValue = QStringLiteral("https://open.seldra.local/apply?ref=T100");
  QTest::mouseClick(page->notice()->button(), Qt::LeftButton);
  EXPECT_TRUE(console.contains(QStringLiteral("Could not launch https://open.seldra.local/apply")));
  EXPECT_FALSE(console.contains(QStringLiteral("ref=T100")));
  EXPECT_TRUE(toast.texts.isEmpty());
}
