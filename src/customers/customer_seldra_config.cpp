/*
 * Supplies this brand's fixed values, addresses and text tables. Constants are answered directly,
 * the addresses come from BuildSettings at each call, and each text table is built on its first
 * read by laying the brand's JSON overrides over the base table of that language. The embedded
 * JSON must be registered before it is loaded, which customerTable() takes care of.
 */
#include "customers/customer_seldra_config.h"

#include "common/build_settings.h"
#include "utils/translation/base_text_tables.h"
#include "utils/translation/text_table_reader.h"

// Resources of a static library must be registered by hand, from the global namespace.
static void registerCustomerTexts() {
  // The static's initialiser runs the registration once, however many tables are built; later
  // calls do nothing.
  static const bool registered = [] {
    Q_INIT_RESOURCE(customer_texts);
    return true;
  }();
  Q_UNUSED(registered);
}

namespace {

// The base table of a language with this customer's overrides of it.
OrderedStringMap customerTable(const OrderedStringMap& base, const char* overridesPath) {
  // Must come before load(): the ":/" paths cannot be found until the library's resources are
  // registered.
  registerCustomerTexts();
  return BaseTextTables::withOverrides(base, TextTableReader::load(QString::fromLatin1(overridesPath)));
}

}  // namespace

QString CustomerSeldraConfig::marketNo() const { return QStringLiteral("Seldra_Zorbel"); }
// Also a folder name: pictureFolder() places it between "assets/pc/" and "/", so changing it moves
// where the brand's pictures are looked for.
QString CustomerSeldraConfig::customerID() const { return QStringLiteral("customer_seldra"); }
QString CustomerSeldraConfig::appCustomerName() const { return QStringLiteral("Seldra"); }
// The log and database file names are derived from this, so a new value makes logFileName() and
// databaseFileName() point to different files.
QString CustomerSeldraConfig::localFileName() const { return QStringLiteral("Seldra"); }
int CustomerSeldraConfig::versionCode() const { return 10003; }
QString CustomerSeldraConfig::versionName() const { return QStringLiteral("1.0.3"); }
QString CustomerSeldraConfig::updateExeName() const { return QStringLiteral("seldra_update.exe"); }

QString CustomerSeldraConfig::openAccountUrl() const { return BuildSettings::current().openAccountUrl; }
QString CustomerSeldraConfig::servicesConfigUrl() const { return BuildSettings::current().configServerProduction; }
QString CustomerSeldraConfig::servicesConfigUrlBack() const {
  return BuildSettings::current().configServerProductionFallback;
}

// The tables never change during a run: built on first read and shared.
const OrderedStringMap& CustomerSeldraConfig::pcTranslationChinese() const {
  static const OrderedStringMap table = customerTable(BaseTextTables::chinese(), ":/customers/seldra/zh_CN.json");
  return table;
}
const OrderedStringMap& CustomerSeldraConfig::pcTranslationEnglish() const {
  static const OrderedStringMap table = customerTable(BaseTextTables::english(), ":/customers/seldra/en_US.json");
  return table;
}

int CustomerSeldraConfig::databaseVersion() const { return 1; }
// Counted in units of 10,000, so 10 means 100,000.
int CustomerSeldraConfig::minNominalPrincipal() const { return 10; }
bool CustomerSeldraConfig::hideOnlineDeposit() const { return true; }
bool CustomerSeldraConfig::hideSkinSetting() const { return true; }
bool CustomerSeldraConfig::hideUsdAccount() const { return false; }
bool CustomerSeldraConfig::hideOrganUserTrade() const { return true; }
bool CustomerSeldraConfig::hideReceiptTrade() const { return true; }
bool CustomerSeldraConfig::showCardBank() const { return false; }
