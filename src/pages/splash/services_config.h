#pragma once

#include <QString>

#include <optional>

// The server environment of this process and the production configuration
// servers. The environment is read once from the preference
// "HOME_ENVIRONMENT" (default 0; the client never writes it) and cached:
// 0 production, 1 QA, 2 development.
class ServicesConfig {
 public:
  static constexpr int kProduction = 0;
  static constexpr int kQa = 1;
  static constexpr int kDevelopment = 2;

  // -1 until getHomeEnvironment has run once.
  static int environment();
  static int getHomeEnvironment();

  // The customer's production configuration server and its fallback (each
  // ends in "/"); tests point them elsewhere.
  static QString servicesConfigUrl();
  static QString servicesConfigUrlBack();
  static void setProductionServers(const std::optional<QString>& main, const std::optional<QString>& fallback);

  // Forgets the cached environment and the test servers (tests).
  static void reset();
};
