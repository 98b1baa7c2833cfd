#include "look_switch.h"
#include "main_window_fixture.h"

#include "common/theme_utils.h"
#include "kline_chart/pc/jw_k_line_chart.h"
#include "kline_chart/pc/jw_minute_line_chart.h"
#include "pages/optional/optional_list_view.h"
#include "pages/optional/optional_logic.h"
#include "pages/stock/stock_chart_pipeline.h"
#include "pages/trade/pc/trade_account/trade_account_page.h"
#include "pages/trade/pc/trade_account/trade_account_parts.h"
#include "pages/trade/pc/trade_chart_head.h"
#include "pages/trade/pc/trade_chart_pane.h"
#include "pages/trade/pc/trade_page.h"
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_page.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_page.h"
#include "pages/trade/pc/trade_stock/trade_stock_page.h"
#include "router/my_app.h"
#include "services/bean/trade/unit_asset_info.h"
#include "utils/common/decimal_text.h"
#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"
#include "widgets/controls/qd_tab_bar.h"

#include <QDir>
#include <QJsonArray>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace {

const QString kTradeUnits = QStringLiteral("FinanceAppAPI/cash/queryUnitAssetsList");
const QString kTradeHoldings = QStringLiteral("FinanceAppAPI/stock/queryStockHolding");

}  // namespace

// The trade page in the real main window after a real sign-in: the account
// panel over the broker's units, the watchlist pick into the chart's head,
// the scripted quotes, the asset and position pushes, and the list tabs of a
// customer with lending and algorithmic orders.
class TradePageFlowTest : public MainWindowFixture {
 protected:
  TradePage* openTrade(const QString& login = QString::fromLatin1(DemoAccount::kTradeAccount)) {
    openSignedIn(login);
    if (HasFatalFailure()) return nullptr;
    main->switchTap(MainState::kTrade);
    auto* trade = qobject_cast<TradePage*>(page->page(MainState::kTrade));
    EXPECT_TRUE(trade && waitUntil([&] { return trade->isBuilt() && trade->listPages(); }));
    return trade;
  }
  QString walletPrincipal(TradePage* trade) {
    const QList<TradeAccountShowPage::Row>& rows = trade->accountPage()->amounts()->rows();
    return rows.size() > 1 ? rows[1].right : QString();
  }
  // The first watchlist entry, once the watchlist is in.
  StockRef firstWatched() {
    OptionalLogic* watchlist = ControllerRegistry::find<OptionalLogic>();
    if (!watchlist || !waitUntil([&] { return !watchlist->state()->stockAllListMaps.isEmpty(); })) return {};
    return watchlist->state()->stockAllListMaps.first();
  }
};

TEST_F(TradePageFlowTest, ThePanelThePickAndTheQuotesFollowTheBroker) {
  TradePage* trade = openTrade();
  ASSERT_NE(trade, nullptr);
  ASSERT_TRUE(waitUntil([&] { return trade->logic()->state()->pageActive; }));
  // The panel shows the broker's units.
  const QString principal = QDUtils::formatMoney(st().stockUnitAssetInfoWallet.currentCash, 2);
  EXPECT_TRUE(waitUntil([&] { return walletPrincipal(trade) == principal; })) << walletPrincipal(trade).toStdString();
  EXPECT_TRUE(trade->accountPage()->amounts()->isVisible());
  EXPECT_EQ(trade->accountPage()->information()->text(),
            Texts::tr(QStringLiteral("证券账号")) + u' ' + QString::fromLatin1(DemoAccount::kTradeAccount));

  // A watchlist pick reaches the buy form and the chart's head.
  const StockRef picked = firstWatched();
  ASSERT_TRUE(picked);
  trade->logic()->onSideListClick(picked);
  ASSERT_TRUE(waitUntil([&] { return trade->chartPane()->head()->texts().code == picked->code; }));
  // The form works on the universe's own record of the security (the watchlist holds copies).
  ASSERT_TRUE(trade->stockPage()->buyPage()->logic()->stock());
  EXPECT_EQ(trade->stockPage()->buyPage()->logic()->stock()->innerCode, picked->innerCode);
  EXPECT_TRUE(waitUntil([&] { return askedTick(picked->innerCode, picked->businType()); }));
  EXPECT_TRUE(waitUntil([&] { return quoteKeys().contains(picked->innerCode); }));

  // The time-sharing chart comes in; on "日K" the candles follow the quotes.
  EXPECT_TRUE(waitUntil([&] { return trade->chartPane()->shownChart() == trade->chartPane()->timeSharingChart(); }));
  trade->logic()->changeKChartType(6);
  ASSERT_TRUE(waitUntil([&] { return trade->chartPane()->shownChart() == trade->chartPane()->candleChart(); }));
  EXPECT_EQ(trade->logic()->chart()->klineParam()->chartType, 6);

  // Scripted quotes move the head and the newest candle.
  const int decimals = trade->logic()->state()->decimals;
  const double close = quotes->close(picked->innerCode);
  const QString risen = DecimalText::fixed(close * 1.02, decimals);
  // Pushed again until it lands: the snapshot may still be on its way.
  EXPECT_TRUE(waitUntil([&] {
    quotes->push(picked->innerCode, close * 1.02);
    return trade->chartPane()->head()->texts().price == risen;
  })) << trade->chartPane()->head()->texts().price.toStdString()
      << " != " << risen.toStdString();
  EXPECT_EQ(trade->chartPane()->head()->texts().direction, 1);
  EXPECT_TRUE(waitUntil([&] {
    const auto& candles = trade->chartPane()->candleChart()->param().list;
    return !candles.isEmpty() && DecimalText::fixed(candles.last().close, decimals) == risen;
  }));
  quotes->push(picked->innerCode, close * 0.97);
  EXPECT_TRUE(waitUntil([&] { return trade->chartPane()->head()->texts().direction == -1; }));
  // A quote without a last price never arrives; one with a price that is no number is ignored.
  quotes->push(picked->innerCode, 0);
  quotes->push(picked->innerCode, std::numeric_limits<double>::quiet_NaN());
  quotes->push(picked->innerCode, close * 0.99);
  const QString fallen = DecimalText::fixed(close * 0.99, decimals);
  EXPECT_TRUE(waitUntil([&] { return trade->chartPane()->head()->texts().price == fallen; }));
  EXPECT_DOUBLE_EQ(trade->logic()->state()->stockInfo->lastPrice, close * 0.99);
  for (const KLineInfo& candle : trade->chartPane()->candleChart()->param().list)
    ASSERT_TRUE(std::isfinite(candle.close));

  // An asset push updates the panel.
  UnitAssetInfo hkd = st().stockUnitAssetInfoHKD;
  hkd.realcash += 12345;
  core().handle("POST", kTradeUnits,
                [hkd](const RestCall&) { return RestCore::ok(QJsonArray{hkd.toJson().toJsonObject()}); });
  const int unitsBefore = restCalls(kTradeUnits);
  EXPECT_EQ(tradeServer().push(16), 1);
  ASSERT_TRUE(waitUntil([&] { return restCalls(kTradeUnits) == unitsBefore + 1; }));
  EXPECT_TRUE(waitUntil([&] {
    const QList<TradeAccountShowPage::Row>& rows = trade->accountPage()->amounts()->rows();
    return rows.size() > 4 && rows[4].right == QDUtils::formatMoney(st().stockUnitAssetInfoHKD.currentCash, 2) &&
           st().stockUnitAssetInfoHKD.realcash == hkd.realcash;
  }));

  // A position push reloads the positions list.
  const int holdingsBefore = restCalls(kTradeHoldings);
  EXPECT_EQ(tradeServer().push(17), 1);
  EXPECT_TRUE(waitUntil([&] { return restCalls(kTradeHoldings) > holdingsBefore; }));
  EXPECT_NE(qobject_cast<TradePositionPage*>(trade->listPages()->widget(0)), nullptr);
}

