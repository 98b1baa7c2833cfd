/*
 * Lets a test change single answers of the customer configuration while code under test goes on
 * asking the installed one. One class holds the overrides and falls back to the shipped answers;
 * the other installs it for a scope and gives access to it through -> and *.
 */
#pragma once

#include "customers/customer_config.h"

#include <QString>

#include <memory>
#include <optional>

// A customer configuration for tests: this build's customer with any switch
// or the account-opening address overridden.
class TestCustomerConfig final : public CustomerConfig {
 public:
  // An empty optional leaves the shipped answer in force. The overrides are read at each getter
  // call, so one set after installation shows at the next call, while code that has kept an
  // earlier answer does not see it.
  std::optional<bool> hideUsdAccountValue;
  std::optional<bool> hideOnlineDepositValue;
  std::optional<bool> showCardBankValue;
  std::optional<bool> hideSkinSettingValue;
  std::optional<bool> hideReceiptTradeValue;
  std::optional<bool> hideOrganUserTradeValue;
  std::optional<QString> openAccountUrlValue;

  TestCustomerConfig();
  ~TestCustomerConfig() override;

  // Getters without a matching optional above give the shipped answer in every test.
  QString marketNo() const override;
  QString customerID() const override;
  QString appCustomerName() const override;
  QString localFileName() const override;
  int versionCode() const override;
  QString versionName() const override;
  QString updateExeName() const override;
  QString openAccountUrl() const override;
  QString servicesConfigUrl() const override;
  QString servicesConfigUrlBack() const override;
  const OrderedStringMap& pcTranslationChinese() const override;
  const OrderedStringMap& pcTranslationEnglish() const override;
  int databaseVersion() const override;
  int minNominalPrincipal() const override;
  bool hideOnlineDeposit() const override;
  bool hideSkinSetting() const override;
  bool hideUsdAccount() const override;
  bool hideOrganUserTrade() const override;
  bool hideReceiptTrade() const override;
  bool showCardBank() const override;

 private:
  // A separate instance made by the constructor, not the configuration that was installed before.
  std::unique_ptr<const CustomerConfig> shipped_;
};

// Installs a TestCustomerConfig for its lifetime and puts the installed
// configuration back afterwards:
//
//   ScopedCustomerConfig customer;
//   customer->hideUsdAccountValue = true;
class ScopedCustomerConfig {
 public:
  ScopedCustomerConfig();
  ~ScopedCustomerConfig();
  // A copy would put the earlier configuration back a second time, so one object alone stands for
  // each swap.
  ScopedCustomerConfig(const ScopedCustomerConfig&) = delete;
  ScopedCustomerConfig& operator=(const ScopedCustomerConfig&) = delete;

  TestCustomerConfig* operator->() const { return config_; }
  TestCustomerConfig& operator*() const { return *config_; }

 private:
  // Not owned: ownership went to the manager with the swap, and the pointer is good until the
  // destructor swaps back.
  TestCustomerConfig* config_;
  // Owned here while it is replaced, which keeps it alive until it is installed again.
  std::unique_ptr<const CustomerConfig> previous_;
};
