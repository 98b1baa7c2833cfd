#pragma once

#include "local_broker.h"
#include "support/event_loop_wait.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

// Starts the local broker in-process for each test: every listener on an
// ephemeral loopback port, the bound ports read back, every registered
// operation module installed. Tests reach it through broker(), recorder()
// and ports(); a test can replace any route or socket handler before it
// drives the client.
//
//   class LoginTest : public BrokerFixture {};
//   TEST_F(LoginTest, SendsTheForm) {
//     broker().routes().add(ServerKind::Rest, "POST", "/FinanceAppAPI/...", handler);
//     ... drive the client against baseUrl(ServerKind::Rest) ...
//     auto request = recorder().waitForRequest(ServerKind::Rest, "/FinanceAppAPI/...");
//     ASSERT_TRUE(request);
//   }
class BrokerFixture : public ::testing::Test {
 public:
  // The same broker for code that is not a fixture; nullptr (with a test
  // failure) when it cannot listen.
  static std::unique_ptr<LocalBroker> startInProcess(bool withModules = true);

  // The bound of a wait over real round trips to the broker, and the
  // client's time-outs against it: the broker answers on the test's own
  // thread, so on a loaded machine the start-up's universe work and a queue
  // of calls stretch a round trip to seconds. It only ends a test that would
  // otherwise hang; the waits end at the event they wait for.
  static constexpr int kRoundTripBoundMs = 60000;

  // A broker test waits for what round trips bring: its waits are bounded by
  // the round-trip bound unless they name their own (tests/support's default
  // of 5 s suits events without a broker). Hides the free function for every
  // fixture built on this one.
  static bool waitUntil(const std::function<bool()>& done, int timeoutMs = kRoundTripBoundMs) {
    return ::waitUntil(done, timeoutMs);
  }

 protected:
  void SetUp() override;
  void TearDown() override;

  // Override to start the bare broker (every path 404, bytes only recorded).
  virtual bool withModules() const { return true; }

  LocalBroker& broker() { return *broker_; }
  BrokerRecorder& recorder() { return broker_->recorder(); }
  BrokerPorts ports() const { return broker_->ports(); }
  QString baseUrl(ServerKind server) const { return broker_->baseUrl(server); }
  // The account code (sign-in, password reset, contact change) the broker
  // mailed to `address` and that still waits there.
  std::optional<QString> mailedCode(const QString& address);

  std::unique_ptr<LocalBroker> broker_;
};
