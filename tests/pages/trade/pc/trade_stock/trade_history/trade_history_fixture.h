/*
 * Runs the history controllers without a network, a file dialog or a real clock. `startList()`
 * builds a controller on `recordingServices()`, whose functions note each call in the lists at the
 * end of the class and keep its callbacks for the test to run. The answers they give come from the
 * fixture's fields, read at the moment of the call, so a test can change a field before or after
 * the start. The services capture the fixture, so the controllers have to be gone before it is.
 */
#pragma once

#include "customers/customer_config_manager.h"
#include "pages/trade/pc/trade_stock/trade_history/history_lists.h"
#include "pages/trade/pc/trade_stock/trade_history/trade_history_logic.h"
#include "router/controller_registry.h"
#include "services/bean/common/base_response.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/fake_loading_overlay.h"
#include "support/fakes/fake_toast.h"
#include "utils/translation/texts.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <gtest/gtest.h>
#include <functional>
#include <optional>

// The history tab's controllers over recording services: every query waits
// until the test answers it with a reply's JSON or a failure; the clock
// stands on 2026-03-05.
class TradeHistoryFixture : public ::testing::Test {
 protected:
  // A request that is waiting. It holds its own copies of the callbacks, so it can be taken out of
  // the list, kept and answered later, even after its controller was deleted.
  struct Query {
    QString kind;  // "deals", "summary", "records"
    QByteArray body;
    bool loading = false;
    std::function<void(const QJsonObject& reply)> answer;  // parsed as the real wrapper does
    std::function<void(const BaseResponse&)> fail;
  };
  struct Download {
    QString address;
    QString path;
    // Called with nothing when the file was written, or with the text of the failure.
    std::function<void(std::optional<QString>)> done;
  };

  // Built in local time, so the local date is March 5 in whatever time zone the tests run.
  static qint64 march5() { return QDateTime(QDate(2026, 3, 5), QTime(10, 0)).toMSecsSinceEpoch(); }

  void SetUp() override {
    CustomerConfigManager::init();
    // The expected toasts and titles are Chinese, so the language is fixed here and not left to
    // the machine.
    Texts::setLocale(QStringLiteral("zh_CN"));
  }
  void TearDown() override {
    // The controllers go first, while the fields their services point to still exist. Events they
    // left behind are then run, and last the locale, which outlives the test, is cleared.
    ControllerRegistry::clear();
    drainEvents();
    Texts::clearLocale();
  }

  template <class Reply, class Request>
  auto recorder(const char* kind) {
    // The owner object is ignored, so an answer given after the owner's deletion still reaches the
    // callback, which has to guard itself. `kind` is captured as a pointer and has to outlive the
    // services; the callers pass literals.
    return [this, kind](QObject*, const Request& request, std::function<void(const Reply&)> success,
                        TradeHistoryServices::Failure failure, bool loading) {
      Query q;
      q.kind = QString::fromLatin1(kind);
      q.body = request.toJson().toJson();
      q.loading = loading;
      q.answer = [success, failure](const QJsonObject& reply) {
        // As the catalogue does: a reply that makes no record is a failure.
        const std::optional<Reply> record = Reply::fromJson(reply);
        if (record) {
          success(*record);
        } else {
          failure(BaseResponse::failure());
        }
      };
      q.fail = failure;
      queries.append(q);
    };
  }

  TradeHistoryServices recordingServices() {
    TradeHistoryServices s;
    // Answers at once, within the call, so a started list has already sent its first query when
    // `startList()` returns.
    s.isStockLogin = [this](QObject*, TradeHistoryServices::Answer done) { done(stockLogin); };
    s.algorithmOn = [this](QObject*, TradeHistoryServices::Answer done) { done(algorithmOn); };
    s.organUserType = [this] { return organUserType; };
    s.userId = [] { return qint64(42); };
    s.dealList = recorder<RespStockOrderDealList, ReqStockOrderDealList>("deals");
    s.summaryList = recorder<RespStockOrderDealHZList, ReqStockOrderHzList>("summary");
    s.orderList = recorder<RespStockOrderList, ReqStockOrderList>("records");
    s.savePath = [this](const QString& title, const QString& name) {
      saveAsked << title + u'|' + name;
      return savePath;
    };
    s.download = [this](QObject*, const QString& address, const QString& path,
                        std::function<void(std::optional<QString>)> done) {
      downloads.append({address, path, std::move(done)});
    };
    return s;
  }

  // Registers and starts the list controller `L`, as its page's first build does.
  template <class L>
  L* startList() {
    // The pointer is for the test's use only: `ControllerRegistry::clear()` ends the controller's
    // life, at the latest in `TearDown()`.
    L* list = ControllerRegistry::put(new L(recordingServices()));
    return list;
  }

  // {"code":"0","msg":"success","data":rows}
  static QJsonObject replyOf(const QJsonValue& data) {
    return QJsonObject{{"code", "0"}, {"msg", "success"}, {"data", data}};
  }

  FakeClock clock{march5()};
  FakeToast toast;
  FakeLoadingOverlay overlay;
  bool stockLogin = true;
  bool algorithmOn = false;
  qint64 organUserType = 1;
  // The path the file dialog "returns"; an empty optional stands for a cancelled dialog.
  std::optional<QString> savePath = QStringLiteral("/tmp/out.csv");
  QList<Query> queries;
  QStringList saveAsked;
  QList<Download> downloads;
};
