/*
 * Declares the brand's answers to the whole CustomerConfig interface. The class has no fields, and
 * callers reach it through the const base reference that CustomerConfigManager hands out after
 * init().
 */
#pragma once

#include "customers/customer_config.h"

// The customer of this build.
class CustomerSeldraConfig final : public CustomerConfig {
 public:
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
  // The reference is to a function static, so it is shared by all instances and stays valid after
  // this object is destroyed.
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
};
