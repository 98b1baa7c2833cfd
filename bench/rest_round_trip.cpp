// A REST round trip on loopback as every operation wrapper makes one: a POST
// through HttpManager (common parameters, signing, the console off) to the
// local broker's REST service in this process, which checks the signature and
// answers, and back to the completion. Wall time: the transport may work on
// another thread than the one that waits.
#include "local_broker.h"
#include "rest/rest_core.h"

#include "common/server_addresses.h"
#include "utils/http/http_console.h"
#include "utils/http/http_manager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace rest_round_trip_bench {
namespace {

const QString kPath = QStringLiteral("FinanceAppAPI/trade/queryRate");

void BM_RestRoundTrip(benchmark::State& state) {
  auto broker = std::make_unique<LocalBroker>(BuildSettings::current());
  QString error;
  if (!broker->start(BrokerPorts::ephemeral(), &error)) {
    state.SkipWithError(qPrintable(error));
    return;
  }
  RestCore::of(*broker).handle("POST", kPath, [](const RestCall&) { return RestCore::ok(); });
  const ServerAddresses saved = ServerAddresses::current();
  ServerAddresses addresses = saved;
  addresses.apiBaseUrl = broker->baseUrl(ServerKind::Rest);
  ServerAddresses::set(addresses);
  HttpConsole::setEnabled(false);
  int failures = 0;
  QTimer tick;  // wakes a wait that no event would end
  tick.start(100);
  for (auto _ : state) {
    bool done = false;
    HttpManager::getInstance()->post(nullptr, kPath, false, {}, [&](const QJsonValue& result) {
      done = true;
      failures += result.toObject().value(QStringLiteral("code")).toString() != QLatin1String("0");
    });
    const QDeadlineTimer bound(10000);
    while (!done && !bound.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    failures += !done;
  }
  ServerAddresses::set(saved);
  if (failures > 0) state.SkipWithError("a round trip failed");
}
BENCHMARK(BM_RestRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);

}  // namespace
}  // namespace rest_round_trip_bench
