/*
 * Builds gallery scenes of the trade algorithm list, its detail and stop dialogs, and the trade
 * pool, all from fixed data. Stub services hand JSON made here to the real fromJson() parsers and
 * answer within the call, so no network or event loop stands between a request and its rows. The
 * list scenes drive a logic object first and then lay its page into the window, while the dialog
 * scenes present a dialog and return its panel. registerControllers() puts logic objects with the
 * same stubs into the registry.
 */
#include "gallery/trade_algorithm_scenes.h"

#include "gallery/gallery_renderer.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_dialogs.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_logic.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_page.h"
#include "pages/trade/pc/trade_stock/trade_pool/trade_pool_logic.h"
#include "pages/trade/pc/trade_stock/trade_pool/trade_pool_page.h"
#include "router/controller_registry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>

namespace {

constexpr int kAlgorithmsSceneWidth = 1280;

// The id varies the row: odd ids take one stock and even ids the other, and the quantity is 6000
// per id, so id 3 gives 00700 and 18000.
QJsonObject sceneAlgo(int id, const char* algoName, const char* status, const char* statusName, const char* side,
                      const char* orderRate, const char* fillRate) {
  QJsonObject o{{"id", id},
                {"uid", 600000 + id},
                {"algoName", algoName},
                {"name", id % 2 ? QStringLiteral("海港科技") : QStringLiteral("香港交易所")},
                {"code", id % 2 ? "00700" : "00388"},
                {"innerCode", id % 2 ? "00700_XHKG" : "00388_XHKG"},
                {"price", id % 2 ? "368.400" : "296.800"},
                {"num", QString::number(1000 * id * 6)},
                {"tradeType", QString::fromUtf8(side) == QStringLiteral("买") ? 1 : 2},
                {"tradeTypeName", QString::fromUtf8(side)},
                {"startTime", "2026-12-15 09:35"},
                {"endTime", "2026-12-15 15:55"},
                {"weiTuoRate", orderRate},
                {"cengJiaoRate", fillRate},
                {"statusName", QString::fromUtf8(statusName)},
                {"priceTypeName", QStringLiteral("限价")},
                {"createTime", "2026-12-15 09:30:12"},
                {"mark", QStringLiteral("分批执行")}};
  // A null status leaves the key out altogether, which the parser sees differently from an empty
  // string.
  if (status) o.insert(QStringLiteral("status"), QString::fromLatin1(status));
  // Only a "Trigger" row carries a condition and a price to wait for.
  if (QLatin1String(algoName) == QLatin1String("Trigger")) {
    o.insert(QStringLiteral("trigger_condition"), ">=");
    o.insert(QStringLiteral("trigger_price"), "372.00");
  }
  return o;
}

// One row for each status name, with buy and sell in turn; the last has a status name but no
// status.
QJsonArray sceneAlgos() {
  return {sceneAlgo(1, "TWAP", "2", "执行中", "买", "65%", "40%"),
          sceneAlgo(2, "VWAP", "1", "待执行", "卖", "0%", "0%"),
          sceneAlgo(3, "Trigger", "1", "待触发", "买", "0%", "0%"),
          sceneAlgo(4, "TWAP", "3", "已完成", "卖", "100%", "100%"),
          sceneAlgo(5, "VWAP", nullptr, "已失效", "买", "30%", "10%")};
}

// The same values as the third row of sceneAlgos(); keep the two in step. The parse must succeed,
// as its result is unpacked directly.
TradeAlgorithmDetail sceneTrigger() {
  return TradeAlgorithmDetail::fromJson(sceneAlgo(3, "Trigger", "1", "待触发", "买", "0%", "0%")).value();
}

// The window must not have a layout yet, since a widget takes only one. The layout makes the page
// a child of the window, which then deletes it.
QWidget* fillScene(QWidget* window, QWidget* page) {
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  page->show();
  return window;
}

TradeAlgorithmServices algorithmSceneServices() {
  TradeAlgorithmServices services;
  // The request's parameters are ignored, so whatever filter is asked for gets the same five rows,
  // and the failure callback is never called.
  services.algorithmList = [](QObject*, const OrderedJsonMap&, std::function<void(const TradeAlgorithmList&)> ok,
                              TradeAlgorithmServices::Failure) {
    ok(*TradeAlgorithmList::fromJson(QJsonObject{{"code", "0"}, {"msg", "ok"}, {"data", sceneAlgos()}}));
  };
  return services;
}

QWidget* algorithmsScene(QWidget* window) {
  auto* logic = new TradeAlgorithmLogic(algorithmSceneServices());
  // The window owns the logic, so the two go away together.
  logic->setParent(window);
  logic->getAlgorithmList(0);
  logic->onPositionClick(2);
  // As wide as the trade page's lists on a common screen.
  window->resize(kAlgorithmsSceneWidth, window->height());
  return fillScene(window, new TradeAlgorithmPage(logic, window));
}

QWidget* detailScene(QWidget* window) {
  auto* dialog = new TradeAlgorithmDetailPage(window, sceneTrigger());
  dialog->present();
  return dialog->panel();
}

QWidget* stopScene(QWidget* window, bool andCancel) {
  // The cast gives both branches of the conditional one type, Dialog*. The empty callbacks make
  // confirming do nothing.
  Dialog* dialog = andCancel ? static_cast<Dialog*>(new TradeOverAndRevocation(window, [] {}))
                             : new TradeAlgorithmOver(window, [] {});
  dialog->present();
  return dialog->panel();
}

// The numeric id drops the code's leading zeros, "00700" becoming 700, while the inner code keeps
// them: "00700_XHKG".
QJsonObject scenePoolRow(const char* name, const char* code, qint64 total, qint64 available) {
  return {{"stockname", QString::fromUtf8(name)},
          {"stockcode", code},
          {"stockid", QString::fromLatin1(code).toLongLong()},
          {"currency", "HKD"},
          {"totalCredit", total},
          {"availableCredit", available},
          {"startdate", "2026-12-01"},
          {"enddate", "2027-03-15"},
          {"marketcode", "103"},
          {"innercode", QLatin1String(code) + QStringLiteral("_XHKG")}};
}

TradePoolServices poolSceneServices() {
  TradePoolServices services;
  services.poolList = [](QObject*, std::function<void(const RespTradePoolList&)> ok,
                         std::function<void(const BaseResponse&)>) {
    // The codes come as 700, 5, 388, neither rising nor falling, so sorting by code either way
    // moves rows. The last row has a negative available amount, to show the minus sign.
    const QJsonArray rows{scenePoolRow("海港科技", "00700", 50000, 32000),
                          scenePoolRow("汇丰控股", "00005", 120000, 86500),
                          scenePoolRow("香港交易所", "00388", 30000, -200)};
    ok(*RespTradePoolList::fromJson(QJsonObject{{"code", "0"}, {"msg", "ok"}, {"data", rows}}));
  };
  return services;
}

QWidget* poolScene(QWidget* window) {
  auto* logic = new TradePoolLogic(poolSceneServices());
  logic->setParent(window);
  logic->getPoolList();
  logic->sortCode();
  logic->onPoolClick(1);
  return fillScene(window, new TradePoolPage(logic, window));
}

}  // namespace

namespace TradeAlgorithmScenes {

// A controller already in the registry is kept, so a second call creates nothing.
void registerControllers() {
  if (!ControllerRegistry::isRegistered<TradeAlgorithmLogic>())
    ControllerRegistry::put(new TradeAlgorithmLogic(algorithmSceneServices()));
  if (!ControllerRegistry::isRegistered<TradePoolLogic>())
    ControllerRegistry::put(new TradePoolLogic(poolSceneServices()));
}

void addAll(GalleryRenderer& renderer) {
  renderer.add(QStringLiteral("trade_algorithms"), algorithmsScene);
  renderer.add(QStringLiteral("trade_algorithm_detail"), detailScene);
  // The lambda fixes `andCancel`, since a scene function is handed only the window; both stop
  // dialogs share stopScene() this way.
  renderer.add(QStringLiteral("trade_algorithm_stop"), [](QWidget* window) { return stopScene(window, false); });
  renderer.add(QStringLiteral("trade_algorithm_stop_and_cancel"),
               [](QWidget* window) { return stopScene(window, true); });
  renderer.add(QStringLiteral("trade_pool"), poolScene);
}

}  // namespace TradeAlgorithmScenes
