/*
 * Connects the order forms' hooks to the running client: the user database, REST calls, the trade
 * socket, preferences, pop-ups and the page controllers. A form holds the struct that real()
 * returns and calls its members; the answers come back through the callbacks it passes in.
 * Controllers are looked up in the registry on each call and never kept, so a hook still works
 * when a page appears or goes after the struct was made. Where a controller is absent, the hook
 * gives an empty result or does nothing.
 */
#include "pages/trade/pc/trade_stock/trade_form/trade_form_services.h"

#include "pages/main/calculation_fund.h"
#include "pages/main/main_logic.h"
#include "pages/main/rebuild_groups.h"
#include "pages/optional/optional_logic.h"
#include "pages/splash/splash_logic.h"
#include "pages/trade/pc/trade_logic.h"
#include "pages/trade/pc/trade_stock/trade_confirm.h"
#include "pages/trade/pc/trade_stock/trade_num_warn.h"
#include "pages/trade/pc/trade_stock/trade_widget/algo_select_pop.h"
#include "router/controller_registry.h"
#include "services/api/trade_api.h"
#include "services/bean/common/base_response.h"
#include "services/bean/market/req_add_optional.h"
#include "services/bean/trade/req_algo_order.h"
#include "services/bean/trade/req_min_change.h"
#include "services/bean/trade/resp_algo_time_configure.h"
#include "utils/common/qd_utils.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/socket/socket_manager.h"
#include "widgets/dialog/time_picker_dialog.h"

#include <QApplication>
#include <QPointer>

namespace {

std::function<void()> openTradeConfirm(const TradeDialogInfo& info, QColor sideColor, std::function<void()> onConfirm,
                                       std::function<void()> onClosed) {
  // The parent is the window active at the moment of the call; it is null when no window of the
  // application has the focus, and the dialog is then a top-level window of its own.
  auto* dialog = new TradeConfirm(QApplication::activeWindow(), info, std::move(onConfirm), sideColor);
  // Closing must delete the dialog, because `onClosed` hangs on destroyed: without this a closed
  // dialog would live on under its parent and the form would not hear of it.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // destroyed also covers a dialog deleted along with its parent window. The connection has no
  // context object, so `onClosed` runs even if the form has gone by then and must not rely on it
  // being alive.
  QObject::connect(dialog, &QObject::destroyed, [onClosed = std::move(onClosed)] {
    if (onClosed) onClosed();
  });
  dialog->present();
  // The QPointer turns null once the dialog is deleted, so the returned function may be called
  // late or repeatedly.
  return [dialog = QPointer<TradeConfirm>(dialog)] {
    if (dialog) dialog->close();
  };
}

// Unlike the confirm dialog, this one reports through finished, while the dialog object still
// exists, and hands the caller nothing to close it with.
void openNumWarn(qint64 limit, std::function<void()> onClosed) {
  auto* dialog = Dialog::presentNew<TradeNumWarn>(QApplication::activeWindow(), limit);
  // Closed whichever way: the order flow ends with it.
  QObject::connect(dialog, &QDialog::finished, [onClosed = std::move(onClosed)] {
    if (onClosed) onClosed();
  });
}

// `anchor` has to be a QWidget behind its QObject type; the cast yields null for anything else.
void showChooserList(QObject* anchor, const QRect& place, const QStringList& texts, std::function<void(int)> onChoice) {
  AlgoSelectPop::showBelow(qobject_cast<QWidget*>(anchor), texts, std::move(onChoice),
                           AlgoSelectPop::Placement{place.x(), place.y(), place.width(), place.height()});
}

}  // namespace

