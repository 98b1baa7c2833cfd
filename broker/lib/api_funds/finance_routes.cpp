// Financing paths of the REST service: application choices, contract
// records, the application, the expiry reminder, early termination, ratio
// and amount changes and renewal.

#include "api_funds/finance_demo_data.h"
#include "api_trade/required_keys.h"

#include "broker_modules.h"
#include "local_broker.h"

namespace {

using RequiredKeys::serve;

void installFinance(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  const auto none = [](const RestCall&) { return QJsonValue(); };
  const auto stopBook = [](const RestCall&) { return QJsonValue(FinanceDemoData::stopBook()); };
  const QString base = QStringLiteral("FinanceAppAPI/userApplyRecord/");
  serve(core, base + "recordPullList", {}, [](const RestCall&) { return QJsonValue(FinanceDemoData::configure()); });
  serve(core, base + "queryRecord", {}, [](const RestCall& call) {
    return QJsonValue(FinanceDemoData::records(call.params.value(QStringLiteral("id")).toJsonValue()));
  });
  serve(core, base + "saveRecord", {"businessType", "leverRate", "effectMonth", "accountNo"}, none);
  serve(core, base + "levelRecordNotRemind", {"id"}, none);
  serve(core, base + "queryStopLevelDetail", {}, stopBook);
  serve(core, base + "stopLevelRecord", {}, none);
  serve(core, base + "queryHisSignRecord", {"applyId"}, stopBook);
  serve(core, base + "signLevelRecordDetail", {"applyId"}, stopBook);
  serve(core, base + "queryLastTradeDate", {"id"},
        [](const RestCall&) { return QJsonValue(QStringLiteral("2027-01-13")); });
  serve(core, base + "confirmSignLevelRecord", {"applyId", "defaultDraw"}, none);
  serve(core, base + "changeContractRate", {"rate"}, none);
  serve(core, base + "changeContractMoney", {}, none);
  serve(core, base + "renewalLevelRecord", {"id", "types"}, none);
}

}  // namespace

QD_BROKER_MODULE(api_finance, installFinance)
