#pragma once

#include "pages/mine/pc/account/account_openers.h"
#include "pages/mine/pc/account/my_account_state.h"
#include "router/qd_logic.h"

#include <QPointer>

#include <memory>

class MainLogic;

// Controller of the account overview: the refresh, the account-opening link
// and the money actions. Deposit, withdrawal, exchange and transfer first ask
// whether the user is frozen (then only the frozen notice shows); statements,
// rates and the fund-field explanation open for everybody. A disabled action
// does nothing at all.
class MyAccountLogic : public QDLogic {
  Q_OBJECT
 public:
  enum class Action { kDeposit, kWithdraw, kExchange, kTransfer, kStatement };

  MyAccountLogic(MyAccountState* state, MainLogic* main, AccountOpeners openers = AccountOpeners::real());
  ~MyAccountLogic() override;

  MyAccountState* state() const { return state_.get(); }

  // Whether a money button works for the user's `organUserType`: deposit and
  // withdrawal unless 1, the institution transfer only for -1, the others always.
  static bool actionEnabled(Action action, qint64 organUserType);
  // The press of a money button (nothing when it is disabled).
  void press(Action action);

  void deposit();
  void cash();
  void hh();
  void transfer();
  void statement();
  void todayRate();
  void assetDesc();

  // The header's refresh: the main window reloads the units and the user.
  void refresh();
  // "立即开户": the customer's account-opening page in the browser, only for
  // an http or https address.
  void openAccount();

 private:
  // Opens `open` unless the user is frozen.
  void unlessFrozen(const std::function<void()>& open);
  qint64 organUserType() const;

  std::unique_ptr<MyAccountState> state_;
  QPointer<MainLogic> main_;
  AccountOpeners openers_;
};
