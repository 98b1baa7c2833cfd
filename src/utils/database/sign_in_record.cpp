#include "utils/database/sign_in_record.h"

#include "services/bean/login/resp_email_login.h"

DbResult<SignInRecord> SignInRecord::fromReply(const RespEmailLogin& reply) {
  using R = DbResult<SignInRecord>;
  if (!reply.data) return R::failure(QStringLiteral("the sign-in reply has no user data"));
  MobileLoginInfo data = *reply.data;
  if (!data.token) return R::failure(QStringLiteral("the sign-in reply has no token"));
  if (!data.userId) return R::failure(QStringLiteral("the sign-in reply has no user id"));
  // A user without a phone or an e-mail is stored with empty texts, so that
  // later updates of the stored user do not fail on them.
  if (!data.mobile) data.mobile = QString();
  if (!data.mail) data.mail = QString();

  SignInRecord record;
  record.token = *data.token;
  record.userId = *data.userId;
  record.mobile = *data.mobile;
  record.mail = *data.mail;
  record.user = DBUser::fromMobileLoginInfo(data);
  for (qsizetype i = 0; i < data.list.size(); ++i) {
    const UserAccountInfo& account = data.list.at(i);
    Account stored;
    stored.row = DBUserTradeAccount::fromTradeAccount(account, data);
    if (!stored.row.accountType || !stored.row.status)
      return R::failure(
          QStringLiteral("trade account %1 of the sign-in reply has a type or status that is not an integer").arg(i));
    stored.accountType = *stored.row.accountType;
    record.accounts.append(stored);
  }
  return R::success(std::move(record));
}
