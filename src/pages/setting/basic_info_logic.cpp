/*
 * Forwards refresh events to the page as updates, guards the contact changes with a frozen check
 * and signs out once the server has agreed.
 */
#include "pages/setting/basic_info_logic.h"

#include "pages/setting/setting_sign_out.h"
#include "services/api/setting_api.h"
#include "utils/common/qd_utils.h"
#include "utils/eventbus/account_events.h"
#include "utils/eventbus/event_bus.h"
#include "utils/seams/toast.h"
#include "widgets/overlay/safe_call.h"

void BasicInfoLogic::onInit() {
  streamBasic_ = EventBus::instance().on<RefreshBasicInfo>(this, [this](const RefreshBasicInfo&) { update(); });
}

void BasicInfoLogic::onClose() { streamBasic_.cancel(); }

// The answer arrives through a callback, so the opener is captured by copy; the reference may no
// longer be valid by then.
void BasicInfoLogic::unlessFrozen(const std::function<void()>& open) {
  QDUtils::isFrozen(this, bound([open](bool frozen) {
                      if (frozen)
                        QDUtils::showFreezeTips();
                      else
                        safeCall(open, "basic information");
                    }));
}

void BasicInfoLogic::modifyPhone() { unlessFrozen(openers_.phone); }

void BasicInfoLogic::modifyEmail() { unlessFrozen(openers_.email); }

// The local sign-out follows the server's success; a failure just shows its message.
void BasicInfoLogic::loginOut() {
  SettingApi::getLogOff(this, bound([](const BaseResponse&) { SettingSignOut::afterServer(); }),
                        bound([](const BaseResponse& failure) { Seams::toast().toast(failure.msg); }));
}
