#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "customers/customer_config_manager.h"
#include "utils/sharedprefs/shared_prefs.h"

namespace {

// The text tables and the theme read the customer configuration, and the
// gallery's theme switches write the preference store: give the chart view
// tests both, once.
class ChartViewsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    CustomerConfigManager::init();
    if (preferences_.isValid()) SharedPrefs::useFile(preferences_.filePath(QStringLiteral("preferences.json")));
  }

 private:
  QTemporaryDir preferences_;
};

const auto* const chartViewsEnvironment = ::testing::AddGlobalTestEnvironment(new ChartViewsEnvironment);

}  // namespace
