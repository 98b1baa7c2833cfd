#include "broker_fixture.h"

#include "event_loop_wait.h"

#include "api_account/email_codes.h"
#include "utils/common/background_job.h"
#include "utils/common/file_helpers.h"

std::unique_ptr<LocalBroker> BrokerFixture::startInProcess(bool withModules) {
  auto broker = std::make_unique<LocalBroker>(BuildSettings::current());
  if (withModules) broker->installModules();
  QString error;
  if (!broker->start(BrokerPorts::ephemeral(), &error)) {
    ADD_FAILURE() << "local broker did not start: " << error.toStdString();
    return nullptr;
  }
  return broker;
}

void BrokerFixture::SetUp() {
  broker_ = startInProcess(withModules());
  if (!broker_) GTEST_SKIP() << "no local broker";
}

void BrokerFixture::TearDown() {
  // Nothing of the test outlives its broker: the jobs it left on the workers
  // and what they deliver, and the deletes it asked for, run while the
  // broker is there. Fixtures that call the broker end their calls first
  // (waitForQueuedWork).
  drainEvents();
  EXPECT_TRUE(BackgroundJob::waitForPending(kRoundTripBoundMs) && FileHelpers::waitForPending(kRoundTripBoundMs));
  drainEvents();
  broker_.reset();
  // Let sockets closed by the broker finish their deferred deletes.
  drainEvents();
}

std::optional<QString> BrokerFixture::mailedCode(const QString& address) {
  return EmailCodes::of(broker()).waiting(EmailCodes::Purpose::kAccount, address);
}
