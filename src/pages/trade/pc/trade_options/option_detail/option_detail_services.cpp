/*
 * Binds the hooks the option detail dialogs call to the shared helpers, the file dialog, TradeApi
 * and the controller registry. The hooks pass their arguments on and move the callbacks along; the
 * detail request first wraps its id in an ordered map. No state is held here, so a caller can take
 * the result and swap single hooks before handing it to a controller.
 */
#include "pages/trade/pc/trade_options/option_detail/option_detail_services.h"

#include "pages/trade/pc/trade_options/option_trade/option_trade_logic.h"
#include "router/controller_registry.h"
#include "services/api/trade_api.h"
#include "utils/common/qd_utils.h"
#include "utils/seams/file_dialog.h"

OptionDetailServices OptionDetailServices::real() {
  OptionDetailServices s;
  s.isFrozen = [](QObject* context, std::function<void(bool)> done) { QDUtils::isFrozen(context, std::move(done)); };
  s.showFreezeTips = [] { QDUtils::showFreezeTips(); };
  s.openPath = [](const QString& title, const QString& filter) { return Seams::fileDialog().open(title, filter); };
  s.getOptionsDetail = [](QObject* context, const QString& id, Ok<OptionsPositionInfo> ok) {
    TradeApi::getOptionsDetail(context, OrderedJsonMap{{QStringLiteral("id"), id}}, std::move(ok));
  };
  s.getOptionTerminateList = [](QObject* context, const OrderedJsonMap& params, Ok<RespOptionsPositionList> ok,
                                Failure failure) {
    TradeApi::getOptionTerminateList(context, params, std::move(ok), std::move(failure));
  };
  s.uploadOptionFile = [](QObject* context, const QString& path, const QString& fileName, Ok<RespOptionFile> ok,
                          Failure failure) {
    TradeApi::uploadOptionFile(context, path, fileName, std::move(ok), std::move(failure));
  };
  s.submitOptionFile = [](QObject* context, const ReqUploadOptionFile& request, Ok<BaseResponse> ok) {
    TradeApi::submitOptionFile(context, request, std::move(ok));
  };
  s.reloadContracts = [] {
    // The list controller is looked up at the moment of the call, since none may be registered by
    // then; in that case there is nothing to reload and the hook does nothing.
    if (auto* contracts = ControllerRegistry::find<OptionTradeLogic>()) contracts->getOptionList();
  };
  return s;
}
