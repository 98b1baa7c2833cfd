/*
 * Builds the positions and orders tables of the trade page over a made-up account.
 * listSceneAccount creates a main controller whose state holds five positions, and the list
 * controllers read from it in place of a live session. Each scene brings its list controller to
 * the wanted state before it creates the page, then places the page in the window. Orders come
 * from a service that answers within the call, so the scene can change rows straight after loading
 * them. The controllers are children of the window and go away with it.
 */
#include "gallery/trade_list_scenes.h"

#include "gallery/gallery_renderer.h"
#include "pages/main/main_logic.h"
#include "pages/splash/splash_state.h"
#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_logic.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_page.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_logic.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_page.h"
#include "services/bean/position/resp_stock_position_list.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/tip_dialog.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A main-window controller without its start step: the scene fills its state.
class ListSceneMainLogic final : public MainLogic {
 public:
  ListSceneMainLogic() : MainLogic(new MainState(), MainSockets{}, MainDialogs{}) {}
  void onInit() override {}
};

// One table serves all scenes and is filled on the first call only. Being static, it stays valid
// for the controllers that keep its address.
SplashState& listSceneTables() {
  static SplashState splash;
  if (!splash.stockListMaps.isEmpty()) return splash;
  auto add = [](const char* innerCode, const char* marketNo, int type) {
    const QString code = QString::fromLatin1(innerCode);
    // The trading code is the part before the underscore, so 00700_XHKG is stored as 00700 while
    // the full inner code remains the key.
    splash.stockListMaps.putIfAbsent(code, std::make_shared<StockInfo>(code.section(u'_', 0, 0), 1, code,
                                                                       QString::fromLatin1(marketNo), QString(), type));
  };
  add("00700_XHKG", "103", 1);
  add("00388_XHKG", "103", 1);
  add("00005_XHKG", "103", 1);
  add("600000_XSHG", "101", 3);
  add("AAPL_XNAS", "106", 2);
  return splash;
}

// A negative count means a sold position: the held count is stored without its sign, while the
// available count keeps it. So -200 gives 200 held and -200 available.
StockPositionInfo listScenePosition(const char* innerCode, const char* no, const QString& name, int type, qint64 count,
                                    double avgPrice, double price, double todayYk) {
  StockPositionInfo p;
  p.innerCode = QString::fromLatin1(innerCode);
  p.no = QString::fromLatin1(no);
  p.contractNo = p.innerCode.section(u'_', 0, 0);
  p.contractName = name;
  p.type = type;
  // Type 1 is priced in HKD and type 2 in USD; any other type falls through to CNY.
  p.currency = type == 1 ? QStringLiteral("HKD") : type == 2 ? QStringLiteral("USD") : QStringLiteral("CNY");
  p.openType = count >= 0 ? 1 : 2;
  p.openTypeStr = count >= 0 ? QStringLiteral("买入") : QStringLiteral("卖出");
  p.holdCount = std::abs(count);
  p.availableCount = count;
  p.avgPrice = avgPrice;
  p.currentPrice = price;
  p.holdYk = (price - avgPrice) * double(p.holdCount);
  p.totalValue = price * double(p.holdCount);
  // The ratio changes sign for sold positions, so a price falling from 300 to 296.8 reads as about
  // +1.07 percent. A zero average price would mean dividing by zero, hence the explicit NAN.
  p.ykRatio = avgPrice == 0 ? NAN : (count >= 0 ? 1 : -1) * (price - avgPrice) / avgPrice * 100;
  p.todayYk = todayYk;
  p.marginRate = type == 1 ? 0.5 : 0.3;
  p.name = QStringLiteral("交易员甲");
  return p;
}

// Positions of three markets, one free of cost (its ratio reads "--").
MainLogic* listSceneAccount(QObject* owner, qint64 organUserType) {
  auto* main = new ListSceneMainLogic();
  main->setParent(owner);
  // The account holds the address of the shared table, not its own copy. The inner codes of the
  // positions below all have an entry there.
  main->setSplashState(&listSceneTables());
  main->state()->organUserType = organUserType;
  const QList<StockPositionInfo> held{
      listScenePosition("00700_XHKG", "1", QStringLiteral("海港科技"), 1, 1000, 350.2, 368.4, 1234.5),
      listScenePosition("00388_XHKG", "2", QStringLiteral("香港交易所"), 1, -200, 300, 296.8, -5),
      listScenePosition("600000_XSHG", "3", QStringLiteral("浦发银行"), 3, 5000, 7.85, 8.12, 0),
      listScenePosition("AAPL_XNAS", "4", QStringLiteral("果园电脑"), 2, 50, 180, 189.25, 92.5),
      listScenePosition("00005_XHKG", "5", QStringLiteral("汇丰控股"), 1, 400, 0, 64.3, 120)};
  // The map is keyed by inner code and keeps the first entry, so a second position in the same
  // security would be ignored.
  for (const StockPositionInfo& p : held) main->state()->positionMap.putIfAbsent(p);
  return main;
}

// A widget takes only one top-level layout, so call this once per window.
QWidget* fill(QWidget* window, QWidget* page) {
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  page->show();
  return window;
}

QWidget* positionsScene(QWidget* window, qint64 organUserType) {
  MainLogic* main = listSceneAccount(window, organUserType);
  auto* logic = new TradePositionLogic(main, TradeListServices{});
  logic->setParent(window);
  // Filter, sort and choice all happen before the page exists, so its first display already shows
  // them. The row is chosen by inner code, not by index, so the sort does not affect which one it
  // is.
  logic->filterPositionList();
  logic->sortCode();
  logic->onPositionClick(QStringLiteral("00388_XHKG"));
  return fill(window, new TradePositionPage(logic, main, window));
}

