#include "local_broker.h"
#include "quote/quote_server.h"
#include "trade/algo_runner.h"
#include "trade/trade_server.h"

#include "common/build_settings.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>

// The local broker program: reads the build configuration file named on the
// command line, listens on its loopback ports, prints them (never a key) and
// runs until stopped (SIGINT or SIGTERM end it cleanly). SIGUSR1 drops its
// trade and quote connections and refuses new ones, its state kept, until
// SIGUSR2 lets them in again: an outage to try the client's reconnection on.
// SIGRTMIN makes its trade socket hang (connections accepted, logins and
// orders left unanswered) until SIGRTMIN+1 answers what waits and what
// follows: a hung server, to try the client's give-up on. With
// QD_BROKER_PRINT_READS set it prints a line for each order it reads, so
// that a check running it as a process of its own sees what reached it.
namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int signal) {
  const char byte = char(signal);
  [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

// Signals reach the event loop through a socket pair, as a byte each.
void handleSignals(QCoreApplication& app, LocalBroker& broker) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app, &broker] {
    char byte = 0;
    if (::read(signalPipe[0], &byte, 1) != 1) return;
    if (byte == SIGUSR1) {
      broker.refuseSockets();
      std::printf("socket outage: trade and quote connections dropped and refused\n");
    } else if (byte == SIGUSR2) {
      QString error;
      if (broker.acceptSockets(&error))
        std::printf("socket outage over: trade and quote connections accepted again\n");
      else
        std::fprintf(stderr, "local broker: %s\n", qPrintable(error));
    } else if (byte == SIGRTMIN || byte == SIGRTMIN + 1) {
      const bool hang = byte == SIGRTMIN;
      broker.setSocketFaults(SocketKind::Trade, SocketFaults{.unanswered = hang});
      std::printf(hang ? "trade socket hung: logins and orders left unanswered\n" : "trade socket answers again\n");
    } else {
      app.quit();
    }
    std::fflush(stdout);
  });
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGINT, SIGTERM, SIGUSR1, SIGUSR2, SIGRTMIN, SIGRTMIN + 1}) sigaction(signal, &action, nullptr);
}

void printReads(QCoreApplication& app, LocalBroker& broker) {
  auto printed = std::make_shared<qsizetype>(0);
  // Queued: the connection's handler records the order after its bytes.
  QObject::connect(
      &broker.recorder(), &BrokerRecorder::bytesReceived, &app,
      [&broker, printed] {
        const QList<OrderReq>& orders = broker.component<TradeServer>().orders;
        for (; *printed < orders.size(); ++*printed)
          std::printf("read: trade order of quantity %lld\n", qlonglong(orders.at(*printed).orderqty()));
        std::fflush(stdout);
      },
      Qt::QueuedConnection);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: local_broker <build configuration file>\n");
    return 2;
  }
  QString error;
  const auto settings = BuildSettings::fromFile(args.at(1), &error);
  if (!settings) {
    std::fprintf(stderr, "local broker: %s\n", qPrintable(error));
    return 2;
  }
  LocalBroker broker(*settings);
  // Before the ports are printed: whoever reads them may stop the broker at once.
  handleSignals(app, broker);
  if (qEnvironmentVariableIsSet("QD_BROKER_PRINT_READS")) printReads(app, broker);
  broker.installModules();
  if (!broker.start(BrokerPorts::fromSettings(*settings), &error)) {
    std::fprintf(stderr, "local broker: %s\n", qPrintable(error));
    return 1;
  }
  const qint64 pid = ::getpid();
  std::printf(
      "local broker listening on %s (kill -USR1 %lld: socket outage, kill -USR2 %lld: over; kill -s RTMIN %lld: "
      "trade logins unanswered, kill -s RTMIN+1 %lld: answered)\n%s\n",
      qPrintable(broker.address().toString()), pid, pid, pid, pid, qPrintable(broker.ports().describe()));
  std::fflush(stdout);
  // The running broker streams demo quotes for every subscribed key (the
  // index bar's keys are always subscribed).
  broker.component<QuoteServer>().startStreaming(1000);
  // Algorithmic orders place their stock orders as the clock runs.
  AlgoRunner::of(broker).start(1000);
  return app.exec();
}
