#include "rest_client_fixture.h"

#include "services/bean/common/base_response.h"
#include "utils/http/http_manager.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kLargeReplyPath = QStringLiteral("FinanceAppAPI/message/list");

// A reply body well over the size decoded on a worker, led by `head`.
QByteArray largeBody(const QByteArray& head) {
  QByteArray rows;
  for (int i = 0; rows.size() < 2 * HttpManager::kDecodeAwayBytes; ++i) {
    if (i) rows += ',';
    rows += R"({"id":)" + QByteArray::number(i) + R"(,"name":"第)" + QByteArray::number(i) + R"(行"})";
  }
  return head + R"("data":[)" + rows + "]}";
}

class LargeReplyTest : public RestClientFixture {};

// Large bodies are decoded on a worker; what the caller gets is what a
// small body gives: the JSON object, the failure envelope for text, and
// nothing for a login-expiry code (the interceptor still sees the reply).
TEST_F(LargeReplyTest, AWorkerDecodedReplyReachesTheCallerAsASmallOneWould) {
  const struct {
    const char* what;
    QByteArray body;
    bool completes;
    QString code;
  } cases[] = {
      {"JSON", largeBody(R"({"code":"0","msg":"ok",)"), true, "0"},
      {"a code with a fraction kept as written", largeBody(R"({"code":200.0,"msg":"ok",)"), true, "200.0"},
      {"no JSON", "not json " + largeBody("{"), true, "999999"},
      {"a login-expiry code", largeBody(R"({"code":"000002","msg":"expired",)"), false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GT(c.body.size(), HttpManager::kDecodeAwayBytes);
    core->setSwitch(kLargeReplyPath, RestSwitch::raw(c.body));
    bool called = false;
    QJsonValue result;
    loading.calls.clear();
    HttpManager::getInstance()->post(nullptr, kLargeReplyPath, true, {}, [&](const QJsonValue& value) {
      called = true;
      result = value;
    });
    ASSERT_TRUE(waitUntil([&] { return loading.calls.endsWith(QStringLiteral("dismiss")); }, kRoundTripBoundMs));
    drainEvents();
    ASSERT_EQ(called, c.completes);
    if (!c.completes) continue;
    EXPECT_EQ(BaseResponse::fromJson(result.toObject()).code, c.code);
    if (c.code == "0") {
      EXPECT_EQ(result.toObject(), QJsonDocument::fromJson(c.body).object());
    }
  }
}

}  // namespace
