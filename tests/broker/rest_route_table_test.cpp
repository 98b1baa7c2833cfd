/*
 * Checks a routing table by filling it with handlers that return fixed bodies and dispatching
 * hand-built requests, so the body that comes back tells which route was chosen. The cases cover
 * exact and prefix matching, separation by server kind, replacing and removing a route, and a
 * handler that throws. Each test builds its own table, so no routes carry over.
 */
#include "rest_route_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

HttpRequest request(ServerKind server, const QByteArray& method, const QString& path) {
  HttpRequest r;
  r.server = server;
  r.method = method;
  r.path = path;
  return r;
}

RestHandler answer(const QByteArray& body) {
  // The body is captured by value because the handler runs at dispatch, after the caller's
  // argument is gone.
  return [body](const HttpRequest&) { return HttpResponse::text(body); };
}

TEST(RestRouteTable, DispatchesByServerMethodAndPath) {
  RestRouteTable table;
  // Added without a leading slash, yet expected to answer "/FinanceAppAPI/a".
  table.add(ServerKind::Rest, "POST", "FinanceAppAPI/a", answer("rest a"));
  table.add(ServerKind::Rest, "POST", "/FinanceAppAPI/a/b", answer("rest ab"));
  table.addPrefix(ServerKind::Rest, "GET", "/Customer/", answer("prefix short"));
  // Paths under this prefix also match the shorter one above; the longer is expected to win.
  table.addPrefix(ServerKind::Rest, "GET", "/Customer/openaccount/", answer("prefix long"));
  table.addToConfigServers("GET", "/apix/v1/svrapi/server/c3RvY2s=/2", answer("config"));

  struct Case {
    ServerKind server;
    QByteArray method;
    QString path;
    int status;
    QByteArray body;
  };
  // Method case is ignored ("post" finds the POST route), while an exact route does not act as a
  // prefix: "/FinanceAppAPI/ab" gets 404 although "/FinanceAppAPI/a" exists.
  const Case cases[] = {
      {ServerKind::Rest, "POST", "/FinanceAppAPI/a", 200, "rest a"},
      {ServerKind::Rest, "post", "/FinanceAppAPI/a", 200, "rest a"},
      {ServerKind::Rest, "POST", "/FinanceAppAPI/a/b", 200, "rest ab"},
      {ServerKind::Rest, "GET", "/FinanceAppAPI/a", 404, "not found"},
      {ServerKind::Rest, "POST", "/FinanceAppAPI/ab", 404, "not found"},
      {ServerKind::ConfigQa, "POST", "/FinanceAppAPI/a", 404, "not found"},
      {ServerKind::Rest, "GET", "/Customer/user/queryAreaList", 200, "prefix short"},
      {ServerKind::Rest, "GET", "/Customer/openaccount/v1/loadSelectList/3", 200, "prefix long"},
      {ServerKind::ConfigProduction, "GET", "/apix/v1/svrapi/server/c3RvY2s=/2", 200, "config"},
      {ServerKind::ConfigProductionFallback, "GET", "/apix/v1/svrapi/server/c3RvY2s=/2", 200, "config"},
      {ServerKind::ConfigQa, "GET", "/apix/v1/svrapi/server/c3RvY2s=/2", 200, "config"},
      {ServerKind::ConfigDevelopment, "GET", "/apix/v1/svrapi/server/c3RvY2s=/2", 200, "config"},
      {ServerKind::Rest, "GET", "/apix/v1/svrapi/server/c3RvY2s=/2", 404, "not found"},
  };
  for (const Case& c : cases) {
    // Names the row in a failure, since the expectations below let the loop go on.
    SCOPED_TRACE((serverKindName(c.server) + ' ' + c.method + ' ' + c.path).toStdString());
    const HttpResponse r = table.dispatch(request(c.server, c.method, c.path));
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.body);
  }
}

TEST(RestRouteTable, AddingAgainReplacesAndRemoveForgets) {
  RestRouteTable table;
  table.add(ServerKind::Rest, "POST", "/x", answer("first"));
  table.add(ServerKind::Rest, "POST", "/x", answer("second"));
  EXPECT_EQ(table.dispatch(request(ServerKind::Rest, "POST", "/x")).body, "second");
  // Removed as "x" though added as "/x": both spellings mean one route. No earlier handler comes
  // back afterwards, hence the 404.
  EXPECT_TRUE(table.remove(ServerKind::Rest, "POST", "x"));
  EXPECT_FALSE(table.contains(ServerKind::Rest, "POST", "/x"));
  EXPECT_EQ(table.dispatch(request(ServerKind::Rest, "POST", "/x")).status, 404);
}

TEST(RestRouteTable, AThrowingHandlerAnswers500) {
  RestRouteTable table;
  table.add(ServerKind::Rest, "POST", "/boom",
            [](const HttpRequest&) -> HttpResponse { throw std::runtime_error("handler bug"); });
  // The exception must end inside dispatch; if it escaped, the test would fail before comparing
  // the status.
  EXPECT_EQ(table.dispatch(request(ServerKind::Rest, "POST", "/boom")).status, 500);
}

}  // namespace
