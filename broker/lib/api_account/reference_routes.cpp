// Rates, the account-opening select lists and e-mail codes.
#include "account_book.h"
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
  // Open before the sign-in: the code goes to the address, and only the mail
  // tells it. Mail goes to a customer's address, and to the new address of a
  // signed-in customer's e-mail change; any other address is answered alike
  // (its requests and tries counted alike) and mailed nothing.
  core.handle("POST", "FinanceAppAPI/user/sendMessage", [&core, &broker, &codes](const RestCall& call) {
    if (auto missing = RestParams::missingKey(call, {"email"})) return *missing;
    const QString email = RestParams::text(call, "email");
    if (!email.contains(u'@') || email.size() > EmailCodes::kMaxAddressLength)
      return RestParams::failure(QStringLiteral("邮箱格式错误"));
    AccountBook& book = AccountBook::of(broker);
    const bool signedIn = book.user(call.uid) && core.sessionUser(call.token) == call.uid;
    const bool mailed = signedIn || book.findByMail(email);
    if (!codes.send(EmailCodes::Purpose::kAccount, email,
                    mailed ? EmailCodes::Delivery::kMail : EmailCodes::Delivery::kNone))
      return RestParams::failure(EmailCodes::tooManyCodesText());
    return RestCore::ok(QJsonObject{{QStringLiteral("expireSeconds"), EmailCodes::kValidMs / 1000}});
  });
}

}  // namespace

QD_BROKER_MODULE(api_reference, installReference)
