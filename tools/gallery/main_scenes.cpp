/*
 * Shows the main window with a signed-in account and registers three scenes of it: the plain
 * window, and its search card with and without matches. The data starts in tables(), a static
 * store filled once; fillAccount hands it to the controller and adds index quotes, cash units and
 * positions. mainWindow then builds the page around that controller, and the search scenes reuse
 * mainWindow before typing into its title bar.
 */
#include "gallery/main_scenes.h"

#include "gallery/finance_scenes.h"
#include "gallery/gallery_renderer.h"
#include "gallery/mine_scenes.h"
#include "gallery/option_contract_scenes.h"
#include "gallery/option_order_scenes.h"
#include "gallery/option_scenes.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/main/stock_search.h"
#include "pages/main/stock_search_field.h"
#include "pages/main/window_buttons.h"
#include "services/bean/market/resp_stock_search.h"
#include "services/bean/position/resp_stock_position_list.h"
#include "services/bean/trade/resp_unit_asset.h"
#include "utils/eventbus/display_changes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFrame>
#include <QVBoxLayout>

#include <functional>

namespace {

constexpr int kWindowWidth = 1366;
constexpr int kWindowHeight = 720;

// A main-window controller without its start step: the scene fills its
// state. It follows a live language switch as the started one does.
class SceneMainLogic final : public MainLogic {
 public:
  SceneMainLogic() : MainLogic(new MainState(), MainSockets{}, MainDialogs{}) {}
  // The base's own onInit is not called, so what the window needs from a start has to be put in by
  // fillAccount.
  void onInit() override {
    DisplayChanges::onLanguage(this, bound([this] { changeLanguage(); }));
  }
};

// `innerCode` is cut at its underscore to get the plain code: "00700_XHKG" gives "00700".
StockRef stock(const QString& innerCode, const QString& name, const QString& marketNo, int type, int entryKind,
               int tradeState = 0) {
  auto s = std::make_shared<StockInfo>(innerCode.section(u'_', 0, 0), 1, innerCode, marketNo, name, type);
  s->entryKind = entryKind;
  s->tradeState = tradeState;
  return s;
}

// The tables the splash would have loaded; kept for the whole run.
SplashState& tables() {
  // A filled stock map marks the whole store as loaded, so everything below has to go in during
  // that one first call.
  static SplashState splash;
  if (!splash.stockListMaps.isEmpty()) return splash;
  const QList<StockRef> stocks{
      stock("00700_XHKG", QStringLiteral("海港科技"), "103", 1, 1, 1),
      stock("00005_XHKG", QStringLiteral("汇丰控股"), "103", 1, 1),
      stock("00388_XHKG", QStringLiteral("香港交易所"), "103", 1, 1, 1),
      stock("000001_XSHE", QStringLiteral("平安银行"), "102", 3, 1, 1),
      stock("600000_XSHG", QStringLiteral("浦发银行"), "101", 3, 1),
      stock("300750_XSHE", QStringLiteral("宁德时代新能源科技股份有限公司"), "102", 3, 1, 1),
      stock("AAPL_XNAS", QStringLiteral("果园电脑"), "106", 2, 1),
  };
  // Keyed by the full inner code: 000001_XSHE is a bank and 000001_XSHG an index, and under the
  // plain code putIfAbsent would drop the second.
  for (const StockRef& s : stocks) splash.stockListMaps.putIfAbsent(s->innerCode, s);
  const QList<StockRef> indices{stock("000001_XSHG", QStringLiteral("上证指数"), "101", 3, 2),
                                stock("399001_XSHE", QStringLiteral("深证成指"), "102", 3, 2),
                                stock("000300_XSHG", QStringLiteral("沪深300"), "101", 3, 2)};
  // Both maps hold the same record, not two copies: a quote that setIndex writes through the index
  // map shows in the stock map too.
  for (const StockRef& s : indices) {
    splash.stockListMaps.putIfAbsent(s->innerCode, s);
    splash.stockIndexListMaps.putIfAbsent(s->innerCode, s);
  }
  for (const auto& [name, value] : {std::pair{"RATE_CNH_HKD_STOCK_SELL", "1.0795"},
                                    {"RATE_USD_HKD_STOCK_SELL", "7.7856"},
                                    {"RATE_USD_HKD_STOCK_BUY", "7.8123"},
                                    {"RATE_CNY_HKD_STOCK_SELL", "1.0788"}})
    splash.rateMaps.putIfAbsent(QString::fromLatin1(name),
                                RateInfo{QString::fromLatin1(name), QString::fromLatin1(value)});
  return splash;
}

// `innerCode` must be one of the three indices in tables(): the lookup is dereferenced without a
// test for a missing key.
void setIndex(const QString& innerCode, double lastPrice, double riseNum, double risePercent) {
  StockInfo& s = **tables().stockIndexListMaps.find(innerCode);
  s.lastPrice = lastPrice;
  s.riseNum = riseNum;
  s.risePercent = risePercent;
}

// A position as the server serves it: a short (openType 2) with its counts negative.
StockPositionInfo position(const QString& innerCode, const QString& name, const QString& currency, int type,
                           qint64 openType, qint64 count, double avgPrice, double price) {
  StockPositionInfo p;
  p.innerCode = innerCode;
  p.contractNo = innerCode.section(u'_', 0, 0);
  p.contractName = name;
  p.currency = currency;
  p.type = type;
  p.openType = openType;
  p.openTypeStr = openType == 1 ? QStringLiteral("买入") : QStringLiteral("卖出");
  // Callers pass `count` as a positive number and the sign comes from `openType`: the 200 of
  // 00388_XHKG, opened with 2, are held, begun and available as -200.
  p.holdCount = openType == 1 ? count : -count;
  p.beginCount = p.holdCount;
  p.availableCount = p.holdCount;
  p.avgPrice = avgPrice;
  p.currentPrice = price;
  p.lastprice = price * 0.99;
  p.marginRate = 0.5;
  p.stockType = 1;
  return p;
}

UnitAssetInfo unit(qint64 unitid, const QString& currency, double cash) {
  UnitAssetInfo u = UnitAssetInfo::fromEmpty(currency);
  u.unitid = unitid;
  u.accountno = QStringLiteral("80001234");
  u.realcash = cash;
  // Both figures follow from `cash`: 300000 gives a lastdaycash of 294000 and a netIncome of
  // 270000, and a unit without cash gets 0 for each.
  u.lastdaycash = cash * 0.98;
  u.netIncome = cash * 0.9;
  return u;
}

// A signed-in account: three indices, four positions, four units.
void fillAccount(MainLogic& logic) {
  logic.setSplashState(&tables());
  // One index up, one down and one unchanged. Nothing works the figures out here, so they have to
  // agree as written: 3050.125 less 50.125 is 3000, and 50.125 is 1.6708 per cent of that.
  setIndex("000001_XSHG", 3050.125, 50.125, 1.6708);
  setIndex("399001_XSHE", 9876.54, -23.46, -0.2369);
  setIndex("000300_XSHG", 3620, 0, 0);
  MainState& s = *logic.state();
  s.indexBarList.clear();
  for (const StockRef& index : tables().stockIndexListMaps.values()) s.indexBarList.append(index);
  RespUnitAsset units;
  units.data = {unit(0, "HKD", 0), unit(1001, "HKD", 300000), unit(1002, "CNH", 150000), unit(1003, "USD", 50000)};
  logic.applyUnitAsset(units);
  RespStockPositionList positions;
  positions.data = {
      position("00700_XHKG", QStringLiteral("海港科技"), "HKD", 1, 1, 1000, 350.2, 368.4),
      position("00388_XHKG", QStringLiteral("香港交易所"), "HKD", 1, 2, 200, 300, 296.8),
      position("600000_XSHG", QStringLiteral("浦发银行"), "CNY", 3, 1, 5000, 7.85, 8.12),
      position("AAPL_XNAS", QStringLiteral("果园电脑"), "USD", 2, 1, 50, 180, 189.25)};
  logic.applyPositionList(positions, false);
  s.hasUnreadMessage = true;
  s.loginType = kStockLoggedIn;
}

// Runs the event loop until `done` or a second passed (debounce and frame timers).
void pumpUntil(const std::function<bool()>& done) {
  // Gives up silently after the second, so the caller goes on with the window as it stands; a
  // condition already met returns before any event is handled.
  QDeadlineTimer deadline(1000);
  while (!done() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
}

}  // namespace

MainPage* MainScenes::mainWindow(QWidget* window, int pageIndex, PageMaker pages) {
  window->resize(kWindowWidth, kWindowHeight);
  // The pages' lists come from the scenes: no page asks a server.
  MineScenes::quietCapitalFlow();
  FinanceScenes::quietApply();
  OptionContractScenes::quietContracts();
  OptionScenes::quietInquiries();
  OptionOrderScenes::quietOrders();
  auto* logic = new SceneMainLogic();
  fillAccount(*logic);
  // The chosen page is recorded twice, in the state and in the page controller, and the two must
  // name the same index. Both are set before MainPage receives the controller.
  logic->state()->selectedIndex = pageIndex;
  logic->state()->pageController->jumpToPage(pageIndex);
  auto* page = new MainPage(window, logic, std::move(pages));
  // The layout installs itself on `window`, and a widget takes only one, so each call needs a
  // window that has none yet.
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  page->titleBar()->refreshMessageButton();
  page->show();
  // As the window stands once started: the other pages are built a frame
  // apart after the one shown, and the pages fill parts of theirs (the trade
  // page its lists) a frame later.
  for (int index = 0; index <= MainState::kMessage; ++index) page->page(index);
  GalleryRenderer::settleFrames();
  return page;
}

namespace {

QWidget* withSearch(QWidget* window, const QString& text) {
  MainPage* page = MainScenes::mainWindow(window, MainState::kMarket);
  // Nothing on the server either.
  page->search()->setServerSearch(
      [](QObject*, const QString&, std::function<void(std::optional<RespStockSearch>)> done) { done(std::nullopt); });
  StockSearchField* field = page->titleBar()->searchField();
  // The text is set last: the server search has to be replaced before typing can start one. The
  // replacement answers inside the call, with no result.
  field->setFocus();
  field->setText(text);
  pumpUntil([field] { return field->card()->isVisible(); });
  return window;
}

}  // namespace

void MainScenes::addAll(GalleryRenderer& renderer) {
  renderer.add("main_window", [](QWidget* window) -> QWidget* {
    MainScenes::mainWindow(window, MainState::kMine);
    return window;
  });
  // The suggestions close as the settings are tapped: no switch meets them.
  constexpr auto kPopup = GalleryRenderer::AtSwitch::Never;
  // "0" occurs in nine of the ten codes in tables(), all but AAPL, while the "zzq" of the next
  // scene occurs in none of the codes or names.
  renderer.add(
      "main_search_suggestions", [](QWidget* window) { return withSearch(window, QStringLiteral("0")); }, kPopup);
  renderer.add(
      "main_search_empty", [](QWidget* window) { return withSearch(window, QStringLiteral("zzq")); }, kPopup);
}
