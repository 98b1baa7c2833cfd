/*
 * Controls the account safety tab: it loads the stored user into the tab's state, opens the
 * password and authorisation dialogs, changes the algorithmic-trading switch and submits account
 * closing. The dialogs and the switch go through `unlessFrozen` first. A switch change runs in a
 * fixed order, from the server to the stored user to the tab's state, so the tab never shows a
 * position that the server hasn't accepted.
 */
#include "pages/setting/account_safety_logic.h"

#include "pages/setting/setting_session.h"
#include "pages/setting/setting_sign_out.h"
#include "services/api/setting_api.h"
#include "services/api/trade_api.h"
#include "services/bean/login/req_algo_switch.h"
#include "utils/common/qd_utils.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/trade_changes.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"
#include "widgets/overlay/safe_call.h"

#include <QDebug>
#include <QPointer>

namespace {

constexpr qint64 kGranted = 1;
constexpr qint64 kAlgoOn = 1;
constexpr qint64 kAlgoOff = 2;
constexpr qint64 kAlgoDisabled = 3;
constexpr qint64 kOrganUser = 1;

void toast(const QString& key) { Seams::toast().toast(Texts::tr(key)); }

}  // namespace

void AccountSafetyLogic::onInit() {
  DBManager::getInstance().getUser(this, bound([this](const DbResult<DBUser>& read) {
                                     const DBUser& user = read.value;
                                     state_->grantLoginState = user.grantLoginState == kGranted;
                                     // A user with no stored state counts as off. The disabled
                                     // value also clears `algoSwitchEnabled`, which `algoSwitch`
                                     // checks later; an unlisted value leaves the switch as it
                                     // was.
                                     switch (user.algorithmState.value_or(kAlgoOff)) {
                                       case kAlgoOn: state_->algoSwitchOn = true; break;
                                       case kAlgoOff: state_->algoSwitchOn = false; break;
                                       case kAlgoDisabled:
                                         state_->algoSwitchOn = false;
                                         state_->algoSwitchEnabled = false;
                                         break;
                                       default: break;
                                     }
                                     state_->showAccountCancel = user.organUserType != kOrganUser && !user.isFrozen();
                                     // Set before the signal and the update, so whoever reacts to
                                     // them finds the state complete.
                                     state_->loaded = true;
                                     Q_EMIT grantLoginChanged(state_->grantLoginState);
                                     update();
                                   }));
}

// The answer arrives through a callback, so whatever depends on it belongs inside `action`, with
// its values captured by copy. For a frozen account the action is dropped and the tips are shown
// instead.
void AccountSafetyLogic::unlessFrozen(std::function<void()> action) {
  QDUtils::isFrozen(this, bound([action = std::move(action)](bool frozen) {
                      if (frozen) {
                        QDUtils::showFreezeTips();
                        return;
                      }
                      safeCall(action, "account safety");
                    }));
}

void AccountSafetyLogic::modifyTradePwd() {
  unlessFrozen([this] { safeCall(openers_.tradePwd, "trade password"); });
}

void AccountSafetyLogic::modifyLoginPwd() {
  unlessFrozen([this] { safeCall(openers_.loginPwd, "login password"); });
}

// Only asks for the dialog; the stored flag stays as it is until `setGrantLoginState` is called.
void AccountSafetyLogic::authorizedAction(bool granted) {
  unlessFrozen([this, granted] { safeCall(openers_.authorize, "authorisation", granted); });
}

void AccountSafetyLogic::setGrantLoginState(bool granted) {
  state_->grantLoginState = granted;
  Q_EMIT grantLoginChanged(granted);
}

void AccountSafetyLogic::algoSwitch() {
  unlessFrozen([this] {
    if (!state_->algoSwitchEnabled) {
      toast(QStringLiteral("算法交易已禁用！"));
      return;
    }
    // Passes the opposite of the current position. `algoSwitchOn` itself changes only after the
    // server has replied and the save has reported back.
    changeSwitch(!state_->algoSwitchOn);
    update();
  });
}

void AccountSafetyLogic::changeSwitch(bool on) {
  // The reply may come after the dialog closed: storing the user and telling
  // the trade page follow the session, only the tab's own update needs the tab.
  QObject* session = SettingSession::sessionContext();
  QObject* context = session ? session : this;
  // With the session as context, replies can arrive after this object is deleted. The lambdas
  // therefore hold a `QPointer`, where a captured `this` would dangle.
  QPointer<AccountSafetyLogic> self(this);
  auto stillShown = [self] { return self && !self->isClosed(); };
  ReqAlgoSwitch request;
  request.status = on ? kAlgoOn : kAlgoOff;
  TradeApi::algoSwitch(
      context, request,
      [context, self, stillShown, on](const BaseResponse&) {
        // Reads the user again because the save takes a whole record: a copy kept since `onInit`
        // could write old values back over the other fields.
        DBManager::getInstance().getUser(context, [context, self, stillShown, on](const DbResult<DBUser>& read) {
          DBUser user = read.value;
          user.algorithmState = on ? kAlgoOn : kAlgoOff;
          toast(on ? QStringLiteral("算法交易已开启！") : QStringLiteral("算法交易已关闭！"));
          DBManager::getInstance().saveUserByDBUser(
              user, context, [self, stillShown, on](const DbResult<qint64>& saved) {
                // A failed save is only logged. The server has already taken the new state, so the
                // announcement and the tab still follow it.
                if (!saved.ok) qWarning().noquote() << "storing the algorithmic-trading state failed:" << saved.error;
                TradeChanges::announce(TradeChanges::Signal::kAlgorithmSwitch);
                // The announcement above has to stay ahead of this return, or the trade page would
                // miss the change when the tab is closed.
                if (!stillShown()) return;
                self->state_->algoSwitchOn = on;
                self->update();
              });
        });
      },
      [](const BaseResponse&) { toast(QStringLiteral("算法交易设置失败！")); });
}

// Only opens the confirmation; the request itself is sent by `confirmCloseAccount`. There is no
// frozen check here, but `onInit` clears `showAccountCancel` for frozen users.
void AccountSafetyLogic::offAccount() { safeCall(openers_.closeConfirm, "account closing"); }

void AccountSafetyLogic::confirmCloseAccount() {
  // Signs out only when the request succeeds. On failure the user stays signed in and sees the
  // reply's own message, which doesn't go through `Texts::tr`.
  SettingApi::getCancelAccount(this, bound([this](const QJsonObject&) {
                                 toast(QStringLiteral("销户申请已提交!"));
                                 loginOut();
                               }),
                               bound([](const BaseResponse& failure) { Seams::toast().toast(failure.msg); }));
}

void AccountSafetyLogic::loginOut() { SettingSignOut::local(); }
