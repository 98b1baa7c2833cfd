/*
 * Draws the option order list, the order details and the two dialogs that change an order, from
 * records made by a formula. One index decides everything about a record, so a scene picks the
 * kind of order it needs by number: 0 is a changeable opening order and 3 a changeable exercise
 * order. The list comes through services that answer at once, while the dialogs get a single
 * parsed record directly. Each scene lets the posted events run before it returns its widget.
 */
#include "gallery/option_order_scenes.h"

#include "gallery/gallery_renderer.h"
#include "pages/trade/pc/trade_options/option_order/option_order_list_logic.h"
#include "pages/trade/pc/trade_options/option_order/option_order_list_page.h"
#include "pages/trade/pc/trade_options/order_detail/build_detail_page.h"
#include "pages/trade/pc/trade_options/order_modify/build_modify_page.h"
#include "pages/trade/pc/trade_options/order_modify/exercise_modify_page.h"
#include "router/controller_registry.h"
#include "services/bean/common/base_response.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Built once and kept until the process ends, because the services return its address. The
// security in it has the same inner code as the orders, so a lookup by that code succeeds.
SplashState& orderSceneTables() {
  static SplashState* splash = [] {
    auto* s = new SplashState();
    auto stock = std::make_shared<StockInfo>();
    stock->id = 10700;
    stock->innerCode = QStringLiteral("00700_XHKG");
    stock->code = QStringLiteral("00700");
    stock->name = QStringLiteral("海港科技");
    stock->type = 1;
    s->stockListMaps.putIfAbsent(stock->innerCode, stock);
    return s;
  }();
  return *splash;
}

// One order of the scenes: open orders even, exercise orders odd; every
// third changeable; a few dealt ones with their contract.
QJsonObject orderSceneRecord(int i) {
  // The rules overlap: order 4 is an opening order and dealt, order 9 an exercise order and dealt.
  // Among thirty orders six are dealt, namely those whose index leaves 4 when divided by 5.
  const bool open = i % 2 == 0;
  const bool dealt = i % 5 == 4;
  const qint64 state = dealt ? 6 : 3;
  // The number and the text of the price type both follow i % 3 and must stay in step. Opening
  // orders are even, so i % 4 is 0 or 2 and their principal is 1,000,000 or 3,000,000. Six orders
  // share an hour, with minutes from 10 to 55 in steps of 9. The deal fields and the contract
  // number are empty unless the order is dealt.
  return QJsonObject{{"id", 5001 + i},
                     {"orderNo", QStringLiteral("OP20260305%1").arg(5001 + i)},
                     {"orderType", open ? 1 : 2},
                     {"principal", open ? QStringLiteral("%1").arg((i % 4 + 1) * 1000000) : QStringLiteral("500000")},
                     {"priceType", i % 3 + 1},
                     {"priceTypeStr", i % 3 == 0   ? "限价"
                                      : i % 3 == 1 ? "均价"
                                                   : "市价"},
                     {"orderPrice", "365.50"},
                     {"orderTime", "09:45-15:55"},
                     {"createDate", QStringLiteral("2026-03-05 %1:%2:00").arg(9 + i / 6).arg(i % 6 * 9 + 10)},
                     {"frozenFee", 45000 + i * 1000.5},
                     {"optionUid", 9101},
                     {"orderState", state},
                     {"orderStateStr", dealt ? "已完成" : "交易中"},
                     {"stockName", "海港科技"},
                     {"stockCode", "00700"},
                     {"innerCode", "00700_XHKG"},
                     {"cny", "HKD"},
                     {"accountCurrency", i % 4 == 3 ? "CNH" : "HKD"},
                     {"principalDeal", dealt ? "1000000" : ""},
                     {"orderPriceDeal", dealt ? "366.1250" : ""},
                     {"canUpdate", i % 3 == 0 ? 1 : 0},
                     {"contractNo", dealt ? "OC9101" : ""},
                     {"structs", open ? "100%" : "8080"},
                     {"timeLimit", "3M"},
                     {"optionStyleStr", "欧式"},
                     {"optionCateStr", "看涨"},
                     {"optionRate", "4.50%"},
                     {"exerciseDate", "2026-05-05"},
                     {"ykMoney", "12345.60"},
                     {"principalAppleEn", "3000000"},
                     {"principalAppleXq", "500000"},
                     {"principalEn", "8000000.00"}};
}

