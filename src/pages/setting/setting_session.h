#pragma once

#include "pages/main/stock_login.h"
#include "utils/database/db_user.h"

#include <QObject>
#include <QString>

// What the settings tabs read and write of the session that the main window
// holds: the signed-in user (changed in memory by the e-mail and phone
// changes), the trade-account login kind and the securities account number.
// Reads go to the registered main-window controller's state; a test or a
// screen without a main window installs its own record instead.
struct SettingSessionRecord {
  DBUser user;
  bool hasUser = false;
  int loginType = kNoStockAccount;  // a StockLogin
  QString accountNo;                // securities account, empty without one
  QObject* context = nullptr;       // lives as long as the session
};

class SettingSession {
 public:
  // The main-window user; nullptr when there is none.
  static DBUser* user();
  static StockLogin loginType();
  static QString stockAccountNo();
  // The object whose lifetime bounds work that must outlive the dialog (the
  // main-window controller); nullptr when there is none.
  static QObject* sessionContext();

  // Makes the accessors answer `record` (not owned; nullptr restores the
  // main window). Answers the previous one.
  static SettingSessionRecord* install(SettingSessionRecord* record);
};
