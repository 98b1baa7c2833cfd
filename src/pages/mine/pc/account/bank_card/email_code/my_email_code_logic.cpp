/*
 * Holds a prepared save request until the code is typed, then sends it through the personal or the
 * corporate call, chosen by the type the variant holds. Both calls share the same two reply
 * handlers, which end in finished().
 */
#include "pages/mine/pc/account/bank_card/email_code/my_email_code_logic.h"

#include "services/api/bank_card_api.h"
#include "utils/database/db_user.h"

MyEmailCodeLogic::MyEmailCodeLogic(Request request, bool isModify, BankCardSources sources, QObject* parent)
    : CardEmailLogic(parent), request_(std::move(request)), sources_(std::move(sources)) {
  state()->isModify = isModify;
}

void MyEmailCodeLogic::onInit() {
  // Without a user source the address stays empty.
  if (!sources_.user) return;
  sources_.user(this, bound([this](const DBUser& user) { setEmail(user.mail.value_or(QString())); }));
}

void MyEmailCodeLogic::post(const QString& code) {
  const auto ok = bound([this](const QJsonValue&) { finished(true, nullptr); });
  const auto failed = bound([this](const BaseResponse& failure) { finished(false, &failure); });
  if (const auto* organ = std::get_if<ReqOrganBankCard>(&request_)) {
    // The code goes into a copy: request_ stays as given, and a retry after a failure starts from
    // it with the newly typed code.
    ReqOrganBankCard body = *organ;
    body.code = code;
    BankCardApi::organBankCard(this, body, ok, failed);
    return;
  }
  ReqBankCard body = std::get<ReqBankCard>(request_);
  body.code = code;
  BankCardApi::bankCard(this, body, ok, failed);
}

QString MyEmailCodeLogic::successToastKey() const {
  // An empty key makes finished() skip the toast.
  if (isOrgan()) return QString();
  return state()->isModify ? QStringLiteral("修改成功") : QStringLiteral("添加成功");
}
