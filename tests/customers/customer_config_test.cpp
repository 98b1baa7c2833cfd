/*
 * Pins down what the customer configuration of this build reports: names, versions, feature flags
 * and server addresses. The tests read it through config(), which installs the configuration
 * first, because reading it earlier ends the process. The last test provokes exactly that, in a
 * child process. Addresses are compared with the build settings and not with literals, so a build
 * with other servers still passes.
 */
#include "customers/customer_config_manager.h"

#include "common/build_settings.h"
#include "support/updater_exe_name.h"

#include <gtest/gtest.h>

namespace {

// Calls init() on each use, so the tests do not depend on their order or on one another.
const CustomerConfig& config() {
  CustomerConfigManager::init();
  return CustomerConfigManager::customerConfig();
}

}  // namespace

TEST(CustomerConfig, NamesOfThisBuild) {
  const CustomerConfig& c = config();
  EXPECT_EQ(c.requestMarketNo(), "PC_Seldra_Zorbel_Windows");
  EXPECT_EQ(c.logFileName(), "Seldra_Log.txt");
  EXPECT_EQ(c.databaseFileName(), "Seldra.db");
  EXPECT_EQ(c.pictureFolder(), "assets/pc/customer_seldra/");
  EXPECT_EQ(c.appCustomerName(), "Seldra");
  EXPECT_EQ(c.versionCode(), 10003);
  EXPECT_EQ(c.versionName(), "1.0.3");
  EXPECT_EQ(c.updateExeName(), "seldra_update.exe");
  EXPECT_EQ(c.databaseVersion(), 1);
  EXPECT_EQ(c.minNominalPrincipal(), 10);
}

// The Windows updater is built under the name the build files give it
// (updater_runner/cmake/updater_name.cmake); the client must start that file.
TEST(CustomerConfig, UpdaterFileNameMatchesTheBuiltRunner) { EXPECT_EQ(config().updateExeName(), QD_UPDATER_EXE_NAME); }

TEST(CustomerConfig, FlagsOfThisBuild) {
  const CustomerConfig& c = config();
  const struct {
    const char* name;
    bool actual;
    bool expected;
  } cases[] = {
      {"hideOnlineDeposit", c.hideOnlineDeposit(), true}, {"hideSkinSetting", c.hideSkinSetting(), true},
      {"hideUsdAccount", c.hideUsdAccount(), false},      {"hideOrganUserTrade", c.hideOrganUserTrade(), true},
      {"hideReceiptTrade", c.hideReceiptTrade(), true},   {"showCardBank", c.showCardBank(), false},
  };
  // The name is printed on a mismatch, since true against false alone would not tell which flag
  // differs.
  for (const auto& k : cases) EXPECT_EQ(k.actual, k.expected) << k.name;
}

TEST(CustomerConfig, AddressesComeFromTheBuildConfiguration) {
  const CustomerConfig& c = config();
  const BuildSettings& s = BuildSettings::current();
  EXPECT_EQ(c.servicesConfigUrl(), s.configServerProduction);
  EXPECT_EQ(c.servicesConfigUrlBack(), s.configServerProductionFallback);
  EXPECT_EQ(c.openAccountUrl(), s.openAccountUrl);
  // A fallback equal to the main address would be no help when that server is down.
  EXPECT_NE(c.servicesConfigUrl(), c.servicesConfigUrlBack());
  EXPECT_TRUE(c.servicesConfigUrl().endsWith('/'));
}

TEST(CustomerConfigManagerDeathTest, ReadingBeforeInitStopsWithAClearMessage) {
  // The "threadsafe" style starts the test program afresh for the child. A plain fork would
  // inherit the configuration if another test had already installed it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child re-runs only this test, so nothing has installed a configuration.
  EXPECT_DEATH(CustomerConfigManager::customerConfig(), "before CustomerConfigManager::init");
}
