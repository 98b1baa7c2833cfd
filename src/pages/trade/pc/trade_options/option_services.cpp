/*
 * Connects the option pages' service table to the real API calls, dialogs, download and
 * controllers. Most entries are thin adapters that pass the context and callbacks on, so the
 * answer reaches the page straight from the service. Entries that talk to another page look its
 * controller up in the registry when they are called and do without it when none is registered.
 */
#include "pages/trade/pc/trade_options/option_services.h"

#include "pages/main/main_logic.h"
#include "pages/splash/splash_logic.h"
#include "pages/trade/pc/trade_logic.h"
#include "pages/trade/pc/trade_options/option_enquiry/option_enquiry_logic.h"
#include "pages/trade/pc/trade_options/option_query/option_query_logic.h"
#include "pages/trade/pc/trade_options/option_trade/option_trade_logic.h"
#include "router/controller_registry.h"
#include "services/api/common_api.h"
#include "services/api/trade_api.h"
#include "utils/common/qd_utils.h"
#include "utils/database/db_manager.h"
#include "utils/http/file_download.h"
#include "utils/seams/file_dialog.h"

// All members have to be set here: calling an empty std::function throws std::bad_function_call,
// so a member added to the struct needs its binding too.
OptionServices OptionServices::real() {
  OptionServices s;
  s.organUserType = [](QObject* context, std::function<void(qint64)> done) {
    DBManager::getInstance().getUser(context, [done = std::move(done)](const DbResult<DBUser>& result) {
      // A failed read and a user without the value both answer -1. The caller cannot tell them
      // apart, but done runs in either case.
      done(result.ok ? result.value.organUserType.value_or(-1) : -1);
    });
  };
  s.isFrozen = [](QObject* context, std::function<void(bool)> done) { QDUtils::isFrozen(context, std::move(done)); };
  s.showFreezeTips = [] { QDUtils::showFreezeTips(); };
  s.submitInquiry = [](QObject* context, const ReqSubmitInquiry& request, Ok<BaseResponse> ok, Failure failure,
                       Done unanswered) {
    TradeApi::submitInquiry(context, request, std::move(ok), std::move(failure), std::move(unanswered));
  };
  s.searchInquiryList = [](QObject* context, const ReqSearchInquiryList& request, Ok<RespInquiryList> ok,
                           Failure failure, bool loading) {
    TradeApi::searchInquiryList(context, request, std::move(ok), std::move(failure), loading);
  };
  s.inquiryItems = [](QObject* context, qint64 uids, Ok<RespInquiryList> ok, Failure failure) {
    // Despite the plural key, the request carries the single id given.
    TradeApi::inquiryListExpandItem(context, OrderedJsonMap{{QStringLiteral("uids"), uids}}, std::move(ok),
                                    std::move(failure));
  };
  s.uploadExcel = [](QObject* context, const QString& path, const QString& fileName, Ok<BaseResponse> ok,
                     Failure failure) {
    TradeApi::uploadExcel(context, path, fileName, std::move(ok), std::move(failure));
  };
  s.buildUnderlyingOrder = [](QObject* context, const ReqBuildUnderlyingOrder& request, Ok<BaseResponse> ok,
                              Failure failure, Done unanswered) {
    TradeApi::buildUnderlyingOrder(context, request, std::move(ok), std::move(failure), std::move(unanswered));
  };
  // Only the success callback is passed on, so a caller must not wait for an answer that may not
  // come.
  s.queryRate = [](QObject* context, Ok<RespRate> ok) { CommonApi::queryRate(context, std::move(ok), {}, false); };
  s.openPath = [](const QString& title, const QString& filter) { return Seams::fileDialog().open(title, filter); };
  s.savePath = [](const QString& title, const QString& name) { return Seams::fileDialog().save(title, name); };
  s.exportAddress = [](const QString& path) { return QDUtils::exportWebAddress(path, {}, true); };
  s.download = [](QObject* context, const QString& address, const QString& path,
                  std::function<void(std::optional<QString>)> done) {
    FileDownload::save(context, address, path, std::move(done));
  };
  s.splash = []() -> SplashState* {
    // Looked up on each call and not once in real(), so a controller registered later is still
    // found. The look-ups below work the same way.
    SplashLogic* splash = ControllerRegistry::find<SplashLogic>();
    return splash ? splash->state() : nullptr;
  };
  s.walletAvailable = [] {
    const MainLogic* main = ControllerRegistry::find<MainLogic>();
    // A missing main controller or state reads as zero funds, which a caller cannot tell from an
    // empty wallet.
    return main && main->state() ? main->state()->stockUnitAssetInfoWallet.fycash : 0.0;
  };
  s.onStockClick = [](const StockRef& stock) {
    // Without a registered trade page the click is dropped silently.
    if (auto* trade = ControllerRegistry::find<TradeLogic>()) trade->onStockClick(stock);
  };
  s.clickOptionList = [](const QString& innerCode) {
    if (auto* trade = ControllerRegistry::find<TradeLogic>()) trade->clickOptionList(innerCode);
  };
  s.reEnquiry = [](const InquiryInfo& inquiry) {
    if (auto* form = ControllerRegistry::find<OptionEnquiryLogic>()) form->reEnquiry(inquiry);
  };
  s.reloadInquiries = [] {
    // OptionQueryPage registers this controller when it is first built; while none is registered
    // there is no list to reload and nothing happens.
    if (auto* list = ControllerRegistry::find<OptionQueryLogic>()) list->getData();
  };
  s.optionPositionList = [](QObject* context, const OrderedJsonMap& params, Ok<RespOptionsPositionList> ok,
                            Failure failure) {
    TradeApi::getOptionPositionList(context, params, std::move(ok), std::move(failure));
  };
  s.optionsDetail = [](QObject* context, const QString& id, Ok<OptionsPositionInfo> ok) {
    // Takes no failure callback, so the caller hears nothing when the detail cannot be fetched.
    TradeApi::getOptionsDetail(context, OrderedJsonMap{{QStringLiteral("id"), id}}, std::move(ok));
  };
  s.reloadContracts = [] {
    if (auto* list = ControllerRegistry::find<OptionTradeLogic>()) list->getOptionList();
  };
  return s;
}
