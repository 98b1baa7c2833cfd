/*
 * Builds the gallery's buy form, sell form and time picker scenes from one fixed security, with no
 * live service behind them. addAll registers a builder per scene under a name, and the form
 * builders go through formScene, which wires a controller to canned services, selects the
 * security, applies the scene's choices and only then creates the page. The services capture the
 * shared scene data by reference, so that data has to outlive each form. The same services and
 * universe are handed out for scenes built elsewhere.
 */
#include "gallery/trade_form_scenes.h"

#include "gallery/gallery_renderer.h"
#include "pages/main/main_state.h"
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_page.h"
#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/algo_select_pop.h"
#include "router/controller_registry.h"
#include "services/bean/market/resp_stock_tick.h"
#include "utils/eventbus/display_changes.h"
#include "widgets/dialog/time_picker_dialog.h"
#include "widgets/form/my_alert_button_page.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace {

// The universe, account state and selected security belong together: the position in the state and
// the universe entry both use the security's inner code as their key.
struct FormSceneData {
  InsertionOrderedMap<StockRef> universe;
  MainState main;
  StockRef stock;
};

// One scene's data, kept for the rest of the run (scenes render more than once).
FormSceneData& formSceneData() {
  // Built on the first call and never deleted, so references and pointers into it stay valid in
  // callbacks that run late. Each form shares this one object, and a change made through its main
  // state shows in forms built afterwards.
  static FormSceneData* scene = [] {
    auto* s = new FormSceneData();
    s->stock = std::make_shared<StockInfo>(QStringLiteral("00700"), 700, QStringLiteral("00700_XHKG"),
                                           QStringLiteral("103"), QStringLiteral("海港科技"), 1);
    s->universe.putIfAbsent(s->stock->innerCode, s->stock);
    s->main.stockUnitAssetInfoWallet.fycash = 987654.3;
    s->main.dbUser.rqstate = 1;
    StockPositionInfo held;
    held.innerCode = s->stock->innerCode;
    held.availableCount = 3000;
    s->main.positionMap.putIfAbsent(held);
    return s;
  }();
  return *scene;
}

// Every security asked about gets these same rules, because getMinChange ignores the id it is
// given.
MinChangeInfo formSceneRules() {
  MinChangeInfo rules;
  rules.currency = QStringLiteral("HKD");
  rules.handsnum = 100;
  rules.minValue = 100;
  rules.maxvalue = 1000000;
  rules.marginRate = 0.125;
  rules.kynum = 2000;
  rules.isTradeTime = 1;
  return rules;
}

// The figures agree with each other: 368.4 less the previous close of 364.2 gives the change of
// 4.2, and the limits lie about ten percent either side of that close. Keep them in step when
// editing one.
RespStockTick formSceneSnapshot() {
  TickInfo tick;
  tick.ContractNo1 = QStringLiteral("00700_XHKG");
  tick.QLastPrice = 368.4;
  tick.QChangeValue = 4.2;
  tick.QPreClosingPrice = 364.2;
  tick.QLimitUpPrice = 400.6;
  tick.QLimitDownPrice = 327.8;
  for (int i = 0; i < 5; ++i) {
    // Asks climb from 368.6 to 369.4 and bids fall from 368.4 to 367.6, so the best level comes
    // first on both sides and the two never cross.
    tick.QAskPrice.append(368.6 + 0.2 * i);
    tick.QAskQty.append(1200 + 700 * i);
    tick.QBidPrice.append(368.4 - 0.2 * i);
    tick.QBidQty.append(3400 - 500 * i);
  }
  RespStockTick reply;
  reply.code = 1;
  reply.data = {tick};
  return reply;
}

// Answers every request at once; sends and dialogs go nowhere.
TradeFormServices formSceneServices() {
  // Only the reference is captured below, not a copy of the universe or the state. That works
  // because formSceneData returns an object that lasts for the whole run.
  FormSceneData& scene = formSceneData();
  TradeFormServices s;
  s.readUser = [](QObject*, std::function<void(std::optional<DBUser>)> done) {
    DBUser user;
    user.userId = 42;
    user.organUserType = 1;
    user.algorithmState = 1;
    done(user);
  };
  s.isFrozen = [](QObject*, std::function<void(bool)> done) { done(false); };
  s.universe = [&scene](const QString& innerCode) { return scene.universe.value(innerCode); };
  // The success callback runs before the call returns and the failure callback is dropped, so a
  // caller has the rules as soon as its request line is done.
  s.getMinChange = [](QObject*, qint64, std::function<void(const MinChangeInfo&)> ok,
                      std::function<void(const BaseResponse&)>) { ok(formSceneRules()); };
  s.getStockTick = [](QObject*, const QString&, int, MarketApi::Callback<RespStockTick> ok, MarketApi::ErrorCallback) {
    ok(formSceneSnapshot());
  };
  // Neither button callback is ever run, so an order stops at its confirmation. The returned
  // function does nothing but is not empty, so calling it does not throw.
  s.confirm = [](const TradeDialogInfo&, QColor, std::function<void()>, std::function<void()>) {
    return std::function<void()>([] {});
  };
  s.send = [](const ISendable&, QObject*, TradeReplyHandler) {};
  s.userId = [] { return qint64(42); };
  s.unitId = [](const QString&) { return std::optional<qint64>(2001); };
  s.isOptional = [](const QString&) { return true; };
  s.addStockOptional = [](QObject*, qint64) {};
  s.mainState = [&scene] { return &scene.main; };
  s.buyRate = [](const QString&) { return 1.0; };
  s.reloadOpenOrders = [] {};
  return s;
}

