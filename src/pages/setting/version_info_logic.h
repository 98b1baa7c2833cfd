#pragma once

#include "pages/setting/version_info_state.h"
#include "pages/update/update_offer.h"
#include "router/qd_logic.h"

#include <functional>
#include <memory>

// Controller of the version tab: shows the customer's version name and asks
// the server for a newer one.
class VersionInfoLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit VersionInfoLogic(VersionInfoState* state = new VersionInfoState()) : state_(state) {}

  VersionInfoState* state() const { return state_.get(); }

  void onInit() override { initVersion(); }
  void initVersion();
  // With the loading overlay; a failure shows its message, nothing new shows
  // "已是最新版本", an offer goes to `openPrompt`.
  void checkUpdate(std::function<void(const UpdateOffer&)> openPrompt);

 private:
  std::unique_ptr<VersionInfoState> state_;
};
