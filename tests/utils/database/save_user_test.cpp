/*
 * Checks how a sign-in reply becomes a stored user, trade accounts and session preferences. A JSON
 * reply is built with small changes, parsed, handed to saveUser and awaited; the tests then look
 * at the manager's answers, the row counts in the file and the preferences. A failed save must
 * leave rows and preferences as they were, and a repeated sign-in must update rows without losing
 * account details stored in between. The stock checks read the account of the user whose id is in
 * the preferences.
 */
#include "db_test_support.h"

#include "services/bean/login/resp_email_login.h"
#include "utils/sharedprefs/pref_keys.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// A sign-in reply as the server sends it,
// with the given changes merged into its user data and the named members
// removed from it.
QJsonObject replyJson(const QJsonObject& dataChanges = {}, const QStringList& removed = {}) {
  // The userId is 2^53 + 1, which a double cannot hold: it would round to 9007199254740992. An id
  // that passes through a floating-point number on its way therefore fails the comparisons.
  // Account type and status are texts, while the other numbers are JSON numbers.
  QJsonObject data{{"token", "tok-1"},
                   {"userId", qint64(9007199254740993)},
                   {"mail", "ann@example.com"},
                   {"mailNo", "a*****n@example.com"},
                   {"mobile", "13800000000"},
                   {"mobileType", "86"},
                   {"realName", "Ann"},
                   {"grantLoginState", 2},
                   {"state", 0},
                   {"list", QJsonArray{QJsonObject{
                                {"accountType", "3"}, {"status", "1"}, {"accountNo", "A1"}, {"statusStr", "s"}}}}};
  // A change replaces the whole value of its key, so a new "list" takes the place of the old
  // accounts and is not merged with them. Removals come last and win over changes.
  for (auto it = dataChanges.begin(); it != dataChanges.end(); ++it) data.insert(it.key(), it.value());
  for (const QString& key : removed) data.remove(key);
  return QJsonObject{{"code", 0}, {"msg", "ok"}, {"data", data}};
}

}  // namespace

class SaveUserTest : public DbTest {
 protected:
  // Parses the reply as the REST layer does and stores it; a reply that does
  // not parse fails here just as it fails the caller's operation.
  DbResult<qint64> save(const QJsonObject& json) {
    const auto reply = RespEmailLogin::fromJson(json);
    // A reply that does not parse never reaches the manager, so the failure tests cover both
    // parsing and storing.
    if (!reply) return DbResult<qint64>::failure("parse failed");
    return await<qint64>([&](QObject* c, auto done) { manager->saveUser(*reply, c, done); });
  }
  bool stockLogin() {
    return await<bool>([&](QObject* c, auto done) { manager->isStockLogin(c, done); }).value;
  }
  bool stockEnable() {
    return await<bool>([&](QObject* c, auto done) { manager->isStockEnable(c, done); }).value;
  }
  // Type 3 is the account type that replyJson() puts in its list.
  DBUserTradeAccount account3() {
    return await<DBUserTradeAccount>([&](QObject* c, auto done) { manager->getTradeAccount(3, c, done); }).value;
  }
  DBUser storedUser() {
    return await<DBUser>([&](QObject* c, auto done) { manager->getUser(c, done); }).value;
  }
  qint64 count(const QString& table) {
    // A missing row gives an empty object and so -1, which cannot pass for an empty table's 0.
    return rowsOf(path, "SELECT count(*) AS n FROM " + table).value(0).value("n").toInteger(-1);
  }
};

TEST_F(SaveUserTest, StoresUserAccountsAndSessionPreferences) {
  const auto saved = save(replyJson());
  ASSERT_TRUE(saved.ok) << saved.error.toStdString();
  EXPECT_GT(saved.value, 0);
  EXPECT_TRUE(stockLogin());

  EXPECT_EQ(SharedPrefs::getString(PrefKeys::kToken), "tok-1");
  EXPECT_EQ(SharedPrefs::getInt(PrefKeys::kUserId), 9007199254740993);
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::kMobile), "13800000000");
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::kEmail), "ann@example.com");

  const DBUser user = storedUser();
  EXPECT_EQ(user.userId, 9007199254740993);
  EXPECT_EQ(user.realName, "Ann");
  EXPECT_EQ(user.annualMark, "");  // default of the reply
  // Missing from the reply like annualMark, but without a default, so it stays absent instead of
  // becoming empty text.
  EXPECT_EQ(user.rqstate, std::nullopt);

  const DBUserTradeAccount account = account3();
  EXPECT_EQ(account.userId, 9007199254740993);
  EXPECT_EQ(account.accountNo, "A1");
  EXPECT_EQ(account.status, 1);
  EXPECT_EQ(account.statusStr, "s");
  EXPECT_EQ(account.applyId, std::nullopt);
}

