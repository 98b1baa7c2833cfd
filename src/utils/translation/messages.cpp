/*
 * Builds the list anew at each call from the current customer configuration, pointing at its
 * tables instead of copying them.
 */
#include "utils/translation/messages.h"

#include "customers/customer_config_manager.h"

QList<Messages::LocaleTable> Messages::keys() {
  const CustomerConfig& config = CustomerConfigManager::customerConfig();
  return {
      {QStringLiteral("zh_CN"), &config.pcTranslationChinese()},
      {QStringLiteral("en_US"), &config.pcTranslationEnglish()},
  };
}