// Several fields follow from the arguments: odd order numbers are buys and even ones sells, and a
// code ending in XHKG is in HKD while any other is in CNY.
EntrustInfo listSceneOrder(qint64 orderNo, const QString& name, const char* code, const char* status,
                           const QString& statusStr, double price, qint64 amount, qint64 dealt, double avgPrice) {
  EntrustInfo e;
  e.orderNo = orderNo;
  e.contractName = name;
  e.contractNo = QString::fromLatin1(code).section(u'_', 0, 0);
  e.innerCode = QString::fromLatin1(code);
  e.currency = e.innerCode.endsWith(QLatin1String("XHKG")) ? QStringLiteral("HKD") : QStringLiteral("CNY");
  e.tradeFlagStr = orderNo % 2 ? QStringLiteral("买入") : QStringLiteral("卖出");
  e.status = QString::fromLatin1(status);
  e.statusStr = statusStr;
  e.orderPrice = price;
  e.orderAmount = amount;
  e.dealAmount = dealt;
  e.avgPrice = avgPrice;
  e.typeStr = QStringLiteral("限价单");
  // The last digit of the order number sets the minute, so order 2 is placed at 09:32:02 and,
  // having dealt something, modified at 10:02:45. An order with nothing dealt has no modification
  // time.
  e.orderDate = QStringLiteral("2026-12-15 09:3%1:02").arg(orderNo % 10);
  e.dModifyTime = dealt > 0 ? QStringLiteral("2026-12-15 10:0%1:45").arg(orderNo % 10) : QString();
  e.name = QStringLiteral("交易员甲");
  return e;
}

TradeOrderListLogic* ordersLogic(QWidget* window, MainLogic* main) {
  TradeListServices services;
  services.isStockLogin = [](QObject*, TradeListServices::Answer done) { done(true); };
  services.orderList = [](QObject*, const ReqStockOrderList&, std::function<void(const RespStockOrderList&)> ok,
                          std::function<void(const BaseResponse&)>, bool) {
    // New rows are made for every query, so a status altered by a scene would not survive another
    // load.
    RespStockOrderList reply;
    reply.data = {
        listSceneOrder(1, QStringLiteral("海港科技"), "00700_XHKG", "2", QStringLiteral("已报"), 368.4, 1000, 0, 0),
        listSceneOrder(2, QStringLiteral("香港交易所"), "00388_XHKG", "3", QStringLiteral("部成"), 296.8, 2000, 600,
                       296.6),
        listSceneOrder(3, QStringLiteral("浦发银行"), "600000_XSHG", "7", QStringLiteral("已成"), 8.12, 5000, 5000,
                       8.118),
        listSceneOrder(4, QStringLiteral("汇丰控股"), "00005_XHKG", "8", QStringLiteral("已撤"), 64.3, 400, 0, 0)};
    ok(reply);
  };
  auto* logic = new TradeOrderListLogic(main, services);
  logic->setParent(window);
  // Both services answer at once, so the orders are loaded by the time this returns. ordersScene
  // depends on that when it indexes the list.
  logic->getOrderList();
  return logic;
}

QWidget* ordersScene(QWidget* window, bool scrolled) {
  MainLogic* main = listSceneAccount(window, 0);
  TradeOrderListLogic* logic = ordersLogic(window, main);
  // These are positions in the list as loaded, before the price sort further down.
  logic->onOrderChoose(0);
  logic->onOrderChoose(1);
  // A cancel on its way.
  const EntrustRef& pending = logic->state()->showList[1];
  pending->status = QString::fromLatin1(EntrustInfo::kCancelPendingStatus);
  pending->statusStr = QStringLiteral("撤单中");  // the server's word, as the cancel marks it
  logic->sortOrderPrice();
  auto* page = new TradeOrderListPage(logic, main, window);
  fill(window, page);
  if (scrolled) {
    // Lay the table out first, then show its right end.
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
    // The scroll range is settled only once the table has been laid out, which is why this follows
    // the event passes.
    page->table()->horizontalScrollBar()->setValue(page->table()->horizontalScrollBar()->maximum());
  }
  return window;
}

QWidget* cancelFailedScene(QWidget* window) {
  MainLogic* main = listSceneAccount(window, 0);
  fill(window, new TradeOrderListPage(ordersLogic(window, main), main, window));
  // The title goes through translation, but the message is fixed text with one line per refused
  // order. No cancel is actually run.
  auto* tip = new TipDialog(window, Texts::tr(QStringLiteral("提示")),
                            QStringLiteral("海港科技:该委托不可撤单\n香港交易所:该委托不可撤单\n"));
  tip->present();
  // Returning the panel makes the dialog the subject of the scene, with the orders page left
  // behind it.
  return tip->panel();
}

}  // namespace

namespace TradeListScenes {

void addAll(GalleryRenderer& renderer) {
  renderer.add(QStringLiteral("trade_positions"), [](QWidget* window) { return positionsScene(window, 0); });
  renderer.add(QStringLiteral("trade_positions_operator"), [](QWidget* window) { return positionsScene(window, -1); });
  renderer.add(QStringLiteral("trade_orders"), [](QWidget* window) { return ordersScene(window, false); });
  renderer.add(QStringLiteral("trade_orders_scrolled"), [](QWidget* window) { return ordersScene(window, true); });
  renderer.add(QStringLiteral("trade_orders_cancel_failed"), cancelFailedScene);
}

}  // namespace TradeListScenes
