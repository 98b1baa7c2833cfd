// Financing paths of the REST service: application choices, contract
// records, the application, the expiry reminder, early termination, ratio
// and amount changes and renewal.

#include "api_funds/finance_demo_data.h"
#include "rest/rest_params.h"

#include "broker_modules.h"
#include "local_broker.h"

namespace {

using RestParams::serve;

// A path that names one of the customer's contracts by `key`: refused for
// any other contract.
RestParams::ReplyOf ownContract(const char* key, RestParams::DataOf data) {
  return [key, data = std::move(data)](const RestCall& call) {
    const std::optional<qint64> id = RestParams::integer(call, key);
    if (!id || !FinanceDemoData::owns(call.uid, *id))
      return RestCore::envelope(QStringLiteral("900101"), QStringLiteral("合约不存在"));
    return RestCore::ok(data(call));
  };
}

void installFinance(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  const auto none = [](const RestCall&) { return QJsonValue(); };
  const auto stopBook = [](const RestCall&) { return QJsonValue(FinanceDemoData::stopBook()); };
  const QString base = QStringLiteral("FinanceAppAPI/userApplyRecord/");
  serve(core, base + "recordPullList", {}, [](const RestCall&) { return QJsonValue(FinanceDemoData::configure()); });
  serve(core, base + "queryRecord", {}, [](const RestCall& call) {
    return QJsonValue(FinanceDemoData::records(call.uid, RestParams::json(call, "id")));
  });
  serve(core, base + "saveRecord", {"businessType", "leverRate", "effectMonth", "accountNo"}, none);
  RestParams::serveReply(core, base + "levelRecordNotRemind", {"id"}, ownContract("id", none));
  serve(core, base + "queryStopLevelDetail", {}, stopBook);
  serve(core, base + "stopLevelRecord", {}, none);
  RestParams::serveReply(core, base + "queryHisSignRecord", {"applyId"}, ownContract("applyId", stopBook));
  RestParams::serveReply(core, base + "signLevelRecordDetail", {"applyId"}, ownContract("applyId", stopBook));
  RestParams::serveReply(core, base + "queryLastTradeDate", {"id"},
                         ownContract("id", [](const RestCall&) { return QJsonValue(QStringLiteral("2027-01-13")); }));
  RestParams::serveReply(core, base + "confirmSignLevelRecord", {"applyId", "defaultDraw"}, ownContract("applyId", none));
  serve(core, base + "changeContractRate", {"rate"}, none);
  serve(core, base + "changeContractMoney", {}, none);
  RestParams::serveReply(core, base + "renewalLevelRecord", {"id", "types"}, ownContract("id", none));
}

}  // namespace

QD_BROKER_MODULE(api_finance, installFinance)
