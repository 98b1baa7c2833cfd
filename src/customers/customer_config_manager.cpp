/*
 * Owns the installed brand configuration in a function static and lends it out by const reference,
 * so callers must not keep that reference beyond a swap that destroys the object.
 */
#include "customers/customer_config_manager.h"

#include <QtGlobal>

#include <memory>

#include "customers/customer_seldra_config.h"

namespace {

std::unique_ptr<const CustomerConfig>& holder() {
  static std::unique_ptr<const CustomerConfig> config;
  return config;
}

}  // namespace

void CustomerConfigManager::init() {
  if (!holder()) holder() = std::make_unique<CustomerSeldraConfig>();
}

bool CustomerConfigManager::isInitialized() { return holder() != nullptr; }

const CustomerConfig& CustomerConfigManager::customerConfig() {
  const CustomerConfig* config = holder().get();
  Q_ASSERT_X(config, "CustomerConfigManager::customerConfig", "read before CustomerConfigManager::init()");
  // Q_ASSERT_X is compiled out of release builds, so this check stops those before the null
  // dereference.
  if (!config) {
    qFatal(
        "CustomerConfigManager::customerConfig() read before CustomerConfigManager::init(); "
        "the entry point must install the customer configuration first");
  }
  return *config;
}

std::unique_ptr<const CustomerConfig> CustomerConfigManager::swapForTests(
    std::unique_ptr<const CustomerConfig> config) {
  // After the swap `config` holds the previous configuration, whose ownership passes to the
  // caller.
  std::swap(holder(), config);
  return config;
}
