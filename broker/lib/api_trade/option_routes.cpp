// OTC option paths of the REST service: contracts, enquiries, option orders
// and contract files (their upload is in api_funds/upload_routes.cpp).

#include "api_trade/option_book.h"
#include "api_trade/option_demo_data.h"
#include "api_trade/option_inquiry_routes.h"
#include "rest/rest_params.h"

#include "broker_modules.h"
#include "local_broker.h"


namespace {

using RestParams::serve;

qint64 otypeOf(const RestCall& call) { return RestParams::text(call, "otype").toLongLong(); }

void installOptions(LocalBroker& broker) {
  using OptionInquiryRoutes::installInquiries;
  RestCore& core = RestCore::of(broker);
  serve(core, QStringLiteral("FinanceAppAPI/trade/getUsersOption"), {"codeOrName", "contractno", "status", "otype"},
        [&broker](const RestCall& call) {
          return QJsonValue(OptionBook::of(broker).contracts(
              call.uid, otypeOf(call), RestParams::text(call, "status"), RestParams::text(call, "codeOrName"),
              RestParams::text(call, "contractno")));
        });
  serve(core, QStringLiteral("FinanceAppAPI/trade/getEndUsersOption"),
        {"status", "startDate", "endDate", "name", "codeOrName", "otype"},
        [](const RestCall& call) { return QJsonValue(OptionDemoData::contracts(otypeOf(call), true)); });
  core.handle("POST", QStringLiteral("FinanceAppAPI/trade/getUsersOptionInfo"), [](const RestCall& call) {
    if (auto missing = RestParams::missingKey(call, {"id"})) return *missing;
    const QJsonValue found = OptionDemoData::contract(RestParams::text(call, "id"));
    if (found.isNull()) return RestCore::envelope(QStringLiteral("900101"), QStringLiteral("合约不存在"));
    return RestCore::ok(found);
  });
  installInquiries(broker);
  serve(core, QStringLiteral("FinanceAppAPI/option/addOptionFile"), {"file", "id"},
        [](const RestCall&) { return QJsonValue(); });
}

}  // namespace

QD_BROKER_MODULE(api_options, installOptions)
