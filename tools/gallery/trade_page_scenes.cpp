/*
 * Builds separate pieces of the trade page: the account panel in its login states, the chart head
 * for a rise, a fall and no security, the order segment, and the list tab rows. Each builder fills
 * the state or the controller first, then creates the widget, fixes its size and returns it.
 * Nothing is fetched, since account figures are written straight into the state and chart requests
 * are left without an answer. Controllers made here are children of the scene's window, so they
 * last as long as the widgets using them.
 */
#include "gallery/trade_page_scenes.h"

#include "gallery/gallery_renderer.h"
#include "pages/main/main_logic.h"
#include "pages/trade/pc/trade_account/trade_account_page.h"
#include "pages/trade/pc/trade_chart_pane.h"
#include "pages/trade/pc/trade_logic.h"
#include "pages/trade/pc/trade_page.h"
#include "pages/trade/pc/trade_page_parts.h"
#include "pages/trade/pc/trade_stock/trade_stock_page.h"
#include "pages/trade/pc/trade_tabs.h"
#include "utils/eventbus/display_changes.h"
#include "widgets/controls/qd_tab_bar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kPanelWidth = 300;

// A main-window controller without its start step: the scene fills its state.
class AccountSceneMainLogic final : public MainLogic {
 public:
  AccountSceneMainLogic() : MainLogic(new MainState(), MainSockets{}, MainDialogs{}) {}
  void onInit() override {}
};

// The balances are the same for every login state, so any difference between the three account
// scenes comes from the login type alone.
QWidget* accountPanel(QWidget* window, StockLogin login) {
  auto* main = new AccountSceneMainLogic();
  main->setParent(window);
  MainState* s = main->state();
  s->loginType = login;
  s->stockTradeAccount.accountNo = QStringLiteral("80012345");
  s->stockTradeAccount.userId = 42;
  s->stockUnitAssetInfoWallet.currentCash = 1234567.891;
  s->stockUnitAssetInfoWallet.fycash = 987654.3;
  s->stockUnitAssetInfoHKD.currentCash = 800000;
  s->stockUnitAssetInfoHKD.fycash = 650000.5;
  s->stockUnitAssetInfoCNH.currentCash = 300000;
  s->stockUnitAssetInfoCNH.fycash = 120000;
  s->stockUnitAssetInfoUSD.currentCash = 15000.25;
  s->stockUnitAssetInfoUSD.fycash = 15000.25;
  auto* logic = new TradeAccountLogic(main);
  logic->setParent(window);
  auto* panel = new TradeAccountPage(window, logic);
  panel->setFixedWidth(kPanelWidth);
  // The width is fixed first, so this call only has the height left to fit to the content.
  panel->adjustSize();
  panel->show();
  return panel;
}

QWidget* chartPane(QWidget* window, double change) {
  // Chart requests stay unanswered: the scene shows the head over an empty chart.
  TradeServices services;
  // These do nothing but must be set, because calling an empty std::function throws.
  services.chart.getKLineData = [](QObject*, const ReqStockKLine&, MarketApi::Callback<RespStockKLine>,
                                   MarketApi::ErrorCallback) {};
  services.chart.getMinuteData = [](QObject*, const ReqStockMinute&, MarketApi::Callback<RespStockMinute>,
                                    MarketApi::ErrorCallback) {};
  services.chart.getTradeTime = [](QObject*, const ReqTradeTime&, MarketApi::Callback<BaseResponse>) {};
  // The services are moved into the controller, so the local object must not be used after this.
  auto* logic = new TradeLogic(new TradeState(), std::move(services));
  logic->setParent(window);
  // Zero stands for no chosen security, not for an unchanged price, so this builder cannot show a
  // flat quote.
  if (change != 0) {
    auto stock = std::make_shared<StockInfo>(QStringLiteral("00700"), 1, QStringLiteral("00700_XHKG"),
                                             QStringLiteral("103"), QStringLiteral("海港科技"), 1);
    logic->onStockClick(stock);
    // The quote is written after the click, through the shared pointer, and has to be complete
    // before the pane is built and refreshed. A change of 4.2 gives a last price of 372.6.
    stock->lastPrice = 368.4 + change;
    stock->riseNum = change;
    // Multiplying by 10000, rounding and dividing by 100 leaves a percentage with two decimals:
    // 4.2 gives 1.14 and -1.35 gives -0.37. The base is the price before the change.
    stock->risePercent = std::round(change / 368.4 * 10000) / 100;  // as the servers send it
  }
  auto* pane = new TradeChartPane(logic, window);
  pane->refresh();
  pane->setFixedSize(GalleryRenderer::kWindowWidth - 200, 200);
  pane->show();
  return pane;
}

