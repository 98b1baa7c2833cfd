// What the settings dialog changes of the signed-in customer and later login
// replies report: the algorithmic-trading state and the frozen state after an
// account-closing request. Runs after the account and trade modules (name
// order), so its handlers replace theirs on the same paths.
#include "account_book.h"
#include "rest/rest_params.h"

#include "broker_modules.h"
#include "local_broker.h"
#include "rest/rest_core.h"

namespace {

void installSettings(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  AccountBook& book = AccountBook::of(broker);
  // Each changes the token's customer only.
  core.handle("POST", "FinanceAppAPI/user/openAlgorithmState", [&book](const RestCall& call) {
    if (auto missing = RestParams::missingKey(call, {"status"})) return *missing;
    const qint64 status = RestParams::integer(call, "status").value_or(0);
    if (status != 1 && status != 2) return RestParams::failure(QStringLiteral("状态错误"));
    BrokerUser* user = book.user(call.uid);
    if (!user) return RestParams::failure(QStringLiteral("用户不存在"));
    user->algorithmState = status;
    return RestCore::ok();
  });
  core.handle("POST", "FinanceAppAPI/user/closeUser", [&book](const RestCall& call) {
    BrokerUser* user = book.user(call.uid);
    if (!user) return RestParams::failure(QStringLiteral("用户不存在"));
    user->state = AccountBook::kFrozenState;
    return RestCore::ok(QJsonValue::Null, QStringLiteral("销户申请已提交"));
  });
}

}  // namespace

QD_BROKER_MODULE(settings_account, installSettings)