TEST_F(TradePageFlowTest, ATraderWithLendingAndAlgorithmsGetsFiveListTabs) {
  TradePage* trade = openTrade(QStringLiteral("trader"));
  ASSERT_NE(trade, nullptr);
  EXPECT_TRUE(waitUntil([&] { return trade->listPages()->count() == 5; }));
  EXPECT_EQ(trade->logic()->state()->listTitles, QStringList({"持仓", "委托", "算法单", "历史", "券池"}));
}

// Page 3 in each theme and language, pictured to PNG: into
// $QD_TRADE_PICTURES when set (for a person to look at), else a scratch folder.
TEST_F(TradePageFlowTest, ThePageIsPicturedInEachThemeAndLanguage) {
  TradePage* trade = openTrade();
  ASSERT_NE(trade, nullptr);
  const StockRef picked = firstWatched();
  ASSERT_TRUE(picked);
  trade->logic()->onSideListClick(picked);
  ASSERT_TRUE(waitUntil([&] { return trade->chartPane()->head()->texts().code == picked->code; }));
  // Pushed again until it lands: the subscription and the snapshot may still be on their way.
  ASSERT_TRUE(waitUntil([&] {
    quotes->push(picked->innerCode, quotes->close(picked->innerCode) * 1.015);
    return trade->chartPane()->head()->texts().direction == 1;
  }));
  QTemporaryDir scratch;
  const QString folder =
      qEnvironmentVariableIsSet("QD_TRADE_PICTURES") ? qEnvironmentVariable("QD_TRADE_PICTURES") : scratch.path();
  ASSERT_TRUE(QDir().mkpath(folder));
  ThemeUtils::setRebuildHook(&MyApp::rebuildAll);
  window->resize(1600, 960);
  struct Look {
    const char* theme;
    qint64 topicColor;
    const char* locale;
  };
  const Look looks[] = {{"light", 1, "zh_CN"}, {"light", 1, "en_US"}, {"dark", 2, "en_US"}, {"dark", 2, "zh_CN"}};
  const struct {
    int tab;
    const char* name;
  } tabs[] = {{0, "time_sharing"}, {6, "candles"}};
  for (const Look& look : looks) {
    SCOPED_TRACE(std::string(look.theme) + " " + look.locale);
    ASSERT_TRUE(switchLook(look.topicColor, look.locale));
    for (const auto& tab : tabs) {
      trade->logic()->changeKChartType(tab.tab);
      ASSERT_TRUE(waitUntil([&] { return trade->chartPane()->periodTabs()->options().selectedIndex == tab.tab; }));
      drainEvents();
      const QString file =
          QStringLiteral("trade_page_%1_%2_%3.png")
              .arg(QString::fromLatin1(tab.name), QString::fromLatin1(look.theme), QString::fromLatin1(look.locale));
      EXPECT_TRUE(window->grab().toImage().save(QDir(folder).filePath(file)));
    }
  }
  ThemeUtils::setRebuildHook({});
}
