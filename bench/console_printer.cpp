// What the REST console costs the interface thread for a reply just under the
// reply cap, by its shape: the reply interceptor's work once the worker that
// takes large replies has decoded the body (and made its console text),
// printing on, lines going to a sink that only counts them. The same reply
// with the console off is timed beside it (what a reply costs whatever the
// printer does). The worker's share is the counter worker_ms.
#include "services/bean/common/base_response.h"
#include "utils/http/http_console.h"
#include "utils/http/reply_message_bound.h"
#include "utils/http/request_log_interceptor.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <functional>

namespace console_printer_bench {
namespace {

constexpr qsizetype kBodyBytes = 15 * 1024 * 1024;

QByteArray repeated(const QByteArray& head, const QByteArray& item, const QByteArray& separator,
                    const QByteArray& tail) {
  QByteArray out = head;
  out.reserve(kBodyBytes + item.size() + tail.size());
  for (bool first = true; out.size() < kBodyBytes; first = false) {
    if (!first) out += separator;
    out += item;
  }
  return out + tail;
}

QByteArray oneString() { return repeated(R"({"code":"0","msg":")", "x", "", R"("})"); }
QByteArray oneChineseString() { return repeated(R"({"code":"0","msg":")", "行", "", R"("})"); }
QByteArray smallRecords() {
  return repeated(R"({"code":"0","msg":"ok","data":[)", R"({"id":123456,"name":"第一行","price":12.5})", ",", "]}");
}
QByteArray longList() { return repeated(R"({"code":"0","msg":"ok","data":[)", "1234567", ",", "]}"); }
QByteArray longKey() { return repeated(R"({"code":"0",")", "k", "", R"(":1})"); }
QByteArray atSigns() { return repeated(R"({"code":"0","email":")", "@", "", R"("})"); }
QByteArray deepNesting() {
  // The decoder's own nesting limit is 1024 levels.
  QByteArray open, close;
  for (int i = 0; i < 500; ++i) {
    open += R"({"k":[)";
    close += "]}";
  }
  return repeated(R"({"code":"0","data":)" + open, "\"xxxxxxxxxxxxxxxx\"", ",", close + "}");
}

struct Counted {
  Counted() {
    HttpConsole::setSink([this](const QString& line) { chars += line.size(); });
  }
  ~Counted() {
    HttpConsole::setSink({});
    HttpConsole::setEnabled(true);
  }
  qsizetype chars = 0;
};

// `response` as the worker hands a large reply back: decoded, and printed
// when the console prints it. Answers the worker's milliseconds.
double fromWorker(HttpResponseData& response) {
  QElapsedTimer worker;
  worker.start();
  response.body = RequestLogInterceptor::decodeBody(response.bytes);
  if (RequestLogInterceptor::printsBody(response.url.path()))
    response.printedBody = RequestLogInterceptor::printedBody(response.body, response.bytes);
  ReplyMessageBound::apply(response.body);
  return double(worker.nsecsElapsed()) / 1e6;
}

HttpRequestData request() {
  HttpRequestData r;
  r.method = "POST";
  r.baseUrl = QStringLiteral("http://127.0.0.1:1/");
  r.path = QStringLiteral("FinanceAppAPI/trade/queryRate");
  return r;
}

void BM_ConsoleReply(benchmark::State& state, const std::function<QByteArray()>& make, bool console) {
  const HttpRequestData sent = request();
  HttpResponseData response;
  response.request = &sent;
  response.url = QUrl(sent.baseUrl + sent.path);
  response.status = 200;
  response.headers = {{"Content-Type", "application/json"}};
  response.bytes = make();
  Counted counted;
  HttpConsole::setEnabled(console);
  const double workerMs = fromWorker(response);
  if (!response.body.isObject()) state.SkipWithError("the body is no JSON object");
  RequestLogInterceptor interceptor;
  for (auto _ : state) benchmark::DoNotOptimize(interceptor.onResponse(response));
  state.counters["printed_chars"] = double(counted.chars) / double(state.iterations());
  state.counters["worker_ms"] = workerMs;
}
BENCHMARK_CAPTURE(BM_ConsoleReply, one_string, oneString, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsoleReply, one_chinese_string, oneChineseString, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsoleReply, small_records, smallRecords, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsoleReply, long_list, longList, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsoleReply, long_key, longKey, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsoleReply, masked_at_signs, atSigns, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsoleReply, deep_nesting, deepNesting, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsoleReply, one_string_console_off, oneString, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsoleReply, one_chinese_string_console_off, oneChineseString, false)
    ->Unit(benchmark::kMillisecond);

// What the caller's first look at such a reply costs the interface thread:
// reading the envelope (its code and message) from the body the worker
// handed over.
void BM_ReplyEnvelopeRead(benchmark::State& state, const std::function<QByteArray()>& make) {
  QJsonValue body = RequestLogInterceptor::decodeBody(make());
  ReplyMessageBound::apply(body);
  const QJsonObject reply = body.toObject();
  for (auto _ : state) benchmark::DoNotOptimize(BaseResponse::fromJson(reply).msg.size());
}
BENCHMARK_CAPTURE(BM_ReplyEnvelopeRead, one_string, oneString)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplyEnvelopeRead, one_chinese_string, oneChineseString)->Unit(benchmark::kMillisecond);

// A refusal (HTTP 500) carrying one string: the failure block prints its body.
void BM_ConsoleFailureOneString(benchmark::State& state) {
  const HttpRequestData sent = request();
  HttpFailureData failure;
  failure.request = &sent;
  failure.kind = HttpFailureData::Kind::BadResponse;
  failure.message = QStringLiteral("500");
  HttpResponseData& response = failure.response.emplace();
  response.request = &sent;
  response.url = QUrl(sent.baseUrl + sent.path);
  response.status = 500;
  response.bytes = repeated("\"", "x", "", "\"");
  Counted counted;
  // A refusal's body is printed whatever its path.
  response.body = RequestLogInterceptor::decodeBody(response.bytes);
  response.printedBody = RequestLogInterceptor::printedBody(response.body, response.bytes);
  RequestLogInterceptor interceptor;
  for (auto _ : state) interceptor.onError(failure);
  state.counters["printed_chars"] = double(counted.chars) / double(state.iterations());
}
BENCHMARK(BM_ConsoleFailureOneString)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace console_printer_bench