QWidget* segment(QWidget* window) {
  auto* holder = new QWidget(window);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  auto* forms = new TradeStockPage();
  column->addWidget(new TradeTitledPane(QStringLiteral("下单交易"), forms, holder));
  // As the trade page restyles its order forms after a switch.
  DisplayChanges::onThemeOrLanguage(holder, [forms] { forms->restyle(); });
  holder->setFixedSize(TradeTitledPane::kWidth + 1,
                       TradeTitledPane::kTitleHeight + 1 + TradeTitledPane::kContentHeight);
  holder->show();
  return holder;
}

// The list tab row as the trade page lays it out (tabs, a stretch, the
// expand button's room) at the width of a 1920-px window's list area: every
// tab must show whole, with no scroll bar over the titles.
QWidget* listTabRow(QWidget* window, const QStringList& titles) {
  // After the right margin of 10 and the button's 40, the tabs have 1450 pixels to fit in. The
  // stretch takes up whatever they leave, which keeps them at the left.
  constexpr int kListAreaWidth = 1500;
  constexpr int kExpandRoom = 40;
  auto* bar = new QWidget(window);
  bar->setFixedSize(kListAreaWidth, TradePage::kListTabHeight);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 10, 0);
  row->setSpacing(0);
  row->addWidget(
      new QDTabBar(TradeTabs::options(titles, 0, TradePage::kListTabWidth, TradePage::kListTabHeight, {}), bar));
  row->addStretch(1);
  row->addSpacing(kExpandRoom);
  bar->show();
  return bar;
}

}  // namespace

namespace TradePageScenes {

void addAll(GalleryRenderer& renderer) {
  renderer.add("trade_account_logged_in", [](QWidget* w) { return accountPanel(w, kStockLoggedIn); });
  renderer.add("trade_account_not_logged_in", [](QWidget* w) { return accountPanel(w, kStockNotLoggedIn); });
  renderer.add("trade_account_no_account", [](QWidget* w) { return accountPanel(w, kNoStockAccount); });
  renderer.add("trade_chart_head_rise", [](QWidget* w) { return chartPane(w, 4.2); });
  renderer.add("trade_chart_head_fall", [](QWidget* w) { return chartPane(w, -1.35); });
  renderer.add("trade_chart_head_none", [](QWidget* w) { return chartPane(w, 0); });
  renderer.add("trade_order_segment", [](QWidget* w) { return segment(w); });
  // This is the longer of the two rows with five tabs, while the option row has four tabs but
  // longer titles, so check both after changing a tab's width.
  renderer.add("trade_list_tabs_stock", [](QWidget* w) {
    return listTabRow(w, {QStringLiteral("持仓"), QStringLiteral("委托"), QStringLiteral("算法单"),
                          QStringLiteral("历史"), QStringLiteral("券池")});
  });
  renderer.add("trade_list_tabs_option", [](QWidget* w) {
    return listTabRow(
        w, {QStringLiteral("持仓合约"), QStringLiteral("询价"), QStringLiteral("订单"), QStringLiteral("历史合约")});
  });
}

}  // namespace TradePageScenes
