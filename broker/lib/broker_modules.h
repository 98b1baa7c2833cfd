#pragma once

#include <QStringList>

class LocalBroker;

// Operations of the broker live in modules: one file (or folder) per group
// of operations under rest/, trade/, quote/, crypto/, each registering itself
// with one line at namespace scope, so that adding a module never touches a
// shared file:
//
//   namespace {
//   void installLogin(LocalBroker& broker) {
//     broker.routes().add(ServerKind::Rest, "POST", "/FinanceAppAPI/user/login", ...);
//   }
//   }  // namespace
//   QD_BROKER_MODULE(rest_login, installLogin)
//
// LocalBroker::installModules() runs every registered module, in name order.
// The broker library is linked whole (see broker/CMakeLists.txt), so these
// registrations are never dropped by the linker.
class BrokerModules {
 public:
  using Install = void (*)(LocalBroker& broker);

  static bool add(const char* name, Install install);
  static void installAll(LocalBroker& broker);
  static QStringList names();
};

#define QD_BROKER_MODULE(name, installFunction) \
  [[maybe_unused]] static const bool qd_broker_module_registered_##name = BrokerModules::add(#name, installFunction);