// Dereferences the parsed record unchecked, so a change to the fields above must keep it readable
// for fromJson.
UnderlyingDetail orderSceneDetail(int i) { return *UnderlyingDetail::fromJson(orderSceneRecord(i)); }

// Answers at once with the scene's orders; nothing is sent.
OptionOrderServices orderSceneServices() {
  OptionOrderServices s;
  s.isFrozen = [](QObject*, std::function<void(bool)> done) { done(false); };
  s.orderList = [](QObject*, const OrderedJsonMap&, OptionOrderServices::Ok<RespUnderlyingOrderList> ok,
                   OptionOrderServices::Failure, bool) {
    QJsonArray rows;
    // The parameters are ignored, so a request for another page brings the same thirty rows.
    for (int i = 0; i < 30; ++i) rows.append(orderSceneRecord(i));
    // The count is one above the rows sent, so the reply speaks of more orders than it carries.
    ok(*RespUnderlyingOrderList::fromJson(QJsonObject{{"code", "0"}, {"count", 31}, {"data", rows}, {"msg", ""}}));
  };
  s.splash = [] { return &orderSceneTables(); };
  s.optionListExpanded = [] { return true; };
  return s;
}

// Runs three rounds, because events handled in one round may post new ones, such as a layout after
// the rows arrive.
void settleOrderScene() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// The controller and the page each get a set of services of their own; both sets lead to the same
// static table. The controller is registered first, so that the page finds it.
QWidget* optionOrdersScene(QWidget* window) {
  ControllerRegistry::put(new OptionOrderListLogic(orderSceneServices()));
  auto* page = new OptionOrderListPage(window, orderSceneServices());
  page->setFixedSize(1280, 560);
  page->show();
  settleOrderScene();
  return page;
}

// The index picks the layout: an even one shows an opening order, an odd one an exercise order.
QWidget* optionOrderDetailScene(QWidget* window, int order) {
  auto* dialog = BuildDetailPage::open(window, orderSceneDetail(order), orderSceneServices());
  settleOrderScene();
  return dialog->panel();
}

// Order 0 is even and divisible by three, so it is an opening order that may be changed.
QWidget* modifyOpenScene(QWidget* window) {
  auto* dialog = BuildModifyPage::open(window, orderSceneDetail(0), orderSceneServices());
  settleOrderScene();
  return dialog->panel();
}

// Order 3 is odd and divisible by three: an exercise order that may be changed. The contract's id
// 9101 is the optionUid the order carries, so the two belong together.
QWidget* modifyExerciseScene(QWidget* window) {
  const std::optional<OptionsPositionInfo> contract =
      OptionsPositionInfo::fromJson(QJsonObject{{"id", 9101}, {"openPrice", 360}, {"canNominalPrice", "288"}});
  // The contract is passed on as an optional, without being unwrapped here.
  auto* dialog = ExerciseModifyPage::open(window, orderSceneDetail(3), contract, orderSceneServices());
  settleOrderScene();
  return dialog->panel();
}

}  // namespace

namespace OptionOrderScenes {

// For scenes that show the order list as part of a larger page: the controller they meet has these
// answers.
void quietOrders() { ControllerRegistry::put(new OptionOrderListLogic(orderSceneServices())); }

void addAll(GalleryRenderer& renderer) {
  renderer.add(QStringLiteral("option_orders"), optionOrdersScene);
  // Details are shown for both kinds of order, 0 for opening and 3 for exercise, the same two that
  // the change dialogs use.
  renderer.add(QStringLiteral("option_order_detail_open"), [](QWidget* w) { return optionOrderDetailScene(w, 0); });
  renderer.add(QStringLiteral("option_order_detail_exercise"), [](QWidget* w) { return optionOrderDetailScene(w, 3); });
  renderer.add(QStringLiteral("option_modify_open"), modifyOpenScene);
  renderer.add(QStringLiteral("option_modify_exercise"), modifyExerciseScene);
}

}  // namespace OptionOrderScenes
