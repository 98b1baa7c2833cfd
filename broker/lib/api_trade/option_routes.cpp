// OTC option paths of the REST service: the live contracts and the enquiries
// (a contract's detail, the terminated contracts and the contract files are
// in option_detail_routes.cpp, the option orders in their own routes).

#include "api_trade/option_book.h"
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
          return QJsonValue(OptionBook::of(broker).contracts(call.uid, otypeOf(call), RestParams::text(call, "status"),
                                                             RestParams::text(call, "codeOrName"),
                                                             RestParams::text(call, "contractno")));
        });
  installInquiries(broker);
}

}  // namespace

QD_BROKER_MODULE(api_options, installOptions)