TEST_F(SaveUserTest, SecondSignInUpdatesInPlaceAndOnlyTheAccountStatus) {
  ASSERT_TRUE(save(replyJson()).ok);
  // Extra fields stored after a trade-account login must survive the next sign-in.
  DBUserTradeAccount withExtras = account3();
  withExtras.applyId = 55;
  withExtras.expireDate = "2027-01-01";
  // The 1 shows that the extras went into the row the first sign-in created.
  ASSERT_EQ(await<qint64>([&](QObject* c, auto done) { manager->saveTradeAccount(withExtras, c, done); }).value, 1);

  const auto again =
      save(replyJson({{"realName", "Ann B"},
                      {"list", QJsonArray{QJsonObject{
                                   {"accountType", "3"}, {"status", "2"}, {"accountNo", "B2"}, {"statusStr", "t"}}}}}));
  ASSERT_TRUE(again.ok);
  // On an update the value counts rows; after the first sign-in the test only expects it to be
  // above 0.
  EXPECT_EQ(again.value, 1);  // one row updated

  EXPECT_EQ(count("User"), 1);
  EXPECT_EQ(count("UserTradeAccount"), 1);
  EXPECT_EQ(storedUser().realName, "Ann B");
  const DBUserTradeAccount account = account3();
  EXPECT_EQ(account.status, 2);
  EXPECT_EQ(account.statusStr, "t");
  // The "B2" of the second reply is dropped: for an account already stored, a sign-in takes over
  // only status and statusStr.
  EXPECT_EQ(account.accountNo, "A1");
  EXPECT_EQ(account.applyId, 55);
  EXPECT_EQ(account.expireDate, "2027-01-01");
}

// One way to spoil a good reply: `changes` replaces members of its data and `removed` takes them
// out. The name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct BadReply {
  const char* name;
  QJsonObject changes;
  QStringList removed = {};
};

class SaveUserFailureTest : public SaveUserTest, public ::testing::WithParamInterface<BadReply> {};

TEST_P(SaveUserFailureTest, WritesNothing) {
  // Creates the tables first. A reply that fails to parse never opens the database, and the row
  // counts below would then find no tables to count.
  ASSERT_TRUE(await<std::monostate>([&](QObject* c, auto done) { manager->initDB(c, done); }).ok);
  // These four values differ from those in the reply, so a single preference written before the
  // failure would show.
  SharedPrefs::setString(PrefKeys::kToken, "old");
  SharedPrefs::setInt(PrefKeys::kUserId, 5);
  SharedPrefs::setString(PrefKeys::kMobile, "m");
  SharedPrefs::setString(PrefKeys::kEmail, "e");

  const auto saved = save(replyJson(GetParam().changes, GetParam().removed));
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(count("User"), 0);
  EXPECT_EQ(count("UserTradeAccount"), 0);
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::kToken), "old");
  EXPECT_EQ(SharedPrefs::getInt(PrefKeys::kUserId), 5);
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::kMobile), "m");
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::kEmail), "e");
}

// The JSON types are strict both ways: userId must be a number, so "12" fails, while accountType
// must be text, so 3 fails although "3" is accepted. Status text must be a whole number, which
// rules out "1.5".
INSTANTIATE_TEST_SUITE_P(
    Replies, SaveUserFailureTest,
    ::testing::Values(
        BadReply{"TypeNotInteger", {{"list", QJsonArray{QJsonObject{{"accountType", "x"}, {"status", "1"}}}}}},
        // The first account is fine; the second must still stop the whole save.
        BadReply{"StatusNotInteger",
                 {{"list", QJsonArray{QJsonObject{{"accountType", "3"}, {"status", "1"}},
                                      QJsonObject{{"accountType", "4"}, {"status", "1.5"}}}}}},
        BadReply{"StatusMissing", {{"list", QJsonArray{QJsonObject{{"accountType", "3"}}}}}},
        BadReply{"TokenMissing", {}, {"token"}}, BadReply{"UserIdMissing", {}, {"userId"}},
        BadReply{"UserIdAsText", {{"userId", "12"}}},
        BadReply{"AccountTypeAsNumber", {{"list", QJsonArray{QJsonObject{{"accountType", 3}, {"status", "1"}}}}}},
        BadReply{"ListNotArray", {{"list", "none"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveUserTest, MissingContactDataStoresEmptyTexts) {
  const auto saved = save(replyJson({}, {"mobile", "mail"}));
  ASSERT_TRUE(saved.ok);
  // The fallback "unset" would come back if the key had not been written, so "" proves that empty
  // text was stored.
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::kMobile, "unset"), "");
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::kEmail, "unset"), "");
  // Reading the user back gives texts that are present but empty. saveUserByDBUser refuses absent
  // ones, so the difference matters to the store below.
  const DBUser user = storedUser();
  EXPECT_EQ(user.mobile, "");
  EXPECT_EQ(user.mail, "");
  // ...so that a later store of that user does not fail on them.
  EXPECT_TRUE(await<qint64>([&](QObject* c, auto done) { manager->saveUserByDBUser(user, c, done); }).ok);
}

