/*
 * Checks how each ApiForms builder turns an HTTP reply into callback calls. callForm maps a letter
 * to one builder and posts a request with the completion it returns; ApiFormsTest::run first
 * installs the reply as a switch, then waits for that completion and hands back the calls that
 * Seen noted. The tests compare whole call lists, so a missing, extra or reordered call fails.
 */
#include "../../utils/http/rest_client_fixture.h"

#include "services/api/api_forms.h"

namespace {

// A typed reply: built from a map that has a text "name".
struct NameRecord {
  QString code;
  QString name;
  // Gives nothing when "name" is absent or not text, which is how a reply with a good code can
  // still fail as a record. The code goes through valueText, so 0 and "0" are both accepted.
  static std::optional<NameRecord> fromJson(const QJsonObject& json) {
    if (!json.value(QStringLiteral("name")).isString()) return std::nullopt;
    return NameRecord{BaseResponse::valueText(json.value(QStringLiteral("code"))),
                      json.value(QStringLiteral("name")).toString()};
  }
};

// The small wrapper the forms are tried through: one operation per form.
const QString kPath = QStringLiteral("FinanceAppAPI/trade/queryRate");

struct Seen {
  QStringList calls;  // "ok:<value>" / "error:<code>/<msg>" / "done:<value or none>"
  void ok(const QString& v) { calls << QStringLiteral("ok:") + v; }
  void error(const BaseResponse& e) { calls << QStringLiteral("error:") + e.code + u'/' + e.msg; }
};

// Starts the operation; `finished` turns true once its completion has run.
void callForm(char form, Seen& seen, bool& finished, bool withOnError = true) {
  auto* http = HttpManager::getInstance();
  // The callbacks hold seen by reference, and the posted completion holds finished the same way,
  // so the caller must keep both alive until the completion has run.
  auto error = [&seen](const BaseResponse& e) { seen.error(e); };
  auto record = [&seen](const NameRecord& r) { seen.ok(r.name); };
  HttpManager::Completion done;
  switch (form) {
    case 'A': done = ApiForms::replyRecord<NameRecord>(record, error); break;
    case 'B': done = ApiForms::envelope([&seen](const BaseResponse& r) { seen.ok(r.code); }, error); break;
    case 'C':
      // Reports the number of top-level keys: okReply has code, msg, name and data, hence "ok:4".
      done = ApiForms::replyMap([&seen](const QJsonObject& o) { seen.ok(QString::number(o.size())); }, error);
      break;
    case 'D':
      done = ApiForms::dataValue([&seen](const QJsonValue& v) { seen.ok(BaseResponse::valueText(v)); }, error);
      break;
    case 'E': done = ApiForms::dataRecord<NameRecord>(record, error); break;
    case 'F':
      done = ApiForms::dataList<NameRecord>(
          [&seen](const QList<NameRecord>& list) {
            // The brackets keep an empty list visible: it gives "ok:[]", which differs from no
            // call at all.
            QStringList names;
            for (const auto& r : list) names << r.name;
            seen.ok(u'[' + names.join(u',') + u']');
          },
          error);
      break;
    // This form takes no error callback, so a failure leaves the call list empty.
    case 'G': done = ApiForms::replyRecordIfOk<NameRecord>(record); break;
    case 'H':
      // The explicit ErrorCallback gives both branches a common type; a lambda and nullptr have
      // none.
      done = ApiForms::replyRecord<NameRecord>(record, withOnError ? ApiForms::ErrorCallback(error) : nullptr);
      break;
    case 'I':
      // One callback serves both outcomes, and a failure arrives as an empty optional, noted as
      // "done:none".
      done = ApiForms::replyRecordOrNothing<NameRecord>([&seen](std::optional<NameRecord> r) {
        seen.calls << QStringLiteral("done:") + (r ? r->name : QStringLiteral("none"));
      });
      break;
  }
  http->post(nullptr, kPath, false, {}, [done = std::move(done), &finished](const QJsonValue& result) {
    // The flag is set after done returns, so the call list is complete once run sees it.
    done(result);
    finished = true;
  });
}

class ApiFormsTest : public RestClientFixture {
 protected:
  QStringList run(char form, const QByteArray& reply, bool withOnError = true) {
    if (reply.isEmpty()) {
      core->setSwitch(kPath, RestSwitch::httpStatus(500));
    } else {
      core->setSwitch(kPath, RestSwitch::raw(reply));
    }
    Seen seen;
    bool finished = false;
    callForm(form, seen, finished, withOnError);
    EXPECT_TRUE(waitUntil([&] { return finished; }));
    return seen.calls;
  }
};

TEST_F(ApiFormsTest, EachFormDeliversAsItsRowSays) {
  // "name" stands at the top and inside data with different values, so the result shows which
  // level a form reads: "whole" from the reply, "inner" from data.
  const QByteArray okReply = R"({"code":"0","msg":"m","name":"whole","data":{"name":"inner"}})";
  const QByteArray okList = R"({"code":200,"data":[{"name":"x"},{"name":"y"}]})";
  const QByteArray emptyList = R"({"code":0,"data":[]})";
  // The text is under "message" and not "msg", so the expected "bad" also covers the fallback.
  const QByteArray business = R"({"code":"7","message":"bad"})";
  // The code says success, but there is no top-level name and data is a list holding a number, so
  // the failure comes from building the record and carries 999999 instead of "0".
  const QByteArray malformed = R"({"code":"0","data":[1]})";
  struct Case {
    char form;
    QByteArray reply;  // empty: HTTP 500
    QStringList expected;
  };
  const QList<Case> cases = {
      {'A', okReply, {"ok:whole"}},
      {'A', business, {"error:7/bad"}},
      {'A', {}, {"error:999999/Bad response: HTTP status 500"}},
      {'A', malformed, {"error:999999/未知错误"}},
      {'A', R"({"code":0.0,"name":"n"})", {"error:0.0/"}},
      {'B', okReply, {"ok:0"}},
      {'B', business, {"error:7/bad"}},
      {'C', okReply, {"ok:4"}},
      {'C', business, {"error:7/bad"}},
      {'D', okReply, {R"(ok:{"name":"inner"})"}},
      {'D', business, {"error:7/bad"}},
      {'E', okReply, {"ok:inner"}},
      {'E', malformed, {"error:999999/未知错误"}},
      {'E', business, {"error:7/bad"}},
      {'F', okList, {"ok:[x,y]"}},
      {'F', emptyList, {"ok:[]"}},
      {'F', okReply, {"error:999999/未知错误"}},
      {'F', business, {"error:7/bad"}},
      {'G', okReply, {"ok:whole"}},
      {'G', business, {}},
      {'G', malformed, {}},
      {'H', okReply, {"ok:whole"}},
      {'H', business, {"error:7/bad"}},
      {'I', okReply, {"done:whole"}},
      {'I', business, {"done:none"}},
      {'I', {}, {"done:none"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.form) + " " + c.reply.toStdString());
    EXPECT_EQ(run(c.form, c.reply), c.expected);
  }
}

TEST_F(ApiFormsTest, HWithoutOnErrorGivesNoSignOfFailure) {
  // run still waits for the completion, so the empty list means that the failure was handled
  // without a call.
  EXPECT_EQ(run('H', R"({"code":"7","msg":"bad"})", false), QStringList());
}

}  // namespace
