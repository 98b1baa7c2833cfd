/*
 * Checks how a request's address and query are built. The fixture tests post through the client to
 * a test server and read back what the recorder saw, while the last two call RequestUrl directly.
 * The query must decode to the same keys and values as the JSON body, whatever characters they
 * hold.
 */
#include "rest_client_fixture.h"

#include "rest/form_query.h"
#include "utils/http/request_url.h"

namespace {

class BodyQueryTest : public RestClientFixture {};

// Written without a leading slash; the recorder keeps paths with one, so lookups add it.
const QString kLogin = QStringLiteral("FinanceAppAPI/user/userLogin");

// The broker decodes the query as a web server does ("+" is a space) and
// checks it against the JSON body, key by key and value by value.
TEST_F(BodyQueryTest, QueryEqualsTheBodyForAwkwardValues) {
  serve(kLogin);
  const OrderedJsonMap nested{{"name", "a&b=c"}, {"n", 1}};
  // Each entry is a case of its own: reserved characters, non-ASCII text, null, bool, fraction, an
  // integer beyond double precision, a list and a map. The order matters, as the checks below go
  // by position.
  const OrderedJsonMap params{{"email", "a+b@example.com"},
                              {"text", "空 格?#%"},
                              {"nothing", nullptr},
                              {"flag", true},
                              {"ratio", 1.5},
                              {"big", qint64(9007199254740993)},
                              {"files", QList<OrderedJsonValue>{nested, nested}},
                              {"map", nested}};
  ASSERT_TRUE(post(kLogin, params));
  const auto checked = outcome(kLogin);
  ASSERT_TRUE(checked);
  EXPECT_TRUE(checked->paramsOk) << checked->failure.toStdString();
  const auto request = recorder().waitForRequest(ServerKind::Rest, u'/' + kLogin);
  ASSERT_TRUE(request);
  const auto pairs = FormQuery::decode(request->query);
  // At least eight, because the client adds its common parameters to the caller's; the check also
  // guards the at() calls below.
  ASSERT_GE(pairs.size(), 8);
  // A plus sign sent unescaped would decode to a space and change the address.
  EXPECT_EQ(pairs.at(0), qMakePair(QStringLiteral("email"), QStringLiteral("a+b@example.com")));
  EXPECT_EQ(pairs.at(2), qMakePair(QStringLiteral("nothing"), QString()));
  // A list travels as compact JSON text in a single value; its inner & and = must be escaped, or
  // decoding would split it into further pairs.
  EXPECT_EQ(pairs.at(6).second, QStringLiteral(R"([{"name":"a&b=c","n":1},{"name":"a&b=c","n":1}])"));
}

TEST_F(BodyQueryTest, LeadingSlashReachesTheSameAddress) {
  serve(QStringLiteral("FinanceAppAPI/trade/queryRate"));
  ASSERT_TRUE(post(QStringLiteral("/FinanceAppAPI/trade/queryRate")));
  ASSERT_EQ(recorder().requests(ServerKind::Rest).size(), 1);
  EXPECT_EQ(recorder().requests(ServerKind::Rest).at(0).path, QStringLiteral("/FinanceAppAPI/trade/queryRate"));
}

TEST(RequestUrlTest, JoinsWithExactlyOneSlash) {
  struct Case {
    const char* base;
    const char* path;
    const char* joined;
  };
  // The four combinations of a slash present or absent on either side, all with the same result.
  const Case cases[] = {{"http://h/", "a/b", "http://h/a/b"},
                        {"http://h/", "/a/b", "http://h/a/b"},
                        {"http://h", "a/b", "http://h/a/b"},
                        {"http://h", "/a/b", "http://h/a/b"}};
  for (const Case& c : cases) {
    EXPECT_EQ(RequestUrl::join(QString::fromLatin1(c.base), QString::fromLatin1(c.path)), QString::fromLatin1(c.joined))
        << c.base << " + " << c.path;
  }
}

TEST(RequestUrlTest, EncodesTheQueryInFull) {
  // Plus becomes %2B and a space %20, so neither can be taken for the other; é becomes its two
  // UTF-8 bytes, %C3%A9. Null leaves the key with nothing after the equals sign.
  EXPECT_EQ(RequestUrl::encodeQuery(
                OrderedJsonMap{{"e", "a+b c&d=é"}, {"n", nullptr}, {"l", QList<OrderedJsonValue>{1, "x"}}}),
            "e=a%2Bb%20c%26d%3D%C3%A9&n=&l=%5B1%2C%22x%22%5D");
}

}  // namespace
