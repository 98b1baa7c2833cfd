/*
 * Connects the positions and open-orders lists to the live client by filling the std::function
 * slots of TradeListServices with calls to the database, the trade socket, the REST APIs and the
 * dialogs. The trade page controllers are looked up in ControllerRegistry when a slot is called,
 * not when real() runs, so the struct can be built before those pages exist. A lookup that finds
 * none does nothing or gives back an empty value or 0. The lambdas hold no state of their own;
 * callers pass the context and the callbacks.
 */
#include "pages/trade/pc/trade_stock/trade_list_services.h"

#include "pages/main/main_logic.h"
#include "pages/trade/pc/trade_logic.h"
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_logic.h"
#include "pages/trade/pc/trade_stock/trade_dialog.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_logic.h"
#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_logic.h"
#include "pages/trade/pc/trade_stock/trade_stock_logic.h"
#include "router/controller_registry.h"
#include "services/api/market_api.h"
#include "services/api/trade_api.h"
#include "services/bean/market/req_add_optional.h"
#include "utils/common/qd_utils.h"
#include "utils/database/db_manager.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/socket/socket_manager.h"
#include "widgets/dialog/tip_dialog.h"

#include <QApplication>
#include <QPointer>

#include <memory>

namespace {

void openTradeDialog(const QString& title, const QString& message, std::function<void()> onConfirm) {
  // The dialog runs its action once; the action closes it before it sends.
  auto self = std::make_shared<QPointer<TradeDialog>>();
  // The closure has to exist before the dialog it closes, so it gets a shared holder that is
  // filled in right after construction. The holder contains a QPointer, which does not own the
  // dialog, so dialog and closure do not keep each other alive.
  auto* dialog =
      new TradeDialog(QApplication::activeWindow(), title, message, [self, onConfirm = std::move(onConfirm)] {
        // A QPointer turns null once its object is deleted, so this never calls into a dialog that
        // is already gone.
        if (*self) (*self)->close();
        if (onConfirm) onConfirm();
      });
  *self = dialog;
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->present();
}

void openTip(const QString& title, const QString& text) {
  auto* dialog = new TipDialog(QApplication::activeWindow(), title, text);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->present();
}

}  // namespace

TradeListServices TradeListServices::real() {
  TradeListServices s;
  s.isFrozen = [](QObject* context, Answer done) { QDUtils::isFrozen(context, std::move(done)); };
  s.isStockLogin = [](QObject* context, Answer done) {
    // A failed database read counts as not logged in, because both ok and value must be true.
    DBManager::getInstance().isStockLogin(
        context, [done = std::move(done)](const DbResult<bool>& result) { done(result.ok && result.value); });
  };
  s.showFreezeTips = [] { QDUtils::showFreezeTips(); };
  s.confirm = openTradeDialog;
  s.showTip = openTip;
  s.send = [](const ISendable& data, QObject* context, TradeReplyHandler handler) {
    SocketManager::instance().sendMessage(data, context, std::move(handler));
  };
  s.rules = [](QObject* context, qint64 stockId, std::function<void(std::optional<MinChangeInfo>)> done) {
    ReqMinChange request;
    request.id = stockId;
    TradeApi::getMinChange2(context, request, [done = std::move(done)](std::optional<RespMinChange> reply) {
      // A missing reply becomes nullopt, so the caller handles one kind of failure, whatever its
      // cause.
      done(reply ? std::optional<MinChangeInfo>(reply->data) : std::nullopt);
    });
  };
  s.frontFormRules = [](const QString& innerCode) -> std::optional<MinChangeInfo> {
    const TradeStockLogic* segment = ControllerRegistry::find<TradeStockLogic>();
    // Without a trade segment controller the buy form is taken; the sell form is used only while
    // the sell tab is selected.
    const bool sell = segment && segment->state()->selected == TradeStockState::kSell;
    const TradeFormLogic* form = sell ? static_cast<TradeFormLogic*>(ControllerRegistry::find<TradeSellLogic>())
                                      : static_cast<TradeFormLogic*>(ControllerRegistry::find<TradeBuyLogic>());
    // The form may show another security than the row that asks. Its rules count only when the
    // inner codes match; otherwise the caller gets nullopt.
    if (!form || !form->stock() || form->stock()->innerCode != innerCode) return std::nullopt;
    return form->formState()->changeModel;
  };
  s.orderList = [](QObject* context, const ReqStockOrderList& request,
                   std::function<void(const RespStockOrderList&)> success,
                   std::function<void(const BaseResponse&)> failure,
                   bool loading) { TradeApi::getTradeOrderList(context, request, success, failure, loading); };
  s.clickOptionList = [](const QString& innerCode) {
    if (TradeLogic* trade = ControllerRegistry::find<TradeLogic>()) trade->clickOptionList(innerCode);
  };
  s.addStockOptional = [](const StockPositionInfo& position) {
    ReqAddOptional request;
    request.types = 3;
    request.id = QString::number(position.stockId);
    // The watchlist controller reloads its list on its own once it exists; a failure is ignored.
    MarketApi::addStockOptional(ControllerRegistry::find<MainLogic>(), request, [](const BaseResponse&) {});
  };
  s.reloadOpenOrders = [] {
    // Looked up on each call, since the default constructor argument of TradeOrderListLogic runs
    // real() before that controller exists.
    if (TradeOrderListLogic* orders = ControllerRegistry::find<TradeOrderListLogic>()) orders->getOrderList();
  };
  s.storedAlgoId = [] {
    TradeLogic* trade = ControllerRegistry::find<TradeLogic>();
    return trade ? trade->state()->algorithmId : qint64(0);
  };
  s.userId = [] { return SharedPrefs::getInt(QLatin1String(PrefKeys::kUserId), 0); };
  s.unitId = [](const QString& currency) { return MainLogic::getPCUnitId(currency); };
  return s;
}
