/*
 * Builds the records of the customers the broker starts with. user() fills in identity, contact
 * and the shared password digests and leaves the rest at BrokerUser's defaults; seeded() then sets
 * what makes each customer a case of its own, the later ones through the local `opened`. Each call
 * builds fresh records, so changes made while the broker runs do not show up here.
 */
#include "demo_users.h"

#include "demo_account.h"

namespace {

// Leaves accountStatus at nothing and tradeAccountNo empty, which means no securities account.
// Only realName is read as UTF-8, since it holds Chinese text.
BrokerUser user(qint64 id, const char* mail, const char* name, const char* realName, const char* mobile) {
  BrokerUser u;
  u.userId = id;
  u.mail = QString::fromLatin1(mail);
  u.accountName = QString::fromLatin1(name);
  u.realName = QString::fromUtf8(realName);
  u.mobile = QString::fromLatin1(mobile);
  u.mobileType = QString::fromLatin1(DemoAccount::kMobileType);
  u.loginPasswordMd5 = DemoAccount::md5Hex(QString::fromLatin1(DemoUsers::kPassword));
  u.tradePasswordMd5 = DemoAccount::md5Hex(QString::fromLatin1(DemoUsers::kTradePassword));
  return u;
}

}  // namespace

QList<BrokerUser> DemoUsers::seeded() {
  // The demo customer signs in with its trade-account number as account name.
  BrokerUser demo = user(DemoAccount::kUserId, DemoAccount::kEmail, DemoAccount::kTradeAccount, DemoAccount::kRealName,
                         DemoAccount::kMobile);
  // User 42's passwords come from DemoAccount, replacing the shared ones user() has just set.
  demo.loginPasswordMd5 = DemoAccount::md5Hex(QString::fromLatin1(DemoAccount::kPassword));
  demo.tradePasswordMd5 = DemoAccount::md5Hex(QString::fromLatin1(DemoAccount::kTradePassword));
  demo.tradeAccountNo = QString::fromLatin1(DemoAccount::kTradeAccount);
  demo.accountStatus = QStringLiteral("2");

  // Stays as user() made it: the customer without a securities account.
  BrokerUser none = user(kNoAccountId, kNoAccountEmail, kNoAccountName, "林无户", "61234568");

  BrokerUser notOpened = user(kNotOpenedId, kNotOpenedEmail, kNotOpenedName, "黄未开", "61234569");
  notOpened.tradeAccountNo = QString::fromLatin1(kNotOpenedAccount);
  notOpened.accountStatus = QStringLiteral("0");

  BrokerUser autoLogin = user(kAutoLoginId, kAutoLoginEmail, kAutoLoginName, "周自动", "61234570");
  autoLogin.tradeAccountNo = QString::fromLatin1(kAutoLoginAccount);
  autoLogin.accountStatus = QStringLiteral("2");
  // Lets grantLoginAccount log the account in without the trade password.
  autoLogin.grantLogin = true;

  BrokerUser remind = user(kRemindId, kRemindEmail, kRemindName, "吴提醒", "61234571");
  remind.tradeAccountNo = QString::fromLatin1(kRemindAccount);
  remind.accountStatus = QStringLiteral("2");
  remind.financeExpireDate = QString::fromLatin1(kRemindExpireDate);
  remind.financeApplyId = kRemindApplyId;

  const auto opened = [](qint64 id, const char* mail, const char* name, const char* realName, const char* mobile,
                         const char* account) {
    BrokerUser u = user(id, mail, name, realName, mobile);
    u.tradeAccountNo = QString::fromLatin1(account);
    u.accountStatus = QStringLiteral("2");
    return u;
  };
  BrokerUser trader = opened(kTraderId, kTraderEmail, kTraderName, "郑交易", "61234572", kTraderAccount);
  trader.rqstate = 1;
  trader.algorithmState = 1;
  BrokerUser organ = opened(kOrganId, kOrganEmail, kOrganName, "演示机构", "61234573", kOrganAccount);
  organ.organUserType = -1;
  // The field defaults to 0, so it has to be emptied for the record to carry no algorithmState
  // key.
  organ.algorithmState.reset();
  BrokerUser frozen = opened(kFrozenId, kFrozenEmail, kFrozenName, "冯冻结", "61234574", kFrozenAccount);
  // The value AccountBook::kFrozenState names.
  frozen.state = 2;
  BrokerUser corporate =
      opened(kCorporateId, kCorporateEmail, kCorporateName, "示例企业", "61234575", kCorporateAccount);
  corporate.organUserType = 1;

  // `demo` has to stay first: AccountBook::demo() takes the first user of its list.
  return {demo, none, notOpened, autoLogin, remind, trader, organ, frozen, corporate};
}