TEST_F(SaveUserTest, ReplyWithoutTradeAccountsStoresOnlyTheUser) {
  // A missing list is a valid reply, whereas a list of the wrong type fails the whole save.
  ASSERT_TRUE(save(replyJson({}, {"list"})).ok);
  EXPECT_EQ(count("User"), 1);
  EXPECT_EQ(count("UserTradeAccount"), 0);
  EXPECT_FALSE(stockEnable());
}

TEST_F(SaveUserTest, StatementFailureRollsBackTheAccounts) {
  // The tables must exist before one can be dropped behind the manager's back.
  ASSERT_TRUE(await<std::monostate>([&](QObject* c, auto done) { manager->initDB(c, done); }).ok);
  ASSERT_TRUE(openDirect(path)->exec("DROP TABLE User").ok);

  const auto saved = save(replyJson());
  EXPECT_FALSE(saved.ok);
  // The User statement fails for want of its table, and no account may stay behind without its
  // user, whichever is written first.
  EXPECT_EQ(count("UserTradeAccount"), 0);
  // No token may be kept for a sign-in whose rows were not stored.
  EXPECT_FALSE(SharedPrefs::contains(PrefKeys::kToken));
}

// Status "2" is the case that separates the two answers: the account is enabled but not logged in.
// With "0" it is neither, with "1" both.
struct EnableCase {
  const char* status;
  bool enabled;
  bool loggedIn;
};

class StockStatusTest : public SaveUserTest, public ::testing::WithParamInterface<EnableCase> {};

TEST_P(StockStatusTest, FollowsTheStoredStatus) {
  const EnableCase c = GetParam();
  // The account has only a type and a status; number and status text may be missing, unlike the
  // status itself.
  ASSERT_TRUE(save(replyJson({{"list", QJsonArray{QJsonObject{{"accountType", "3"}, {"status", c.status}}}}})).ok);
  EXPECT_EQ(stockEnable(), c.enabled);
  EXPECT_EQ(stockLogin(), c.loggedIn);
}

INSTANTIATE_TEST_SUITE_P(Statuses, StockStatusTest,
                         ::testing::Values(EnableCase{"0", false, false}, EnableCase{"1", true, true},
                                           EnableCase{"2", true, false}));

TEST_F(SaveUserTest, NoStoredAccountIsNeitherEnabledNorLoggedIn) {
  EXPECT_FALSE(stockEnable());
  EXPECT_FALSE(stockLogin());
  // Another user's securities account does not count for the signed-in one.
  ASSERT_TRUE(save(replyJson()).ok);
  // The stored account belongs to 9007199254740993, so with user 1 signed in the lookup finds
  // nothing.
  SharedPrefs::setInt(PrefKeys::kUserId, 1);
  EXPECT_FALSE(stockEnable());
}

TEST_F(SaveUserTest, EmailLoginFlagIsThePreference) {
  // The fixture points the preferences at a file in a fresh folder, so this reads the default.
  EXPECT_FALSE(manager->isEmailLogin());
  manager->setEmailLogin(true);
  EXPECT_TRUE(manager->isEmailLogin());
  // Reads the preference directly to show that the setter writes there and not to a member of the
  // manager.
  EXPECT_TRUE(SharedPrefs::getBool(PrefKeys::kEmailLogin));
  manager->setEmailLogin(false);
  EXPECT_FALSE(manager->isEmailLogin());
}
