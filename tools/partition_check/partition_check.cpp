// The kernel-made partition check: the client's real trade and quote sockets
// against the local broker, with the kernel making the faults a network and
// a stalled server make: the packet filter drops, resets or holds a port's
// packets, and the broker run as a process of its own is paused while its
// system goes on acknowledging. Run in a private network namespace
// (scripts/partition_check.sh), whose loopback and filter are its own. Time
// is real: the kernel's timers are.
//
// One group of episodes per run (the script runs the groups side by side,
// each in a namespace of its own):
//   --group partitions   the broker in this process; ports dropped, reset,
//                        openings dropped (partition_episodes.h)
//   --group stall --broker <local_broker> <configuration>
//                        the broker as a process, paused (stall_episodes.h)
//   --group rest         the broker in this process; withdrawals over REST
//                        with their data or their openings dropped
//                        (rest_episodes.h)
// Each prints what it measured and "FAIL: …" for each broken bound. Exit
// code 0 when every check holds, 1 when one fails, 2 when it cannot run.
#include "broker_process.h"
#include "check_run.h"
#include "packet_filter.h"
#include "partition_episodes.h"
#include "rest_episodes.h"
#include "stall_episodes.h"

#include "customers/customer_config_manager.h"
#include "local_broker.h"
#include "quote/quote_server.h"
#include "trade/trade_sessions.h"

#include "common/build_settings.h"
#include "common/server_addresses.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// The session the in-process broker knows the check's trade login by.
constexpr qint64 kUserId = 4711;
constexpr char kToken[] = "partition-check";
constexpr int kQuoteIntervalMs = 500;

// The client's and the broker's own diagnostic lines stay out of the
// check's figures unless asked for (QD_PARTITION_VERBOSE).
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  std::fprintf(stderr, "%s\n", qPrintable(message));
}

int cannotRun(const QString& why) {
  std::fprintf(stderr, "partition check: %s\n", qPrintable(why));
  return 2;
}

// The broker in this process, on ports of its own choosing; false (said) when it did not start.
bool startInProcess(LocalBroker& broker) {
  broker.installModules();
  QString error;
  if (broker.start(BrokerPorts::ephemeral(), &error)) return true;
  cannotRun(QStringLiteral("the local broker did not start: %1").arg(error));
  return false;
}

int runPartitions(PacketFilter& filter) {
  LocalBroker broker(BuildSettings::current());
  if (!startInProcess(broker)) return 2;
  broker.component<TradeSessions>().add(QString::fromLatin1(kToken), kUserId);
  broker.component<QuoteServer>().startStreaming(kQuoteIntervalMs);
  ServerAddresses addresses = ServerAddresses::current();
  addresses.tradeSocketHost = addresses.quoteSocketHost = broker.address().toString();
  addresses.tradeSocketPort = broker.ports().trade;
  addresses.quoteSocketPort = broker.ports().quote;
  ServerAddresses::set(addresses);
  SharedPrefs::setString(PrefKeys::kToken, QString::fromLatin1(kToken));
  SharedPrefs::setInt(PrefKeys::kUserId, kUserId);
  SharedPrefs::setBool(PrefKeys::kEmailLogin, true);
  CheckRun::say(QStringLiteral("partitions: the broker in this process, trade port %1, quote port %2")
                    .arg(broker.ports().trade)
                    .arg(broker.ports().quote));
  PartitionEpisodes(broker, filter, kUserId).run();
  ClientWatch::close();
  return 0;
}

int runRest(PacketFilter& filter) {
  LocalBroker broker(BuildSettings::current());
  if (!startInProcess(broker)) return 2;
  CheckRun::say(QStringLiteral("rest: the broker in this process, REST port %1").arg(broker.ports().rest));
  RestEpisodes(broker, filter).run();
  return 0;
}

int runStall(PacketFilter& filter, const QString& program, const QString& config) {
  BrokerProcess broker;
  QString error;
  if (!broker.start(program, config, &error)) return cannotRun(error);
  CheckRun::say(QStringLiteral("stall: the broker as a process of its own, trade port %1, quote port %2")
                    .arg(broker.tradePort())
                    .arg(broker.quotePort()));
  StallEpisodes(broker, filter).run();
  ClientWatch::close();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QD_PARTITION_VERBOSE")) qInstallMessageHandler(quietHandler);
  CustomerConfigManager::init();
  QCoreApplication app(argc, argv);
  CheckRun::start();
  const QStringList args = app.arguments();
  const qsizetype groupAt = args.indexOf(QStringLiteral("--group"));
  const QString group = groupAt > 0 && groupAt + 1 < args.size() ? args.at(groupAt + 1) : QString();
  const qsizetype brokerAt = args.indexOf(QStringLiteral("--broker"));
  const bool stall = group == QLatin1String("stall");
  const bool rest = group == QLatin1String("rest");
  if ((group != QLatin1String("partitions") && !stall && !rest) ||
      (stall && (brokerAt < 0 || brokerAt + 2 >= args.size())))
    return cannotRun(
        QStringLiteral("usage: partition_check --group partitions | --group rest | "
                       "--group stall --broker <local_broker> <configuration>"));
  PacketFilter filter;
  QString error;
  if (!filter.install(&error)) return cannotRun(error);
  const int code = stall  ? runStall(filter, args.at(brokerAt + 1), args.at(brokerAt + 2))
                   : rest ? runRest(filter)
                          : runPartitions(filter);
  if (code != 0) return code;
  const bool passed = CheckRun::failures() == 0;
  CheckRun::say(passed ? QStringLiteral("%1 passed in %2 s").arg(group, CheckRun::secs(CheckRun::now()))
                       : QStringLiteral("%1 FAILED after %2 s").arg(group, CheckRun::secs(CheckRun::now())));
  return passed ? 0 : 1;
}
