/*
 * Feeds raw bytes to HttpRequestReader and checks the state it reports: more needed, complete or
 * malformed. One request is cut into pieces of several sizes, since TCP may split it anywhere, and
 * the parsed result has to be the same each time. A refusal has to come with an error text as well
 * as the state.
 */
#include "http_request_reader.h"

#include <gtest/gtest.h>

namespace {

using State = HttpRequestReader::State;

// The last piece may be shorter, as mid() stops at the end. `chunk` must be above zero, or the
// loop never ends.
HttpRequestReader feedAll(const QByteArray& bytes, int chunk) {
  HttpRequestReader reader;
  for (qsizetype i = 0; i < bytes.size(); i += chunk) reader.feed(bytes.mid(i, chunk));
  return reader;
}

// The lower-case length header and the query exercise lookup without regard to case and the split
// at the question mark; the body has the 11 bytes announced.
const QByteArray kPost =
    "POST /FinanceAppAPI/user/login?lang=zh_CN&x=1 HTTP/1.1\r\n"
    "Host: 127.0.0.1\r\n"
    "content-length: 11\r\n"
    "sign_data: abc\r\n"
    "\r\n"
    "{\"a\":\"b c\"}";

TEST(HttpRequestReader, ReadsARequestWhateverTheChunking) {
  for (int chunk : {1, 3, 7, int(kPost.size())}) {
    SCOPED_TRACE(chunk);
    const HttpRequestReader reader = feedAll(kPost, chunk);
    ASSERT_EQ(reader.state(), State::Complete);
    const HttpRequest& r = reader.request();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/FinanceAppAPI/user/login");
    EXPECT_EQ(r.query, "lang=zh_CN&x=1");
    EXPECT_EQ(r.header("Content-Length"), "11");
    EXPECT_EQ(r.header("SIGN_DATA"), "abc");
    ASSERT_EQ(r.headers.size(), 3);
    // Lookup ignores case, but the list keeps the name as it was sent.
    EXPECT_EQ(r.headers[2].first, "sign_data");
    EXPECT_EQ(r.body, "{\"a\":\"b c\"}");
  }
}

TEST(HttpRequestReader, WaitsForTheWholeBody) {
  HttpRequestReader reader;
  EXPECT_EQ(reader.feed(kPost.left(kPost.size() - 1)), State::NeedMore);
  EXPECT_EQ(reader.feed(kPost.right(1)), State::Complete);
  // Bytes after the request do not change it.
  EXPECT_EQ(reader.feed("GET / HTTP/1.1\r\n\r\n"), State::Complete);
  EXPECT_EQ(reader.request().body, "{\"a\":\"b c\"}");
}

TEST(HttpRequestReader, RequestWithoutBodyOrQuery) {
  const HttpRequestReader reader = feedAll("GET /apix/v1/svrapi/server/c3RvY2s=/2 HTTP/1.1\r\nHost: x\r\n\r\n", 5);
  ASSERT_EQ(reader.state(), State::Complete);
  EXPECT_EQ(reader.request().path, "/apix/v1/svrapi/server/c3RvY2s=/2");
  EXPECT_TRUE(reader.request().query.isEmpty());
  EXPECT_TRUE(reader.request().body.isEmpty());
}

TEST(HttpRequestReader, RefusesWhatItCannotRead) {
  const QByteArray hugeHeader = "GET / HTTP/1.1\r\nX: " + QByteArray(HttpRequestReader::kMaxHeaderBytes, 'a');
  // The huge length is refused from the head alone, without waiting for a body, and the oversized
  // header before any blank line has come.
  const QByteArray cases[] = {
      "GARBAGE\r\n\r\n",
      "GET noslash HTTP/1.1\r\n\r\n",
      "GET / SPDY/3\r\n\r\n",
      "GET / HTTP/1.1\r\nno colon here\r\n\r\n",
      "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n",
      "POST / HTTP/1.1\r\nContent-Length: -3\r\n\r\n",
      "POST / HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd",
      "POST / HTTP/1.1\r\nContent-Length: 999999999999\r\n\r\n",
      hugeHeader,
  };
  for (const QByteArray& bytes : cases) {
    SCOPED_TRACE(bytes.left(60).toStdString());
    HttpRequestReader reader;
    EXPECT_EQ(reader.feed(bytes), State::Malformed);
    EXPECT_FALSE(reader.error().isEmpty());
  }
}

}  // namespace
