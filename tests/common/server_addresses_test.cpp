/*
 * Swaps the process-wide server addresses for loopback ones, reads three fields back, then
 * restores the saved copy so that later tests find the former values.
 */
#include "common/server_addresses.h"

#include <gtest/gtest.h>

TEST(ServerAddresses, SetReplacesTheProcessWideValues) {
  const ServerAddresses saved = ServerAddresses::current();
  ServerAddresses::set({"http://127.0.0.1:18080/", "127.0.0.1", 18081, "127.0.0.1", 18082});
  EXPECT_EQ(ServerAddresses::current().apiBaseUrl, "http://127.0.0.1:18080/");
  EXPECT_EQ(ServerAddresses::current().tradeSocketPort, 18081);
  EXPECT_EQ(ServerAddresses::current().quoteSocketPort, 18082);
  ServerAddresses::set(saved);
}
