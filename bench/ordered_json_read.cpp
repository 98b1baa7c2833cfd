// Reading a JSON object of many keys where the client and the broker keep
// the text's key order: the ordered map's own reader, the preference file
// loaded at start, and a request body at the broker's checks, each beside
// Qt's reader of the same text (which sorts its keys and keeps no order).
// A fresh process reads the same object once, as the customer meets it.
#include "cpu_time.h"
#include "fresh_process.h"

#include "common/build_settings.h"
#include "customers/customer_config_manager.h"
#include "http_request.h"
#include "rest/rest_checks.h"
#include "utils/common/ordered_json_map.h"
#include "utils/common/rsa_util.h"
#include "utils/http/signed_value_rule.h"
#include "utils/sharedprefs/shared_prefs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

namespace ordered_json_read_bench {
namespace {

constexpr qint64 kBrokerNow = 1'700'000'000'000;

// `keys` members, texts and integers in turn, with keys that share a long
// prefix (as preference keys do) and do not come in sorted order.
OrderedJsonMap manyKeys(int keys) {
  OrderedJsonMap map;
  for (int i = 0; i < keys; ++i) {
    const QString key = QStringLiteral("stock_search_history_%1").arg((i * 7919) % keys, 6, 10, QLatin1Char('0'));
    if (i % 2)
      map.insert(key, qint64(i) * 1000);
    else
      map.insert(key, QStringLiteral("value %1").arg(i));
  }
  return map;
}

void BM_OrderedJsonMapRead(benchmark::State& state) {
  const QByteArray text = manyKeys(int(state.range(0))).toJson();
  for (auto _ : state) {
    const std::optional<OrderedJsonMap> map = OrderedJsonMap::parse(text);
    if (!map || map->size() != state.range(0)) {
      state.SkipWithError("the object does not read back");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OrderedJsonMapRead)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_QtJsonRead(benchmark::State& state) {
  const QByteArray text = manyKeys(int(state.range(0))).toJson();
  for (auto _ : state) {
    const QJsonObject object = QJsonDocument::fromJson(text).object();
    if (object.size() != state.range(0)) {
      state.SkipWithError("the object does not read back");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QtJsonRead)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The preference store switched to a file of that many keys, loaded whole
// as at start.
void BM_PreferenceFileRead(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("preferences.json"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(manyKeys(int(state.range(0))).toJson()) < 0) {
    state.SkipWithError("cannot write the preference file");
    return;
  }
  file.close();
  for (auto _ : state) {
    SharedPrefs::useFile(path);
    benchmark::DoNotOptimize(SharedPrefs::contains(QStringLiteral("stock_search_history_000000")));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  SharedPrefs::useFile(dir.filePath(QStringLiteral("empty.json")));
}
BENCHMARK(BM_PreferenceFileRead)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

// A signed POST whose body carries the common parameters and that many keys
// more, its query the same, as the client sends one.
HttpRequest brokerRequest(int keys) {
  OrderedJsonMap params{{"marketNo", CustomerConfigManager::customerConfig().requestMarketNo()},
                        {"versionNo", CustomerConfigManager::customerConfig().versionCode()},
                        {"token", "t"},
                        {"uid", 0},
                        {"userid", 0},
                        {"language", "zh"}};
  for (const auto& [key, value] : manyKeys(keys)) params.insert(key, value);
  HttpRequest request;
  request.method = "POST";
  request.path = QStringLiteral("/FinanceAppAPI/trade/queryRate");
  QStringList pairs;
  for (const auto& [key, value] : params) {
    const QString text = value.isString() ? value.toString() : QString::fromUtf8(value.toJson());
    pairs << QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(text));
  }
  request.query = pairs.join(u'&');
  request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json;Charset=UTF-8")));
  request.body = params.toJson();
  const std::optional<qint64> value = SignedValueRule::apply(kBrokerNow, BuildSettings::current().signing);
  request.headers.append(qMakePair(QByteArray("current_date"), QByteArray::number(kBrokerNow)));
  request.headers.append(
      qMakePair(QByteArray("sign_data"), RSAUtil::sign(QString::number(value.value_or(0))).signature.toLatin1()));
  return request;
}

void BM_BrokerRequestBody(benchmark::State& state) {
  const RestChecks checks(BuildSettings::current());
  const HttpRequest request = brokerRequest(int(state.range(0)));
  for (auto _ : state) {
    const RestCheckOutcome outcome = checks.check(request, kBrokerNow, 60'000);
    if (!outcome.passed()) {
      state.SkipWithError(qPrintable(outcome.failure));
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BrokerRequestBody)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The first read of a process: its allocator and caches cold.
FreshProcess::Figures firstRead() {
  const QByteArray text = manyKeys(50000).toJson();
  QElapsedTimer wall;
  const qint64 cpuBefore = CpuTime::threadNs();
  wall.start();
  const std::optional<OrderedJsonMap> map = OrderedJsonMap::parse(text);
  const double wallMs = wall.nsecsElapsed() / 1e6;
  if (!map || map->size() != 50000) return {};
  return {{QStringLiteral("wall_ms"), wallMs}, {QStringLiteral("cpu_ms"), (CpuTime::threadNs() - cpuBefore) / 1e6}};
}
const bool firstReadAdded = FreshProcess::add("ordered_json_first_read", firstRead);

void BM_OrderedJsonMapFirstRead(benchmark::State& state) {
  double cpuMs = 0;
  for (auto _ : state) {
    QString error;
    const std::optional<FreshProcess::Figures> figures = FreshProcess::run("ordered_json_first_read", &error);
    if (!figures) {
      state.SkipWithError(qPrintable(error));
      return;
    }
    state.SetIterationTime(figures->value(QStringLiteral("wall_ms")) / 1e3);
    cpuMs += figures->value(QStringLiteral("cpu_ms"));
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OrderedJsonMapFirstRead)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ordered_json_read_bench
