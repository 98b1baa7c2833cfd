#include "pages/setting/setting_session.h"

#include "pages/main/main_logic.h"
#include "router/controller_registry.h"

namespace {

SettingSessionRecord*& installedSession() {
  static SettingSessionRecord* record = nullptr;
  return record;
}

MainState* mainState() {
  MainLogic* main = ControllerRegistry::find<MainLogic>();
  return main ? main->state() : nullptr;
}

}  // namespace

DBUser* SettingSession::user() {
  if (SettingSessionRecord* record = installedSession()) return record->hasUser ? &record->user : nullptr;
  MainState* state = mainState();
  return state && !state->dbUser.isEmpty() ? &state->dbUser : nullptr;
}

StockLogin SettingSession::loginType() {
  if (SettingSessionRecord* record = installedSession()) return static_cast<StockLogin>(record->loginType);
  MainState* state = mainState();
  return state ? state->loginType : kNoStockAccount;
}

QString SettingSession::stockAccountNo() {
  if (SettingSessionRecord* record = installedSession()) return record->accountNo;
  MainState* state = mainState();
  return state ? state->stockTradeAccount.accountNo.value_or(QString()) : QString();
}

QObject* SettingSession::sessionContext() {
  if (SettingSessionRecord* record = installedSession()) return record->context;
  return ControllerRegistry::find<MainLogic>();
}

SettingSessionRecord* SettingSession::install(SettingSessionRecord* record) {
  SettingSessionRecord* previous = installedSession();
  installedSession() = record;
  return previous;
}
