/*
 * Connects the list's service callbacks to the REST API, the registered controllers and the
 * dialogs. Controllers are looked up at each call rather than when the struct is built, so one
 * registered later is still found.
 */
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_services.h"

#include "pages/main/main_logic.h"
#include "pages/trade/pc/trade_logic.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_dialogs.h"
#include "router/controller_registry.h"
#include "services/api/trade_api.h"

#include <QApplication>

TradeAlgorithmServices TradeAlgorithmServices::real() {
  TradeAlgorithmServices s;
  s.algorithmList = [](QObject* context, const OrderedJsonMap& params,
                       std::function<void(const TradeAlgorithmList&)> success, Failure failure) {
    TradeApi::getAlgorithmList(context, params, std::move(success), std::move(failure));
  };
  s.stop = [](QObject* context, const OrderedJsonMap& params, std::function<void()> success, Failure failure) {
    // The stop's reply body is dropped; the caller learns only that it succeeded.
    TradeApi::tradeAlgoStopOperate(
        context, params, [success = std::move(success)](const BaseResponse&) { success(); }, std::move(failure));
  };
  s.clickOptionList = [](const QString& innerCode) {
    if (TradeLogic* trade = ControllerRegistry::find<TradeLogic>()) trade->clickOptionList(innerCode);
  };
  // Without a registered MainLogic the answer is false and the stop links stay visible.
  s.hidesStops = [] {
    const MainLogic* main = ControllerRegistry::find<MainLogic>();
    return main && main->state()->organUserType == -1;
  };
  s.showDetail = [](const TradeAlgorithmDetail& order) {
    auto* dialog = new TradeAlgorithmDetailPage(QApplication::activeWindow(), order);
    // Nothing here keeps the pointer, so the dialog has to delete itself on closing.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->present();
  };
  s.confirmStop = [](Stop kind, std::function<void()> onConfirm) {
    QWidget* window = QApplication::activeWindow();
    // The cast gives both branches one common type, as the two dialog classes do not convert to
    // each other. Only the chosen branch runs, so onConfirm is moved once.
    Dialog* dialog = kind == Stop::Stop ? static_cast<Dialog*>(new TradeAlgorithmOver(window, std::move(onConfirm)))
                                        : new TradeOverAndRevocation(window, std::move(onConfirm));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->present();
  };
  return s;
}
