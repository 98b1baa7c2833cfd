#pragma once

#include "utils/http/http_interceptor.h"

#include <optional>

// Per-client options of the REST client.
struct HttpClientOptions {
  // No connection within this time fails the call.
  int connectTimeoutMs = 15000;
  // Once the request has gone out, this much silence from the server fails
  // the call; every byte received restarts it.
  int receiveTimeoutMs = 60000;
  // Sending has no limit.
  std::optional<int> sendTimeoutMs;
  // However the bytes trickle in, a call ends by this time after it started
  // (connection, sending and receiving together).
  int deadlineMs = 120000;
  // A reply body larger than this, as received or once decompressed, fails
  // the call. The largest real reply, the stock universe, is about 8 MB
  // (30,000 entries): twice that leaves room for the universe to double,
  // while a hostile reply costs the decoding worker half of what it could.
  qint64 maxReplyBytes = qint64(16) * 1024 * 1024;
  HttpHeaderList headers = defaultHeaders();

  // Reply bodies from this size on are put together, inflated and decoded on
  // a worker: copying megabytes into fresh memory alone takes the interface
  // thread hundreds of milliseconds. A compressed body counts from a
  // sixteenth of it, as it may inflate to that much.
  static constexpr qsizetype kDecodeAwayBytes = 256 * 1024;
  static constexpr qsizetype kInflationGuess = 16;
  // The most of a body taken in one turn of the event loop (what does not
  // fit waits in the transport, which reads no further from the connection
  // meanwhile, so an interface thread busy for a while never finds megabytes
  // waiting, copied together in one task): under the
  // allocator's threshold for blocks of their own (WorkerMemory), since a
  // larger copy lands in fresh pages each time, and faulting them in costs
  // more than the copy (256 KiB took 5-15 ms of CPU on a virtual machine).
  static constexpr qint64 kTakenPerTurnBytes = 64 * 1024;

  // "Accept-Language" is fixed; the interface language travels in the
  // "language" parameter.
  static HttpHeaderList defaultHeaders() {
    return {{"Connection", "Close"},
            {"Content-Type", "application/json;Charset=UTF-8"},
            {"Accept-Language", "zh,zh-cn"},
            {"Accept-Encoding", "gzip,deflate"}};
  }
};
