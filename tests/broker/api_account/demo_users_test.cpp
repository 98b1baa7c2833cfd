/*
 * Checks the seeded users of an AccountBook from both ends: the JSON built from each record, and
 * the record reached from a login name. The first test walks the whole user list, so a newly added
 * user is type-checked without a new row here. The second looks up a fixed table of logins and
 * compares the state that sets each user apart. Each test builds its own book, so neither depends
 * on the other's order.
 */
#include "api_account/account_book.h"
#include "api_account/demo_account.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The sign-in reply of every seeded user carries exactly the JSON types the
// client reads: numbers stay numbers, the account members stay strings.
TEST(DemoUsersTest, SignInRepliesHaveTheClientsJsonTypes) {
  AccountBook book;
  ASSERT_EQ(book.users().size(), 9);
  EXPECT_EQ(book.demo().userId, DemoAccount::kUserId);
  for (const BrokerUser& user : book.users()) {
    SCOPED_TRACE(user.userId);
    const QJsonObject info = book.userInfo(user, QStringLiteral("t"));
    EXPECT_TRUE(info.value("userId").isDouble());
    EXPECT_EQ(info.value("userId").toInteger(), user.userId);
    for (const char* key : {"grantLoginState", "state", "annualState", "organUserType", "rqstate", "futuresUserID"}) {
      EXPECT_TRUE(info.value(QLatin1String(key)).isDouble()) << key;
    }
    // An institution's record has no "algorithmState" at all.
    EXPECT_EQ(info.contains("algorithmState"), user.organUserType != -1);
    // Tests presence, not value: user 42 holds 0 and still enters, while user 48 holds nothing and
    // is skipped.
    if (user.algorithmState) {
      EXPECT_TRUE(info.value("algorithmState").isDouble());
    }
    for (const char* key : {"token", "realName", "mailNo", "mobile", "mobileNo", "mobileType", "mail", "annualMark"}) {
      EXPECT_TRUE(info.value(QLatin1String(key)).isString()) << key;
    }
    EXPECT_NE(info.value("mailNo").toString(), user.mail) << "the masked address hides the full one";
    const QJsonObject account = AccountBook::accountLoginInfo(user, QStringLiteral("t"));
    for (const char* key : {"type", "futuresUserId", "followNo", "accountCate", "applyId", "expireRemind"})
      EXPECT_TRUE(account.value(QLatin1String(key)).isDouble()) << key;
    // The date stays a string even for a user with no expiry date; expireRemind alone tells the
    // two apart.
    EXPECT_TRUE(account.value("expireDate").isString());
    EXPECT_EQ(account.value("expireRemind").toInteger(), user.financeExpireDate ? 1 : 0);
    ASSERT_TRUE(info.value("list").isArray());
    const QJsonArray accounts = info.value("list").toArray();
    // An account that is not opened still counts: status "0" (user 44) gives one entry, no status
    // (user 43) gives an empty array, for which the loop below checks nothing.
    EXPECT_EQ(accounts.size(), user.accountStatus ? 1 : 0);
    for (const QJsonValue& account : accounts) {
      for (const char* key : {"accountNo", "accountType", "statusStr", "status"}) {
        EXPECT_TRUE(account.toObject().value(QLatin1String(key)).isString()) << key;
      }
    }
  }
}

TEST(DemoUsersTest, EachBranchOfTheSignInHasAUserAndLoginsFindThem) {
  AccountBook book;
  // The defaulted members describe an ordinary user, so a row spells out only what differs. They
  // fill in order: user 49 needs three zeros before its state of 2.
  struct Case {
    QString login;
    qint64 userId;
    std::optional<QString> status;
    bool grant;
    qint64 rqstate = 0;
    std::optional<qint64> algorithmState = 0;
    qint64 organUserType = 0;
    qint64 state = 0;
  };
  const Case cases[] = {
      {QStringLiteral("DEMO@seldra.local"), 42, QStringLiteral("2"), false},
      {QStringLiteral("80001234"), 42, QStringLiteral("2"), false},
      {QStringLiteral("noaccount@seldra.local"), 43, std::nullopt, false},
      {QStringLiteral("notopened"), 44, QStringLiteral("0"), false},
      {QStringLiteral("autologin@seldra.local"), 45, QStringLiteral("2"), true},
      {QStringLiteral("remind"), 46, QStringLiteral("2"), false},
      {QStringLiteral("trader@seldra.local"), 47, QStringLiteral("2"), false, 1, 1},
      {QStringLiteral("organ@seldra.local"), 48, QStringLiteral("2"), false, 0, std::nullopt, -1},
      {QStringLiteral("frozen@seldra.local"), 49, QStringLiteral("2"), false, 0, 0, 0, 2},
      {QStringLiteral("corporate@seldra.local"), 50, QStringLiteral("2"), false, 0, 0, 1},
  };
  for (const Case& c : cases) {
    const BrokerUser* user = book.findByLogin(c.login);
    // Stops the test here, since the checks below dereference the pointer.
    ASSERT_TRUE(user) << c.login.toStdString();
    EXPECT_EQ(user->userId, c.userId);
    // Compares optionals, so a missing status and "0" are different results.
    EXPECT_EQ(user->accountStatus, c.status);
    EXPECT_EQ(user->grantLogin, c.grant);
    EXPECT_EQ(user->rqstate, c.rqstate);
    EXPECT_EQ(user->algorithmState, c.algorithmState);
    EXPECT_EQ(user->organUserType, c.organUserType);
    EXPECT_EQ(user->state, c.state);
    if (user->userId != 42) {
      EXPECT_EQ(user->loginPasswordMd5, DemoAccount::md5Hex(QStringLiteral("Demo1234")));
    }
  }
  // A null login must find nobody rather than match a record with a blank name.
  EXPECT_FALSE(book.findByLogin(QString()));
  EXPECT_FALSE(book.findByLogin(QStringLiteral("nobody@seldra.local")));
  EXPECT_EQ(book.sessionUser(9001).userId, 42) << "an unknown session acts on the demo user";
}

}  // namespace
