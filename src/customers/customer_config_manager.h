#pragma once

#include "customers/customer_config.h"

#include <memory>

// Holds the one customer configuration of this build. The entry point calls
// init() before anything else; reading it earlier is a programming error and
// stops the process with a clear message.
class CustomerConfigManager {
 public:
  // Installs this build's customer. Later calls keep the installed one.
  static void init();
  static bool isInitialized();
  static const CustomerConfig& customerConfig();

  // Tests only: installs `config` in place of the installed one and answers
  // that one, so that a test can put it back (tests/support's
  // ScopedCustomerConfig does both).
  static std::unique_ptr<const CustomerConfig> swapForTests(std::unique_ptr<const CustomerConfig> config);
};
