/*
 * Fills the history tab's three lists with generated rows and builds its scenes, along with the
 * date-range picker. The row makers derive each field from the row index, so every run yields the
 * same mix of sides, results and statuses. The services hand those rows back inside the query
 * call, whatever the request asks for. List controllers are registered once and shared by all
 * history scenes, while each scene creates its own tab controller, sets the list and the dates on
 * it and then builds the page.
 */
#include "gallery/trade_history_scenes.h"

#include "gallery/gallery_renderer.h"
#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"
#include "pages/trade/pc/trade_stock/trade_history/history_list_page.h"
#include "pages/trade/pc/trade_stock/trade_history/history_lists.h"
#include "pages/trade/pc/trade_stock/trade_history/trade_history_logic.h"
#include "pages/trade/pc/trade_stock/trade_history/trade_history_page.h"
#include "router/controller_registry.h"
#include "services/bean/common/base_response.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/date_range.h"
#include "widgets/dialog/date_range_dialog.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Names are UTF-8 and need fromUtf8, while the other strings are plain ASCII and go through
// fromLatin1.
struct HistorySceneSecurity {
  const char* name;
  const char* code;
  const char* innerCode;
  const char* currency;
  const char* market;
  double price;
};

// The row makers pick from this table with i % 4, so adding or removing an entry means changing
// that divisor too.
const HistorySceneSecurity kHistorySecurities[] = {
    {"海港科技", "00700", "00700_XHKG", "HKD", "103", 368.4},
    {"浦发银行", "600000", "600000_XSHG", "CNY", "101", 8.12},
    {"果园电脑", "AAPL", "AAPL_XNAS", "USD", "106", 189.25},
    {"香港交易所", "00388", "00388_XHKG", "HKD", "103", 296.8},
};

// Six rows share a day, and later rows fall on earlier days: row 0 gives 2026-03-05 10:00:05 and
// row 7 gives 2026-03-04 12:49:05. Within a day the times are not in order. The index must stay
// below 30, or the day drops to zero.
QString historySceneTime(int i) {
  return QStringLiteral("2026-03-%1 1%2:%3:05")
      .arg(5 - i / 6, 2, 10, QLatin1Char('0'))
      .arg(i % 5)
      .arg(i * 7 % 60, 2, 10, QLatin1Char('0'));
}

RespStockOrderDealList historySceneDeals() {
  RespStockOrderDealList reply;
  for (int i = 0; i < 14; ++i) {
    const HistorySceneSecurity& s = kHistorySecurities[i % 4];
    StockOrderDealInfo d;
    d.dealNo = 800101 + i;
    d.contractName = QString::fromUtf8(s.name);
    d.contractNo = QString::fromLatin1(s.code);
    d.innerCode = QString::fromLatin1(s.innerCode);
    d.currency = QString::fromLatin1(s.currency);
    d.marketCode = QString::fromLatin1(s.market);
    d.tradeFlag = i % 2 ? 2 : 1;
    d.tradeFlagStr = i % 2 ? QStringLiteral("卖出") : QStringLiteral("买入");
    // Every third row is twelve times larger, which mixes short and long numbers in the column:
    // row 1 has 200, row 3 has 4800.
    d.tradeNums = 100 * (1 + i % 4) * (i % 3 ? 1 : 12);
    d.tradePrice = s.price * (1 + 0.002 * (i % 5));
    d.sxf = 5 + i * 0.35;
    // Buys carry no result. Sells cycle through the three cases: row 1 gives 0, row 3 gives
    // -1234.5 and row 5 gives 1234.5.
    d.yk = i % 2 ? (i % 3 - 1) * 1234.5 : 0;
    d.tradeTime = historySceneTime(i);
    d.name = QStringLiteral("交易员甲");
    reply.data << d;
  }
  return reply;
}

RespStockOrderDealHZList historySceneSummary() {
  RespStockOrderDealHZList reply;
  for (int i = 0; i < 8; ++i) {
    const HistorySceneSecurity& s = kHistorySecurities[i % 4];
    StockOrderDealHZInfo r;
    r.name = QString::fromUtf8(s.name);
    r.code = QString::fromLatin1(s.code);
    r.cny = QString::fromLatin1(s.currency);
    r.innerCode = QString::fromLatin1(s.innerCode);
    r.tradeType = i % 2 ? 2 : 1;
    r.tradeTypeName = i % 2 ? QStringLiteral("卖出") : QStringLiteral("买入");
    r.num = QString::number(1200 * (1 + i % 3));
    // The average price is raised slightly and kept to four decimals, while the amount below uses
    // the table price. Row 0 therefore shows 368.8789 for 1200 shares beside an amount of
    // 442080.00, so the columns do not multiply out exactly.
    r.price = QString::number(s.price * 1.0013, 'f', 4);
    // The server leaves out the amount of some rows.
    r.money = i == 3 ? QString() : QString::number(s.price * 1200 * (1 + i % 3), 'f', 2);
    r.yk = i % 2 ? (i % 3 - 1) * 8640.25 : 0;
    // The zero before the day is part of the text, so the day must stay a single digit. Eight rows
    // run from 05 down to 03.
    r.date = QStringLiteral("2026-03-0%1").arg(5 - i / 3);
    reply.data << r;
  }
  return reply;
}

