#include "utils/common/qd_utils.h"

#include "common/server_addresses.h"
#include "customers/customer_config_manager.h"
#include "support/fakes/console_capture.h"
#include "support/fakes/fake_url_launcher.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kToken = QStringLiteral("tok-SECRET-123");

class QDUtilsLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CustomerConfigManager::init();
    ASSERT_TRUE(dir_.isValid());
    SharedPrefs::useFile(dir_.filePath(QStringLiteral("preferences.json")));
    previousAddresses_ = ServerAddresses::current();
    ServerAddresses addresses;
    addresses.apiBaseUrl = QStringLiteral("http://127.0.0.1:9/");
    ServerAddresses::set(addresses);
  }
  void TearDown() override {
    ServerAddresses::set(previousAddresses_);
    SharedPrefs::useFile({});
  }

  static QString versionNo() { return QString::number(CustomerConfigManager::customerConfig().versionCode()); }

  QTemporaryDir dir_;
  ServerAddresses previousAddresses_;
  FakeUrlLauncher launcher_;
};

TEST_F(QDUtilsLaunchTest, BuildsTheExportAddressInMapOrder) {
  SharedPrefs::setString(QString::fromLatin1(PrefKeys::kToken), kToken);
  SharedPrefs::setInt(QString::fromLatin1(PrefKeys::kUserId), 9007199254740993);
  const OrderedJsonMap params{{"token", "given"}, {"remark", "a b&c"}, {"mark", "-_.!~*'()/é"}, {"n", 5}};
  const QDUtils::LaunchResult result =
      QDUtils::launchExportWeb(QStringLiteral("FinanceAppAPI/trade/exportWeiTuo"), params);
  EXPECT_TRUE(result.ok());
  ASSERT_EQ(launcher_.opened.size(), 1);
  // A given token is replaced in place; marketNo is added at the end of the
  // caller's entries, followed by the version and the session values.
  EXPECT_EQ(launcher_.opened.first(),
            QStringLiteral("http://127.0.0.1:9/FinanceAppAPI/trade/exportWeiTuo?token=tok-SECRET-123"
                           "&remark=a%20b%26c&mark=-_.!~*'()%2F%C3%A9&n=5&marketNo=PC_") +
                CustomerConfigManager::customerConfig().marketNo() + QStringLiteral("_Windows&versionNo=") +
                versionNo() + QStringLiteral("&uid=9007199254740993"));
}

TEST_F(QDUtilsLaunchTest, KeepsAGivenMarketNoAndDefaultsTheSession) {
  QDUtils::launchExportWeb(QStringLiteral("FinanceAppAPI/option/exportQueryPriceMb"),
                           OrderedJsonMap{{"marketNo", "mine"}, {"uid", 77}});
  ASSERT_EQ(launcher_.opened.size(), 1);
  EXPECT_EQ(launcher_.opened.first(), QStringLiteral("http://127.0.0.1:9/FinanceAppAPI/option/exportQueryPriceMb"
                                                     "?marketNo=mine&uid=0&versionNo=") +
                                          versionNo() + QStringLiteral("&token="));
}

TEST_F(QDUtilsLaunchTest, NeverShowsTheTokenInTheConsoleOrTheError) {
  SharedPrefs::setString(QString::fromLatin1(PrefKeys::kToken), kToken);
  launcher_.result = false;
  ConsoleCapture console;
  const QDUtils::LaunchResult result = QDUtils::launchExportWeb(QStringLiteral("FinanceAppAPI/trade/exportCengjiao"));
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(result.error.startsWith(
      QStringLiteral("Could not launch http://127.0.0.1:9/FinanceAppAPI/trade/exportCengjiao?")));
  EXPECT_TRUE(result.error.contains(QStringLiteral("token=&")) || result.error.endsWith(QStringLiteral("token=")));
  EXPECT_FALSE(result.error.contains(kToken));
  EXPECT_TRUE(console.contains(QStringLiteral("exportCengjiao")));
  EXPECT_FALSE(console.contains(kToken));
  // The launcher itself got the real address.
  ASSERT_EQ(launcher_.opened.size(), 1);
  EXPECT_TRUE(launcher_.opened.first().contains(kToken));
}

TEST_F(QDUtilsLaunchTest, LaunchInWebViewReportsFailureAsAValue) {
  EXPECT_TRUE(QDUtils::launchInWebViewOrVC(QStringLiteral("https://example.test/open")).ok());
  launcher_.result = false;
  EXPECT_EQ(QDUtils::launchInWebViewOrVC(QStringLiteral("https://example.test/pay")).error,
            QStringLiteral("Could not launch https://example.test/pay"));
  EXPECT_EQ(launcher_.opened,
            QStringList({QStringLiteral("https://example.test/open"), QStringLiteral("https://example.test/pay")}));
}

}  // namespace
