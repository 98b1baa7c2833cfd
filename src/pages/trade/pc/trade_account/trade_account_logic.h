#pragma once

#include "router/qd_logic.h"

#include <QPointer>

class MainLogic;
struct MainState;

// What the account panel reads: the main window's state.
struct TradeAccountState {
  MainState* mainState = nullptr;
};

// Controller of the trade page's account panel: the refresh of the unit
// assets and the account-opening page. The panel itself shows MainState.
class TradeAccountLogic final : public QDLogic {
  Q_OBJECT
 public:
  // `main` null: the registered main-window controller.
  explicit TradeAccountLogic(MainLogic* main = nullptr);

  TradeAccountState* state() { return &state_; }
  MainLogic* mainLogic() const;

  void refresh();
  // Opens the customer's account-opening page in the system browser; only
  // an http(s) address is opened.
  void openAccount();
  // The trade-account login belongs to the login window: nothing here.
  void login() {}

 private:
  QPointer<MainLogic> main_;
  TradeAccountState state_;
};
