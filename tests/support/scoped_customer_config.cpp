/*
 * Implements the test configuration as a wrapper around a CustomerSeldraConfig of its own: getters
 * forward to it, and those with an override look at that first. The scope object hands such a
 * wrapper to CustomerConfigManager, keeps a plain pointer through which the test sets overrides,
 * and swaps the earlier configuration back in when it ends.
 */
#include "support/scoped_customer_config.h"

#include "customers/customer_config_manager.h"
#include "customers/customer_seldra_config.h"

TestCustomerConfig::TestCustomerConfig() : shipped_(std::make_unique<CustomerSeldraConfig>()) {}
TestCustomerConfig::~TestCustomerConfig() = default;

QString TestCustomerConfig::marketNo() const { return shipped_->marketNo(); }
QString TestCustomerConfig::customerID() const { return shipped_->customerID(); }
QString TestCustomerConfig::appCustomerName() const { return shipped_->appCustomerName(); }
QString TestCustomerConfig::localFileName() const { return shipped_->localFileName(); }
int TestCustomerConfig::versionCode() const { return shipped_->versionCode(); }
QString TestCustomerConfig::versionName() const { return shipped_->versionName(); }
QString TestCustomerConfig::updateExeName() const { return shipped_->updateExeName(); }
// What counts is whether the optional is set, not its text: an override set to an empty string
// still replaces the shipped address.
QString TestCustomerConfig::openAccountUrl() const { return openAccountUrlValue.value_or(shipped_->openAccountUrl()); }
QString TestCustomerConfig::servicesConfigUrl() const { return shipped_->servicesConfigUrl(); }
QString TestCustomerConfig::servicesConfigUrlBack() const { return shipped_->servicesConfigUrlBack(); }
const OrderedStringMap& TestCustomerConfig::pcTranslationChinese() const { return shipped_->pcTranslationChinese(); }
const OrderedStringMap& TestCustomerConfig::pcTranslationEnglish() const { return shipped_->pcTranslationEnglish(); }
int TestCustomerConfig::databaseVersion() const { return shipped_->databaseVersion(); }
int TestCustomerConfig::minNominalPrincipal() const { return shipped_->minNominalPrincipal(); }
// An override of false is an answer too: with hideOnlineDepositValue = false this returns false
// even if the shipped value is true. The shipped getter runs in both cases, since value_or takes
// its argument already evaluated.
bool TestCustomerConfig::hideOnlineDeposit() const {
  return hideOnlineDepositValue.value_or(shipped_->hideOnlineDeposit());
}
bool TestCustomerConfig::hideSkinSetting() const { return hideSkinSettingValue.value_or(shipped_->hideSkinSetting()); }
bool TestCustomerConfig::hideUsdAccount() const { return hideUsdAccountValue.value_or(shipped_->hideUsdAccount()); }
bool TestCustomerConfig::hideOrganUserTrade() const {
  return hideOrganUserTradeValue.value_or(shipped_->hideOrganUserTrade());
}
bool TestCustomerConfig::hideReceiptTrade() const {
  return hideReceiptTradeValue.value_or(shipped_->hideReceiptTrade());
}
bool TestCustomerConfig::showCardBank() const { return showCardBankValue.value_or(shipped_->showCardBank()); }

ScopedCustomerConfig::ScopedCustomerConfig() {
  auto config = std::make_unique<TestCustomerConfig>();
  // Taken before the move below, after which the local unique_ptr no longer holds the address.
  config_ = config.get();
  previous_ = CustomerConfigManager::swapForTests(std::move(config));
}

// Nested scopes must end in reverse order, as locals do, because each one puts back exactly what
// it found. config_ must not be used after this swap.
ScopedCustomerConfig::~ScopedCustomerConfig() { CustomerConfigManager::swapForTests(std::move(previous_)); }
