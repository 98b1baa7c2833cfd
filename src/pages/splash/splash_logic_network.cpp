// The server-configuration half of the start-up controller: the
// connectivity wait, the fetch of the server list and the addresses.
#include "pages/splash/services_config.h"
#include "pages/splash/splash_logic.h"

#include "common/server_addresses.h"
#include "services/api/common_api.h"
#include "utils/seams/connectivity.h"
#include "utils/seams/toast.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"

#include <QDebug>

void SplashLogic::initNetwork() {
  if (!SharedPrefs::getBool(QString::fromLatin1(PrefKeys::kIsFirstRun), true)) {
    getServicesConfig();
    return;
  }
  IConnectivity& connectivity = Seams::connectivity();
  const std::optional<QStringList> types = connectivity.checkConnectivity();
  if (types) {
    lastTypes_ = *types;
    updateNetwork(*types);
  } else {
    // The platform cannot tell: do not wait for a change that may never come.
    getServicesConfig();
  }
  stopNetworkSubscription();
  streamNetwork_ = connectivity.subscribe(bound([this](const QStringList& changed) { onConnectivityChange(changed); }));
}

void SplashLogic::onConnectivityChange(const QStringList& types) {
  if (lastTypes_ && *lastTypes_ == types) return;
  lastTypes_ = types;
  updateNetwork(types);
}

void SplashLogic::stopNetworkSubscription() {
  if (streamNetwork_ == 0) return;
  Seams::connectivity().unsubscribe(streamNetwork_);
  streamNetwork_ = 0;
}

void SplashLogic::updateNetwork(const QStringList& types) {
  if (types.contains(QStringLiteral("none"))) return;
  if (!configLoading_) {
    getServicesConfig();
    return;
  }
  // Connectivity is back after start-up data failed to load: try those again.
  if (dataStarted_) rerunFailedLoaders();
}

void SplashLogic::getServicesConfig() {
  configLoading_ = true;
  auto handle = bound([this](const RespServicesConfig& config) { handleServiceConfig(config); });
  switch (ServicesConfig::getHomeEnvironment()) {
    case ServicesConfig::kProduction:
      CommonApi::getOnlineServicesConfig(
          this, ServicesConfig::servicesConfigUrl(), handle, bound([this, handle](const BaseResponse&) {
            CommonApi::getOnlineServicesConfig(this, ServicesConfig::servicesConfigUrlBack(), handle,
                                               bound([this](const BaseResponse& failure) {
                                                 // Both failed: the next connectivity change tries again.
                                                 configLoading_ = false;
                                                 Seams::toast().toast(failure.msg);
                                               }));
          }));
      return;
    case ServicesConfig::kQa: CommonApi::getQAServicesConfig(this, handle); return;
    case ServicesConfig::kDevelopment: CommonApi::getDevServicesConfig(this, handle); return;
    default: return;  // an unknown environment has no server to ask
  }
}

void SplashLogic::handleServiceConfig(const RespServicesConfig& config) {
  qInfo().noquote() << config.toString();
  ServerAddresses addresses = ServerAddresses::current();
  config.applyTo(addresses);
  ServerAddresses::set(addresses);
  initApplicationData();
}
