#pragma once

#include "utils/database/db_result.h"
#include "utils/database/db_user.h"
#include "utils/database/db_user_trade_account.h"

#include <QList>
#include <QString>

struct RespEmailLogin;

// What a sign-in (or session-resume) reply stores, checked in full before
// anything is written: the session token, the user id, the user row and the
// trade accounts with their types and statuses as integers.
struct SignInRecord {
  struct Account {
    qint64 accountType = 0;
    DBUserTradeAccount row;  // inserted when the account is new
  };

  QString token;
  qint64 userId = 0;
  QString mobile;  // "" when the reply has none
  QString mail;    // "" when the reply has none
  DBUser user;
  QList<Account> accounts;  // in the reply's order

  // Fails (with the reason) when the reply has no data, no token or no user
  // id, or when an account's type or status is not an integer text.
  static DbResult<SignInRecord> fromReply(const RespEmailLogin& reply);
};
