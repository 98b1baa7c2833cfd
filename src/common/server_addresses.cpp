/*
 * Keeps the session's addresses in one function static, which set() overwrites whole.
 */
#include "common/server_addresses.h"

namespace {

ServerAddresses& storage() {
  static ServerAddresses addresses;
  return addresses;
}

}  // namespace

const ServerAddresses& ServerAddresses::current() { return storage(); }

void ServerAddresses::set(const ServerAddresses& addresses) { storage() = addresses; }
