/*
 * Keeps one process-wide record of the server environment and of the addresses that replace the
 * customer's configuration servers. Readers fall back to the preference or the customer's
 * configuration where the record holds nothing.
 */
#include "pages/splash/services_config.h"

#include "customers/customer_config_manager.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"

namespace {
struct Values {
  // -1 marks the preference as not read yet.
  int environment = -1;
  std::optional<QString> main;
  std::optional<QString> fallback;
};

Values& values() {
  static Values v;
  return v;
}
}  // namespace

int ServicesConfig::environment() { return values().environment; }

int ServicesConfig::getHomeEnvironment() {
  if (values().environment == -1)
    values().environment = int(SharedPrefs::getInt(QString::fromLatin1(PrefKeys::kHomeEnvironment), 0));
  return values().environment;
}

QString ServicesConfig::servicesConfigUrl() {
  // The argument of value_or is evaluated even when an address is set, so the customer
  // configuration is consulted either way.
  return values().main.value_or(CustomerConfigManager::customerConfig().servicesConfigUrl());
}

QString ServicesConfig::servicesConfigUrlBack() {
  return values().fallback.value_or(CustomerConfigManager::customerConfig().servicesConfigUrlBack());
}

void ServicesConfig::setProductionServers(const std::optional<QString>& main, const std::optional<QString>& fallback) {
  // Passing nullopt brings the customer's own address back.
  values().main = main;
  values().fallback = fallback;
}

void ServicesConfig::reset() { values() = Values(); }