TradeFormServices TradeFormServices::real() {
  TradeFormServices s;
  s.readUser = [](QObject* context, std::function<void(std::optional<DBUser>)> done) {
    DBManager::getInstance().getUser(context, [done = std::move(done)](const DbResult<DBUser>& r) {
      // A successful read with a userId of 0 counts as no stored user, the same as a failed read:
      // `done` gets nullopt in both cases.
      done(r.ok && r.value.userId ? std::optional<DBUser>(r.value) : std::nullopt);
    });
  };
  s.isFrozen = [](QObject* context, std::function<void(bool)> done) { QDUtils::isFrozen(context, std::move(done)); };
  s.universe = [](const QString& innerCode) {
    // The trade page's answer is final when that page exists, even if it is empty; the start-up
    // state's map is asked only without a trade page.
    if (TradeLogic* trade = ControllerRegistry::find<TradeLogic>()) return trade->universeRecord(innerCode);
    if (SplashLogic* splash = ControllerRegistry::find<SplashLogic>())
      return splash->state()->stockListMaps.value(innerCode);
    return StockRef();
  };
  s.getMinChange = [](QObject* context, qint64 stockId, std::function<void(const MinChangeInfo&)> ok,
                      std::function<void(const BaseResponse&)> error) {
    ReqMinChange request;
    request.id = stockId;
    TradeApi::getMinChange(
        context, request, [ok = std::move(ok)](const RespMinChange& reply) { ok(reply.data); }, std::move(error));
  };
  s.getStockTick = [](QObject* context, const QString& innerCode, int businType, MarketApi::Callback<RespStockTick> ok,
                      MarketApi::ErrorCallback error) {
    MarketApi::getStockTick(context, innerCode, businType, std::move(ok), std::move(error), true);
  };
  s.onStockClick = [](const StockRef& stock) {
    if (TradeLogic* trade = ControllerRegistry::find<TradeLogic>()) trade->onStockClick(stock);
  };
  s.confirm = openTradeConfirm;
  s.send = [](const ISendable& data, QObject* context, TradeReplyHandler handler) {
    SocketManager::instance().sendMessage(data, context, std::move(handler));
  };
  s.userId = [] { return SharedPrefs::getInt(QLatin1String(PrefKeys::kUserId), 0); };
  s.unitId = [](const QString& currency) { return MainLogic::getPCUnitId(currency); };
  s.isOptional = [](const QString& innerCode) {
    OptionalLogic* optional = ControllerRegistry::find<OptionalLogic>();
    // Without a watchlist controller each security reads as not in the list.
    return optional && optional->isOptional(innerCode);
  };
  s.addStockOptional = [](QObject* context, qint64 stockId) {
    ReqAddOptional request;
    request.types = 3;
    request.id = QString::number(stockId);
    MarketApi::addStockOptional(context, request, [](const BaseResponse&) {
      // Looked up when the reply arrives, not when the request is sent, since the controller may
      // have come or gone in between.
      if (OptionalLogic* optional = ControllerRegistry::find<OptionalLogic>()) optional->getOptionalList();
    });
  };
  s.mainState = []() -> MainState* {
    MainLogic* main = ControllerRegistry::find<MainLogic>();
    // The state belongs to the main window's controller, so a caller should ask again rather than
    // keep the pointer.
    return main ? main->state() : nullptr;
  };
  s.followWallet = [](QObject* context, std::function<void()> changed) -> std::function<void()> {
    MainLogic* main = ControllerRegistry::find<MainLogic>();
    // The result is then an empty function, which the caller must test before calling.
    if (!main) return {};
    // With `context` as the receiver, the connection ends by itself when either side is destroyed.
    const QMetaObject::Connection followed = QObject::connect(main, &QDLogic::updateRequested, context,
                                                              [changed = std::move(changed)](const QString& group) {
                                                                // updateRequested names the group to rebuild; groups
                                                                // other than kUnitAsset are ignored here.
                                                                if (group == RebuildGroup::kUnitAsset) changed();
                                                              });
    // Disconnecting through the handle removes this one connection only, and does nothing if it
    // has already ended.
    return [followed] { QObject::disconnect(followed); };
  };
  s.readPositions = [] {
    if (MainLogic* main = ControllerRegistry::find<MainLogic>()) main->getPositionList(0, false);
  };
  s.buyRate = [](const QString& from) {
    return calculation_fund::getOptionRate(from, QStringLiteral("HKD"), QStringLiteral("BUY"));
  };
  s.reloadOpenOrders = [] { SocketPushes::announce(SocketPushes::Push::kOrderRefresh); };
  s.showChoices = showChooserList;
  s.pickTime = [](const QTime& initial, std::function<void(std::optional<QTime>)> done) {
    TimePickerDialog::open(QApplication::activeWindow(), initial, std::move(done));
  };
  s.queryAlgoConfig = [](QObject* context, std::function<void(const AlgoTimeInfo&)> ok) {
    TradeApi::queryAlgoTimeConfigure(context,
                                     [ok = std::move(ok)](const RespAlgoTimeConfigure& reply) { ok(reply.data); });
  };
  s.algoOrder = [](QObject* context, const ReqAlgoOrder& request, std::function<void()> ok,
                   std::function<void(const BaseResponse&)> error, std::function<void()> unanswered) {
    // The success reply's body is dropped, while `error` and `unanswered` pass through separately
    // so that a refusal is never mistaken for an unknown outcome.
    TradeApi::algoOrderTrade(
        context, request, [ok = std::move(ok)](const BaseResponse&) { ok(); }, std::move(error), std::move(unanswered));
  };
  s.numWarn = openNumWarn;
  return s;
}
