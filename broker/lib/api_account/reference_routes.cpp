// Rates, the account-opening select lists and e-mail codes.
#include "email_codes.h"
#include "reference_data.h"
#include "rest/rest_params.h"

#include "broker_modules.h"
#include "local_broker.h"
#include "rest/rest_core.h"

namespace {

void installReference(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  EmailCodes& codes = EmailCodes::of(broker);
  core.handle("POST", "FinanceAppAPI/trade/queryRate",
              [](const RestCall&) { return RestCore::ok(ReferenceData::rates()); });
  core.handle("GET", "Customer/openaccount/v1/loadSelectList",
              [](const RestCall&) { return RestCore::ok(ReferenceData::selectLists()); });
  // Open before the sign-in: the code goes to the address, and only the mail tells it.
  core.handle("POST", "FinanceAppAPI/user/sendMessage", [&codes](const RestCall& call) {
    if (auto missing = RestParams::missingKey(call, {"email"})) return *missing;
    const QString email = RestParams::text(call, "email");
    if (!email.contains(u'@')) return RestParams::failure(QStringLiteral("邮箱格式错误"));
    codes.send(EmailCodes::Purpose::kAccount, email);
    return RestCore::ok(QJsonObject{{QStringLiteral("expireSeconds"), 300}});
  });
}

}  // namespace

QD_BROKER_MODULE(api_reference, installReference)
