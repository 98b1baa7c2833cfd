/*
 * Drives the client's trade and quote socket singletons and judges from their state, polled
 * through CheckRun::waitFor, whether the client is up. The constructor's quote handler stamps each
 * arrival on the run's clock, and both connect() and checkBack() compare that stamp with a
 * starting moment, so CheckRun::start() has to come first. Failures go to CheckRun's count.
 */
#include "client_watch.h"

#include "check_run.h"
#include "socket_probe.h"

#include "utils/eventbus/socket_pushes.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"

#include <optional>

using CheckRun::say;
using CheckRun::secs;

ClientWatch::ClientWatch() {
  quotes_ = SocketPushes::onQuote(this, [this](const YsHqInfo&) { lastQuoteMs_ = CheckRun::now(); });
}

bool ClientWatch::tradeUp() { return SocketManager::instance().isUp(); }
bool ClientWatch::quoteUp() { return !MQSocketManager::instance().isDown(); }
bool ClientWatch::tradeDown() { return SocketManager::instance().isDown(); }
bool ClientWatch::quoteDown() { return MQSocketManager::instance().isDown(); }

bool ClientWatch::connect() {
  SocketManager::instance().connect();
  MQSocketManager::instance().connect();
  const qint64 start = CheckRun::now();
  // The stamp starts at -1 and has to reach `start`, so a connection that is merely up, with no
  // quote since this call, does not pass.
  if (!CheckRun::waitFor([&] { return tradeUp() && quoteUp() && lastQuoteMs_ >= start; }, kBackBoundMs)) {
    CheckRun::fail(QStringLiteral("the client never came up on a whole path"));
    return false;
  }
  say(QStringLiteral("signed in: both connections up and quotes moving after %1 s").arg(secs(CheckRun::now() - start)));
  return true;
}

void ClientWatch::close() {
  SocketManager::instance().endSession();
  MQSocketManager::instance().endSession();
}

qint64 ClientWatch::checkBack(const QString& episode, qint64 liftedMs) {
  std::optional<qint64> tradeBack;
  std::optional<qint64> quoteBack;
  std::optional<qint64> moving;
  // The poll records the first moment each condition is seen. Its limit runs 5 s past the bound so
  // that a late return is still measured and reported with its time, not just as missing.
  CheckRun::waitFor(
      [&] {
        const qint64 now = CheckRun::now();
        if (!tradeBack && tradeUp()) tradeBack = now - liftedMs;
        if (!quoteBack && quoteUp()) quoteBack = now - liftedMs;
        // Only a quote stamped at or after the quote connection was seen up counts. With a lift at
        // 20000 and the connection seen at 23000, quoteBack is 3000: a quote at 22990 is ignored,
        // one at 23400 gives 3400.
        if (quoteBack && !moving && lastQuoteMs_ >= liftedMs + *quoteBack) moving = lastQuoteMs_ - liftedMs;
        return tradeBack && quoteBack && moving;
      },
      kBackBoundMs + 5000);
  const auto line = [&](const QString& what, const std::optional<qint64>& at) {
    if (!at)
      return CheckRun::fail(
          QStringLiteral("%1: %2 not back in %3 s").arg(episode, what, secs(CheckRun::now() - liftedMs)));
    say(QStringLiteral("  %1 back after %2 s").arg(what, secs(*at)));
    if (*at > kBackBoundMs)
      CheckRun::fail(
          QStringLiteral("%1: %2 back only after %3 s, past %4 s").arg(episode, what, secs(*at), secs(kBackBoundMs)));
  };
  line(QStringLiteral("trade connection"), tradeBack);
  line(QStringLiteral("quote connection"), quoteBack);
  line(QStringLiteral("quotes moving"), moving);
  // Turns the delay since the lift back into a moment on the run's clock.
  return tradeBack ? liftedMs + *tradeBack : -1;
}

void ClientWatch::printOptions(const QString& socket, quint16 port) {
  const std::optional<int> descriptor = SocketProbe::established(port);
  const std::optional<SocketProbe::Options> options =
      descriptor ? SocketProbe::options(*descriptor) : std::optional<SocketProbe::Options>();
  if (!options) return CheckRun::fail(QStringLiteral("the %1 socket's connection could not be read back").arg(socket));
  say(QStringLiteral("  %1 socket, read back from its connection: %2").arg(socket, SocketProbe::describe(*options)));
}
