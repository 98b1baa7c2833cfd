/*
 * Copies the customer's version name into the tab's state and passes an update offer on to the
 * caller's prompt.
 */
#include "pages/setting/version_info_logic.h"

#include "customers/customer_config_manager.h"
#include "pages/update/update_version_check.h"
#include "widgets/overlay/safe_call.h"

void VersionInfoLogic::initVersion() {
  // Until the customer configuration is initialized, the state keeps its default, "1.0.0".
  if (CustomerConfigManager::isInitialized()) state_->version = CustomerConfigManager::customerConfig().versionName();
  update();
}

void VersionInfoLogic::checkUpdate(std::function<void(const UpdateOffer&)> openPrompt) {
  UpdateVersionCheck::onVersionPage(this, bound([openPrompt = std::move(openPrompt)](const UpdateOffer& offer) {
                                      safeCall(openPrompt, "update prompt", offer);
                                    }));
}
