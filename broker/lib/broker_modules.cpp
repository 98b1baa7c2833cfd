#include "broker_modules.h"

#include <map>
#include <string>

namespace {

// Function-local so that registrations from other translation units' static
// initialisers find it constructed.
std::map<std::string, BrokerModules::Install>& registry() {
  static std::map<std::string, BrokerModules::Install> modules;
  return modules;
}

}  // namespace

bool BrokerModules::add(const char* name, Install install) {
  registry()[name] = install;
  return true;
}

void BrokerModules::installAll(LocalBroker& broker) {
  for (const auto& [name, install] : registry())
    if (install) install(broker);
}

QStringList BrokerModules::names() {
  QStringList out;
  for (const auto& entry : registry()) out << QString::fromStdString(entry.first);
  return out;
}
