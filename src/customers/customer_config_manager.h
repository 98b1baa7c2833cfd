#pragma once

#include "customers/customer_config.h"

// Holds the one customer configuration of this build. The entry point calls
// init() before anything else; reading it earlier is a programming error and
// stops the process with a clear message.
class CustomerConfigManager {
 public:
  // Installs this build's customer. Later calls keep the installed one.
  static void init();
  static bool isInitialized();
  static const CustomerConfig& customerConfig();
};
