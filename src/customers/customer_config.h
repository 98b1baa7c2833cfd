#pragma once

#include <QString>

#include "utils/translation/ordered_string_map.h"

// Everything that differs between customer brands. A build installs exactly
// one implementation through CustomerConfigManager; all other code reads the
// brand only through this interface.
class CustomerConfig {
 public:
  virtual ~CustomerConfig() = default;

  virtual QString marketNo() const = 0;
  virtual QString customerID() const = 0;
  virtual QString appCustomerName() const = 0;  // window title
  virtual QString localFileName() const = 0;    // base name of the log and database files
  virtual int versionCode() const = 0;
  virtual QString versionName() const = 0;
  virtual QString updateExeName() const = 0;
  virtual QString openAccountUrl() const = 0;
  virtual QString servicesConfigUrl() const = 0;      // production configuration server, ends in "/"
  virtual QString servicesConfigUrlBack() const = 0;  // its fallback, ends in "/"
  // The base text tables with this customer's overrides written over them.
  // Built once and shared for the whole run.
  virtual const OrderedStringMap& pcTranslationChinese() const = 0;
  virtual const OrderedStringMap& pcTranslationEnglish() const = 0;
  virtual int databaseVersion() const = 0;
  virtual int minNominalPrincipal() const = 0;  // in units of 10,000
  virtual bool hideOnlineDeposit() const = 0;
  virtual bool hideSkinSetting() const = 0;
  virtual bool hideUsdAccount() const = 0;
  virtual bool hideOrganUserTrade() const = 0;
  virtual bool hideReceiptTrade() const = 0;
  virtual bool showCardBank() const = 0;

  // Names derived from the members above.
  // The "marketNo" common parameter of every request.
  QString requestMarketNo() const { return QStringLiteral("PC_") + marketNo() + QStringLiteral("_Windows"); }
  QString logFileName() const { return localFileName() + QStringLiteral("_Log.txt"); }
  QString databaseFileName() const { return localFileName() + QStringLiteral(".db"); }
  // Folder of the pictures that differ between brands, ends in "/".
  QString pictureFolder() const { return QStringLiteral("assets/pc/") + customerID() + QStringLiteral("/"); }
};
