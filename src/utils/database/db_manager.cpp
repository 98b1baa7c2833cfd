/*
 * Turns requests about the signed-in user and the trade accounts into jobs on the file's shared
 * worker, and keeps the session preferences beside them. Arguments and the preference's user id
 * are taken on the calling thread and copied into the job, which runs later; the answer returns
 * through guarded(), which checks that the context is still alive. Input that fails a check also
 * travels through the queue, so the callback never runs inside the call that asked for it. The
 * operations differ in when they write preferences: saveUser() does so after its transaction
 * succeeded, saveUserByDBUser() before its job is queued.
 */
#include "utils/database/db_manager.h"

#include "customers/customer_config_manager.h"
#include "services/bean/login/mobile_login_info.h"
#include "services/bean/login/resp_email_login.h"
#include "services/bean/login/user_account_info.h"
#include "utils/database/sign_in_record.h"
#include "utils/database/user_tables.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"

#include <QStandardPaths>

namespace {

qint64 preferenceUserId() { return SharedPrefs::getInt(PrefKeys::kUserId, 0); }

// Not owned, and read on each getInstance() call, so a change takes effect at once.
DBManager* overrideInstance = nullptr;

// The sign-in's database work: accounts first, each finished before the
// next, then the user row; all inside the caller's transaction.
DbResult<qint64> storeSignIn(SqliteConnection& db, const SignInRecord& record) {
  using R = DbResult<qint64>;
  // The first failure ends the whole sign-in. The early returns undo nothing themselves; that is
  // left to the surrounding transaction.
  for (const SignInRecord::Account& account : record.accounts) {
    const auto stored = UserTables::selectTradeAccount(db, record.userId, account.accountType);
    if (!stored.ok) return R::failure(stored.error);
    // A new account is inserted as a whole row, while for a stored one just the status and its
    // text are passed on, so a changed account number in the reply is not handed to the update.
    const auto written = stored.value.isEmpty()
                             ? UserTables::insertTradeAccount(db, account.row)
                             : UserTables::updateTradeAccountStatus(db, account.row.status, account.row.statusStr,
                                                                    record.userId, account.accountType);
    if (!written.ok) return R::failure(written.error);
  }
  const auto user = UserTables::selectUser(db, record.userId);
  if (!user.ok) return R::failure(user.error);
  const auto written = user.value.isEmpty() ? UserTables::insertUser(db, record.user)
                                            : UserTables::updateUser(db, record.user, record.userId);
  if (!written.ok) return written;
  // An update that matches no row can succeed with 0. It is turned into a failure here so that
  // saveUser() does not write the preferences for a user that was not stored.
  if (written.value <= 0) return R::failure(QStringLiteral("the user row was not written"));
  return written;
}

}  // namespace

DBManager& DBManager::getInstance() {
  // Checked before the static below, so while an override is set the default manager is not built.
  if (overrideInstance) return *overrideInstance;
  // Kept for the whole process: the connection is never closed.
  static DBManager* instance =
      new DBManager(defaultFilePath(), CustomerConfigManager::customerConfig().databaseVersion());
  return *instance;
}

DBManager* DBManager::setInstance(DBManager* manager) {
  DBManager* previous = overrideInstance;
  overrideInstance = manager;
  return previous;
}

QString DBManager::defaultFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/database/") +
         CustomerConfigManager::customerConfig().databaseFileName();
}

// If a worker for this file is already alive it is reused, and its own schema version stays in
// force.
DBManager::DBManager(const QString& filePath, int schemaVersion)
    : worker_(DatabaseWorker::forFile(filePath, schemaVersion)) {}

void DBManager::initDB(QObject* context, Done<std::monostate> done) {
  worker_->open(guarded<std::monostate>(context, std::move(done)));
}

void DBManager::getUser(QObject* context, Done<DBUser> done) {
  getUserById(preferenceUserId(), context, std::move(done));
}

void DBManager::getUserById(qint64 userId, QObject* context, Done<DBUser> done) {
  run<DBUser>([userId](SqliteConnection& db) { return UserTables::selectUser(db, userId); }, context, std::move(done));
}

void DBManager::getTradeAccount(qint64 accountType, QObject* context, Done<DBUserTradeAccount> done) {
  // Read now rather than inside the job, so a sign-in that finishes while the job waits does not
  // redirect it to another user.
  const qint64 userId = preferenceUserId();
  run<DBUserTradeAccount>(
      [userId, accountType](SqliteConnection& db) { return UserTables::selectTradeAccount(db, userId, accountType); },
      context, std::move(done));
}

void DBManager::isStockLogin(QObject* context, Done<bool> done) {
  getTradeAccount(
      DBUserTradeAccount::kSecuritiesType, context, [done = std::move(done)](const DbResult<DBUserTradeAccount>& r) {
        // A missing row and a failed read both carry an empty record, whose absent userId gives
        // false. A stored account gives true for status 1 and false for 0, 2 or an absent status.
        const bool loggedIn = r.value.userId.has_value() && r.value.status == DBUserTradeAccount::kStatusLoggedIn;
        // The error and ok flag are passed on, so a caller can tell "not logged in" from "could
        // not be read".
        done(DbResult<bool>{loggedIn, r.error, r.ok});
      });
}