// The form with the scene's security; `choose` then picks the order type and its choosers.
template <class Page, class Logic, class State>
QWidget* formScene(QWidget* window, const std::function<void(TradeFormLogic*)>& choose = {}) {
  FormSceneData& scene = formSceneData();
  // The page constructor below is not passed the controller, so this registration has to come
  // before the page is built.
  auto* logic = ControllerRegistry::put(new Logic(new State(), formSceneServices()));
  // The services answer inside this call, so the rules and snapshot have already been delivered
  // when choose runs.
  logic->clickStock(scene.stock->innerCode);
  if (choose) choose(logic);
  auto* page = new Page(window, &scene.universe);
  page->setFixedSize(TradeFormPage::kColumnWidth + TradeFormPage::kDividerWidth + 260, 480);
  page->show();
  // As the trade page and the quick order window restyle their forms after a switch.
  DisplayChanges::onThemeOrLanguage(page, [page] { page->restyle(); });
  return page;
}

QWidget* twapMarketScene(QWidget* window) {
  return formScene<TradeBuyPage, TradeBuyLogic, TradeBuyState>(window, [](TradeFormLogic* logic) {
    logic->chooseTradeType(1);
    logic->choosePriceType(1);
  });
}

QWidget* triggerScene(QWidget* window) {
  return formScene<TradeSellPage, TradeSellLogic, TradeSellState>(window, [](TradeFormLogic* logic) {
    logic->chooseTradeType(3);
    logic->chooseConditionType(1);
  });
}

// The order-type list open under its chooser, as a tap opens it.
QWidget* typeListScene(QWidget* window) {
  // The downcast holds because formScene returns the very page it created, here a TradeBuyPage.
  auto* page = static_cast<TradeFormPage*>(formScene<TradeBuyPage, TradeBuyLogic, TradeBuyState>(window));
  // Lets pending layout work finish, so that the row has its final place before the list is
  // positioned below it.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  const TradeFormState* s = page->formLogic()->formState();
  AlgoSelectPop::showBelow(
      page->tradeTypeRow(), s->tradeTypeList, [](int) {}, AlgoSelectPop::Placement{100, 26, 200, 120});
  return window;
}

QWidget* timePickerScene(QWidget* window, bool invalid) {
  auto* picker = TimePickerDialog::open(window, QTime(9, 35), {});
  // Hour 25 lies outside 0 to 23, so confirming it brings up the invalid state. The picker is used
  // again after confirm, so this scene depends on the refused time leaving the dialog open.
  if (invalid) {
    picker->hourField()->setText(QStringLiteral("25"));
    picker->confirm();
  }
  return picker->panel();
}

}  // namespace

namespace TradeFormScenes {

void addAll(GalleryRenderer& renderer) {
  renderer.add(QStringLiteral("trade_form_buy"),
               [](QWidget* window) { return formScene<TradeBuyPage, TradeBuyLogic, TradeBuyState>(window); });
  renderer.add(QStringLiteral("trade_form_sell"),
               [](QWidget* window) { return formScene<TradeSellPage, TradeSellLogic, TradeSellState>(window); });
  renderer.add(QStringLiteral("trade_form_buy_twap_market"), twapMarketScene);
  renderer.add(QStringLiteral("trade_form_sell_trigger"), triggerScene);
  // An open list closes as the settings are tapped: no switch meets it.
  renderer.add(QStringLiteral("trade_form_type_list"), typeListScene, GalleryRenderer::AtSwitch::Never);
  renderer.add(QStringLiteral("time_picker"), [](QWidget* window) { return timePickerScene(window, false); });
  renderer.add(QStringLiteral("time_picker_invalid"), [](QWidget* window) { return timePickerScene(window, true); });
}

// Each call makes a new set of functions, but all sets work on the same scene data.
TradeFormServices services() { return formSceneServices(); }

const InsertionOrderedMap<StockRef>* universe() { return &formSceneData().universe; }

}  // namespace TradeFormScenes
