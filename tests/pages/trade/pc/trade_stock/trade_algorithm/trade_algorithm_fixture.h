/*
 * Puts a TradeAlgorithmLogic on services that write into lists of the fixture, so a test decides
 * when and how each request ends. start() registers the controller and its first load appears in
 * queries; answer() takes the oldest query and feeds it rows. Stops and their questions are
 * completed by calling the stored functions directly. The services capture the fixture, so the
 * controller has to be gone before the fixture is.
 */
#pragma once

#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_logic.h"
#include "router/controller_registry.h"
#include "services/bean/common/base_response.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_toast.h"
#include "support/json_text.h"
#include "support/scoped_customer_config.h"
#include "utils/translation/texts.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>
#include <functional>

// The algorithmic-order list's controller over recording services: every
// query and stop waits until the test answers it; stop questions wait until
// the test confirms them; details and row hand-overs are recorded.
class TradeAlgorithmFixture : public ::testing::Test {
 protected:
  struct Call {
    OrderedJsonMap params;
    std::function<void(const QJsonObject& reply)> answer;  // read as the real wrapper reads it
    TradeAlgorithmServices::Failure fail;
  };
  struct Question {
    TradeAlgorithmServices::Stop kind;
    std::function<void()> onConfirm;
  };

  void SetUp() override { Texts::setLocale(QStringLiteral("zh_CN")); }
  // Clears the controller while the lists its services write to still exist, then lets queued
  // events finish.
  void TearDown() override {
    ControllerRegistry::clear();
    drainEvents();
    Texts::clearLocale();
  }

  TradeAlgorithmServices recording() {
    TradeAlgorithmServices s;
    s.algorithmList = [this](QObject*, const OrderedJsonMap& params, auto success, auto failure) {
      // The callbacks are copied into the entry because the test calls them long after this
      // service call has returned.
      queries.append({params,
                      [success, failure](const QJsonObject& reply) {
                        // A reply that cannot be parsed takes the failure path with a general
                        // failure, so the controller sees it like a failed request.
                        const std::optional<TradeAlgorithmList> record = TradeAlgorithmList::fromJson(reply);
                        record ? success(*record) : failure(BaseResponse::failure());
                      },
                      failure});
    };
    s.stop = [this](QObject*, const OrderedJsonMap& params, auto success, auto failure) {
      // A stop has no record to parse, so whatever reply the test passes counts as success.
      stops.append({params, [success](const QJsonObject&) { success(); }, failure});
    };
    s.clickOptionList = [this](const QString& innerCode) { handed << innerCode; };
    // Evaluated at each call, so a test can change organUserType after the controller was created;
    // -1 hides the stop links.
    s.hidesStops = [this] { return organUserType == -1; };
    s.showDetail = [this](const TradeAlgorithmDetail& order) { details << order; };
    s.confirmStop = [this](TradeAlgorithmServices::Stop kind, std::function<void()> onConfirm) {
      questions.append({kind, std::move(onConfirm)});
    };
    return s;
  }
  // Registers the controller (its start loads once with "algoType" null).
  void start() { logic = ControllerRegistry::put(new TradeAlgorithmLogic(recording())); }

  // An order of `status` (nothing: no key) with id n and uid 600000 + n.
  static QJsonObject order(int n, std::optional<QString> status = QStringLiteral("2"), const char* algoName = "TWAP") {
    // Codes are padded to five digits: n = 7 gives code 00007, inner code 00007_XHKG and uid
    // 600007.
    QJsonObject o{{"id", n},
                  {"uid", 600000 + n},
                  {"algoName", algoName},
                  {"name", QStringLiteral("证券%1").arg(n)},
                  {"code", QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'))},
                  {"innerCode", QStringLiteral("%1_XHKG").arg(n, 5, 10, QLatin1Char('0'))},
                  {"price", "368.400"},
                  {"num", "12000"},
                  {"tradeType", 1},
                  {"tradeTypeName", "买"},
                  {"startTime", "2026-12-15 09:35"},
                  {"endTime", "2026-12-15 15:55"},
                  {"weiTuoRate", "50%"},
                  {"cengJiaoRate", "20%"},
                  {"statusName", "执行中"},
                  {"priceTypeName", "限价"},
                  {"createTime", "2026-12-15 09:30:12"},
                  {"mark", ""}};
    // An absent status and an empty one are different inputs, so the key is left out rather than
    // set to an empty text.
    if (status) o.insert(QStringLiteral("status"), *status);
    return o;
  }
  static QJsonObject success(const QJsonArray& data) { return {{"code", "0"}, {"msg", "ok"}, {"data", data}}; }
  // Answers the oldest open query with `rows`.
  void answer(const QJsonArray& rows) {
    // A failed assertion leaves this helper but not the calling test.
    ASSERT_FALSE(queries.isEmpty());
    // The query is removed before it is answered, so a reload caused by the answer would be found
    // in the list.
    queries.takeFirst().answer(success(rows));
  }
  // Ids start at 1, so row i carries id i + 1.
  QJsonArray orders(int count) {
    QJsonArray out;
    for (int i = 1; i <= count; ++i) out.append(order(i));
    return out;
  }
  // The rows highlighted now.
  QList<int> highlighted() const {
    // Collects all marked rows, so a stale second highlight is noticed as well.
    QList<int> out;
    for (int i = 0; i < logic->state()->algoList.size(); ++i)
      if (logic->state()->algoList[i].selected) out << i;
    return out;
  }

  ScopedCustomerConfig config;
  FakeToast toast;
  // Set by start() and kept by the registry; after ControllerRegistry::clear() it must not be used
  // until the next start().
  TradeAlgorithmLogic* logic = nullptr;
  QList<Call> queries;
  QList<Call> stops;
  QList<Question> questions;
  QStringList handed;
  QList<TradeAlgorithmDetail> details;
  int organUserType = 0;
};