RespStockOrderList historySceneOrders() {
  RespStockOrderList reply;
  // Status 8 appears twice with different words, once for an order cancelled untouched and once
  // for one cancelled after a partial fill.
  const char* const statuses[][2] = {{"7", "已成"}, {"8", "已撤"}, {"7", "已成"}, {"8", "部撤"}};
  for (int i = 0; i < 12; ++i) {
    const HistorySceneSecurity& s = kHistorySecurities[i % 4];
    EntrustInfo e;
    e.orderNo = 700201 + i;
    e.contractName = QString::fromUtf8(s.name);
    e.contractNo = QString::fromLatin1(s.code);
    e.innerCode = QString::fromLatin1(s.innerCode);
    e.currency = QString::fromLatin1(s.currency);
    e.tradeFlagStr = i % 2 ? QStringLiteral("卖出") : QStringLiteral("买入");
    e.status = QString::fromLatin1(statuses[i % 4][0]);
    e.statusStr = QString::fromUtf8(statuses[i % 4][1]);
    e.orderPrice = s.price;
    e.orderAmount = 1000 * (1 + i % 3);
    // The dealt amount follows the status row: nothing for the plain cancel, 400 for the partial
    // one and the full order otherwise. The average price and the modification time below depend
    // on it, so it has to be set first.
    e.dealAmount = i % 4 == 1 ? 0 : i % 4 == 3 ? 400 : e.orderAmount;
    e.avgPrice = e.dealAmount == 0 ? 0 : s.price * 0.9995;
    e.typeStr = QStringLiteral("限价单");
    e.orderDate = historySceneTime(i);
    // replace changes every ":05" in the text, not just the seconds. None of these twelve rows has
    // 05 as its minute, so only the seconds become 48.
    e.dModifyTime =
        e.dealAmount > 0 ? historySceneTime(i).replace(QStringLiteral(":05"), QStringLiteral(":48")) : QString();
    e.name = QStringLiteral("交易员甲");
    reply.data << e;
  }
  return reply;
}

// Services that answer every query at once with the scene's rows.
TradeHistoryServices historySceneServices() {
  TradeHistoryServices s;
  s.isStockLogin = [](QObject*, TradeHistoryServices::Answer done) { done(true); };
  s.algorithmOn = [](QObject*, TradeHistoryServices::Answer done) { done(false); };
  s.organUserType = [] { return qint64(1); };
  s.userId = [] { return qint64(42); };
  // The request is ignored, so the fixed March dates are returned even when the chosen range does
  // not cover them.
  s.dealList = [](QObject*, const ReqStockOrderDealList&, std::function<void(const RespStockOrderDealList&)> ok,
                  TradeHistoryServices::Failure, bool) { ok(historySceneDeals()); };
  s.summaryList = [](QObject*, const ReqStockOrderHzList&, std::function<void(const RespStockOrderDealHZList&)> ok,
                     TradeHistoryServices::Failure, bool) { ok(historySceneSummary()); };
  s.orderList = [](QObject*, const ReqStockOrderList&, std::function<void(const RespStockOrderList&)> ok,
                   TradeHistoryServices::Failure, bool) { ok(historySceneOrders()); };
  return s;
}

// The lists' controllers live for the whole run: the pages find them.
void registerHistorySceneLists() {
  // The deal list's controller stands for all three. They must be registered together, since
  // finding this one skips the other two.
  if (ControllerRegistry::isRegistered<OrderDealHistoryLogic>()) return;
  ControllerRegistry::put(new OrderDealHistoryLogic(historySceneServices()));
  ControllerRegistry::put(new OrderHzRecordLogic(historySceneServices()));
  ControllerRegistry::put(new OrderRecordHistoryLogic(historySceneServices()));
}

QWidget* historyScene(QWidget* window, int list, bool scrolled) {
  registerHistorySceneLists();
  auto* logic = new TradeHistoryLogic(historySceneServices());
  // The window owns this controller and deletes it with the scene, unlike the list controllers,
  // which stay in the registry.
  logic->setParent(window);
  logic->onInit();
  logic->changeHistoryListType(list);
  const QDate today = DateRange::today();
  // Counting both ends, the range covers ten days.
  logic->updateTime(today.addDays(-9), today);
  auto* page = new TradeHistoryPage(logic, window);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  page->show();
  // Lay the table out first.
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  if (scrolled) {
    // The bar's maximum is known only after the layout passes above; read earlier, it could still
    // be 0 and the table would not move.
    QScrollBar* bar = page->listPage(list)->table()->horizontalScrollBar();
    bar->setValue(bar->maximum());
  }
  return window;
}

QWidget* datePickerScene(QWidget* window) {
  const QDate today = DateRange::today();
  const DateRangeDialog::Options options = DateRangeDialog::forHistory(today.addDays(-9), today);
  return DateRangeDialog::open(window, options, {})->panel();
}

}  // namespace

namespace TradeHistoryScenes {

void registerControllers() {
  registerHistorySceneLists();
  // Checked apart from the lists, because a history scene may already have registered those
  // without registering a tab controller.
  if (!ControllerRegistry::isRegistered<TradeHistoryLogic>())
    ControllerRegistry::put(new TradeHistoryLogic(historySceneServices()));
}

void addAll(GalleryRenderer& renderer) {
  renderer.add(QStringLiteral("trade_history_deals"), [](QWidget* window) { return historyScene(window, 0, false); });
  renderer.add(QStringLiteral("trade_history_summary"), [](QWidget* window) { return historyScene(window, 1, false); });
  // Scrolled by hand to its last columns: a live switch keeps the offset, which
  // no fresh build has; the list is switched unscrolled.
  renderer.add(
      QStringLiteral("trade_history_records"), [](QWidget* window) { return historyScene(window, 2, true); },
      GalleryRenderer::AtSwitch::Never);
  renderer.add(QStringLiteral("trade_history_records_unscrolled"),
               [](QWidget* window) { return historyScene(window, 2, false); });
  renderer.add(QStringLiteral("date_range_dialog"), [](QWidget* window) { return datePickerScene(window); });
}

}  // namespace TradeHistoryScenes
