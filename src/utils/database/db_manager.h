#pragma once

#include "utils/common/delivery_context.h"
#include "utils/database/database_worker.h"
#include "utils/database/db_reply_ticket.h"
#include "utils/database/db_result.h"
#include "utils/database/db_user.h"
#include "utils/database/db_user_trade_account.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

struct MobileLoginInfo;
struct RespEmailLogin;
struct UserAccountInfo;

// The single entry point to the local database: the signed-in user and that
// user's trade accounts, plus the session flag "emailLogin".
//
// Every database operation is asynchronous: its statements run on the
// database worker, one job at a time in the order of the calls, and its
// result comes back on the GUI thread to `done` under the delivery rule of
// utils/common/delivery_context.h (a destroyed context drops it; the work is
// done all the same). Failures are results, never exceptions:
//
//   DBManager::getInstance().getUser(this, [this](const DbResult<DBUser>& r) {
//     if (r.value.isFrozen()) ...;   // an empty record when none is stored
//   });
//
// Reads answer an empty record (or false) when nothing matches; a failed
// statement answers `ok == false` with the error text and the same empty
// value.
class DBManager {
 public:
  template <class T>
  using Done = std::function<void(const DbResult<T>&)>;

  // The manager of this build's database file, created on first use and
  // kept for the whole process (its connection is never closed).
  static DBManager& getInstance();
  // Makes getInstance() answer `manager` (not owned; nullptr restores the
  // default). Answers the previous override. For tests.
  static DBManager* setInstance(DBManager* manager);

  // Application-support folder + "/database/" + the customer's file name.
  static QString defaultFilePath();

  // A manager of the given file and schema version. Managers of the same
  // file share one connection and one order of jobs.
  DBManager(const QString& filePath, int schemaVersion);

  const QString& filePath() const { return worker_->path(); }

  // Opens the file, creating or rebuilding its tables for the schema
  // version; completes after those statements ran. Every other operation
  // opens the file itself when needed.
  void initDB(QObject* context, Done<std::monostate> done);

  // The stored user named by the preference "userId" (0 when none).
  void getUser(QObject* context, Done<DBUser> done);
  void getUserById(qint64 userId, QObject* context, Done<DBUser> done);
  // The stored account of that type of the preference's user (3 securities).
  void getTradeAccount(qint64 accountType, QObject* context, Done<DBUserTradeAccount> done);
  // The securities account is stored and logged in (status 1).
  void isStockLogin(QObject* context, Done<bool> done);
  // The securities account is stored and its status is not 0 (an absent
  // status counts as not 0).
  void isStockEnable(QObject* context, Done<bool> done);

  // The preference "emailLogin" (false when not stored).
  bool isEmailLogin() const;
  void setEmailLogin(bool signedIn);

  // Stores the user and the trade accounts of a sign-in or session-resume
  // reply, all in one transaction, and only then writes the preferences
  // "token", "userId", "mobile" and "email". Answers the new user row's id
  // or the number of user rows updated: greater than 0 on success. A reply
  // that fails the checks (no token or user id, an account type or status
  // that is not an integer text) writes nothing at all.
  void saveUser(const RespEmailLogin& reply, QObject* context, Done<qint64> done);
  // Rewrites every column of the user's row from the reply's user data;
  // answers the number of rows updated.
  void updateUser(const MobileLoginInfo& data, QObject* context, Done<qint64> done);
  // Sets only `status` and `statusStr` of the preference's user's account of
  // the reply account's type; answers the number of rows updated.
  void updateTradeAccount(const UserAccountInfo& account, QObject* context, Done<qint64> done);
  // Rewrites all ten columns of the preference's user's account of
  // `account.accountType`; inserts nothing. Answers the rows updated.
  void saveTradeAccount(const DBUserTradeAccount& account, QObject* context, Done<qint64> done);
  // Writes the preferences "mobile" and "email" from the record, then every
  // column of the row of `user.userId`. Fails before writing anything when
  // `mobile` or `mail` is absent. Answers the rows updated.
  void saveUserByDBUser(const DBUser& user, QObject* context, Done<qint64> done);

  // Runs any job on this database's worker, in order with the others.
  template <class T>
  void run(DatabaseWorker::Job<T> job, QObject* context, Done<T> done) {
    worker_->submit<T>(std::move(job), guarded<T>(context, std::move(done)));
  }

 private:
  template <class T>
  static DatabaseWorker::Done<T> guarded(QObject* context, Done<T> done) {
    return [ctx = DeliveryContext(context), ticket = std::make_shared<const DbReplyTicket>(context),
            done = std::move(done)](const DbResult<T>& r) {
      if (ctx.alive() && done) done(r);
    };
  }
  template <class T>
  void fail(const QString& error, QObject* context, Done<T> done) {
    run<T>([error](SqliteConnection&) { return DbResult<T>::failure(error); }, context, std::move(done));
  }

  std::shared_ptr<DatabaseWorker> worker_;
};
