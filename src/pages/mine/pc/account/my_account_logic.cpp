/*
 * Routes the presses of the account overview to the callbacks in `openers_`. A money button comes
 * in through press(), which tests the user's kind and then calls the method of that action. The
 * methods themselves don't test the kind, so a caller that skips press() skips that rule.
 */
#include "pages/mine/pc/account/my_account_logic.h"

#include "customers/customer_config_manager.h"
#include "pages/main/main_logic.h"
#include "utils/common/qd_utils.h"

#include <QUrl>

MyAccountLogic::MyAccountLogic(MyAccountState* state, MainLogic* main, AccountOpeners openers)
    : state_(state), main_(main), openers_(std::move(openers)) {
  // unlessFrozen() calls isFrozen without a test, so an empty one is filled here; the other
  // openers may stay empty and then do nothing.
  if (!openers_.isFrozen) openers_.isFrozen = QDUtils::isFrozen;
}

MyAccountLogic::~MyAccountLogic() = default;

// A kind of 0 gets everything but the transfer, -1 gets all five, and 1 keeps exchange and
// statement.
bool MyAccountLogic::actionEnabled(Action action, qint64 organUserType) {
  switch (action) {
    case Action::kDeposit:
    case Action::kWithdraw: return organUserType != 1;
    case Action::kTransfer: return organUserType == -1;
    case Action::kExchange:
    case Action::kStatement: return true;
  }
  return false;
}

void MyAccountLogic::press(Action action) {
  if (!actionEnabled(action, organUserType())) return;
  switch (action) {
    case Action::kDeposit: return deposit();
    case Action::kWithdraw: return cash();
    case Action::kExchange: return hh();
    case Action::kTransfer: return transfer();
    case Action::kStatement: return statement();
  }
}

void MyAccountLogic::deposit() { unlessFrozen(openers_.deposit); }
void MyAccountLogic::cash() { unlessFrozen(openers_.cash); }
void MyAccountLogic::hh() { unlessFrozen(openers_.hh); }
void MyAccountLogic::transfer() { unlessFrozen(openers_.transfer); }

void MyAccountLogic::statement() {
  if (openers_.statement) openers_.statement();
}

void MyAccountLogic::todayRate() {
  if (openers_.todayRate) openers_.todayRate();
}

void MyAccountLogic::assetDesc() {
  if (openers_.assetDesc) openers_.assetDesc();
}

void MyAccountLogic::refresh() {
  if (main_) main_->unitAssetRefresh();
}

void MyAccountLogic::openAccount() {
  const QString address = CustomerConfigManager::customerConfig().openAccountUrl();
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))) return;
  QDUtils::launchInWebViewOrVC(address);
}

void MyAccountLogic::unlessFrozen(const std::function<void()>& open) {
  // The answer comes by callback, so the lambda holds its own copy of `open` and not the
  // reference.
  openers_.isFrozen(this, bound([open](bool frozen) {
                      if (frozen) {
                        QDUtils::showFreezeTips();
                        return;
                      }
                      if (open) open();
                    }));
}

// Without a main state the kind counts as 0, which leaves the transfer off.
qint64 MyAccountLogic::organUserType() const { return state_->mainState ? state_->mainState->organUserType : 0; }
