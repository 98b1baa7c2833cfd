#pragma once

#include "pages/setting/basic_info_state.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <functional>
#include <memory>

// Controller of the basic-information tab: follows RefreshBasicInfo, opens
// the phone and e-mail changes (not for a frozen user) and signs out
// through the server.
class BasicInfoLogic : public QDLogic {
  Q_OBJECT
 public:
  struct Openers {
    std::function<void()> phone;
    std::function<void()> email;
  };

  explicit BasicInfoLogic(BasicInfoState* state = new BasicInfoState()) : state_(state) {}

  BasicInfoState* state() const { return state_.get(); }
  void setOpeners(Openers openers) { openers_ = std::move(openers); }

  void onInit() override;
  void onClose() override;
  bool isSubscribed() const { return streamBasic_.isActive(); }

  void modifyPhone();
  void modifyEmail();
  void loginOut();

 private:
  void unlessFrozen(const std::function<void()>& open);

  std::unique_ptr<BasicInfoState> state_;
  EventSubscription streamBasic_;
  Openers openers_;
};