void DBManager::isStockEnable(QObject* context, Done<bool> done) {
  getTradeAccount(
      DBUserTradeAccount::kSecuritiesType, context, [done = std::move(done)](const DbResult<DBUserTradeAccount>& r) {
        // The userId test is essential: an absent optional compares unequal to 0, so without it a
        // missing row would count as enabled. For a stored account, status 0 gives false, while 1,
        // 2 and an absent status give true.
        const bool enabled = r.value.userId.has_value() && r.value.status != DBUserTradeAccount::kStatusNotOpened;
        done(DbResult<bool>{enabled, r.error, r.ok});
      });
}

bool DBManager::isEmailLogin() const { return SharedPrefs::getBool(PrefKeys::kEmailLogin, false); }

void DBManager::setEmailLogin(bool signedIn) { SharedPrefs::setBool(PrefKeys::kEmailLogin, signedIn); }

void DBManager::saveUser(const RespEmailLogin& reply, QObject* context, Done<qint64> done) {
  const DbResult<SignInRecord> checked = SignInRecord::fromReply(reply);
  if (!checked.ok) {
    // Queued like a real job, so the failure arrives asynchronously and after the results of
    // earlier calls.
    fail<qint64>(checked.error, context, std::move(done));
    return;
  }
  const SignInRecord record = checked.value;
  // The preferences follow the committed transaction whether or not the
  // caller is still there, so the stored session and the stored user agree.
  worker_->submit<qint64>(
      [record](SqliteConnection& db) { return db.inTransaction<qint64>([&] { return storeSignIn(db, record); }); },
      [record, deliver = guarded<qint64>(context, std::move(done))](const DbResult<qint64>& r) {
        // Runs on the worker object's thread, outside the context guard, which wraps `done` alone.
        // The preferences are written before deliver(), so a getUser() made in the callback
        // already reads the new user id; one made before this point still reads the former id.
        if (r.ok) {
          SharedPrefs::setString(PrefKeys::kToken, record.token);
          SharedPrefs::setInt(PrefKeys::kUserId, record.userId);
          SharedPrefs::setString(PrefKeys::kMobile, record.mobile);
          SharedPrefs::setString(PrefKeys::kEmail, record.mail);
        }
        deliver(r);
      });
}

void DBManager::updateUser(const MobileLoginInfo& data, QObject* context, Done<qint64> done) {
  if (!data.userId) {
    fail<qint64>(QStringLiteral("the user data has no user id"), context, std::move(done));
    return;
  }
  const qint64 userId = *data.userId;
  const DBUser user = DBUser::fromMobileLoginInfo(data);
  // Unlike in saveUser(), matching no row is not an error here: the caller gets whatever count the
  // update reports.
  run<qint64>([user, userId](SqliteConnection& db) { return UserTables::updateUser(db, user, userId); }, context,
              std::move(done));
}

void DBManager::updateTradeAccount(const UserAccountInfo& account, QObject* context, Done<qint64> done) {
  const auto accountType = DBUserTradeAccount::parseIntegerText(account.accountType);
  const auto status = DBUserTradeAccount::parseIntegerText(account.status);
  // Both texts must parse: type "3" with status "1" passes, while an absent, empty or "3a" text
  // fails before any update is queued.
  if (!accountType || !status) {
    fail<qint64>(QStringLiteral("the trade account's type or status is not an integer"), context, std::move(done));
    return;
  }
  const qint64 userId = preferenceUserId();
  const auto statusStr = account.statusStr;
  run<qint64>(
      [=](SqliteConnection& db) {
        return UserTables::updateTradeAccountStatus(db, status, statusStr, userId, *accountType);
      },
      context, std::move(done));
}

void DBManager::saveTradeAccount(const DBUserTradeAccount& account, QObject* context, Done<qint64> done) {
  // The preference's user id is the key handed to the update, not account.userId.
  const qint64 userId = preferenceUserId();
  run<qint64>(
      [account, userId](SqliteConnection& db) {
        // An absent type matches no row ("accountType = NULL" is never true).
        return account.accountType ? UserTables::updateTradeAccount(db, account, userId, *account.accountType)
                                   : DbResult<qint64>::success(0);
      },
      context, std::move(done));
}

void DBManager::saveUserByDBUser(const DBUser& user, QObject* context, Done<qint64> done) {
  // Both are dereferenced below, so they are checked before the first preference is written.
  if (!user.mobile || !user.mail) {
    fail<qint64>(QStringLiteral("the stored user needs a mobile number and an e-mail"), context, std::move(done));
    return;
  }
  // Written at once on the calling thread. They stay written even if the queued update later fails
  // or matches no row.
  SharedPrefs::setString(PrefKeys::kMobile, *user.mobile);
  SharedPrefs::setString(PrefKeys::kEmail, *user.mail);
  run<qint64>(
      [user](SqliteConnection& db) {
        // An absent user id matches no row ("userId = NULL" is never true).
        return user.userId ? UserTables::updateUser(db, user, *user.userId) : DbResult<qint64>::success(0);
      },
      context, std::move(done));
}
