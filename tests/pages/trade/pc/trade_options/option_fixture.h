/*
 * Replaces the services behind the option controllers with lambdas that write down each request
 * and keep its callbacks. A test builds a controller on recordingServices(), lets it act, collects
 * the requests with take(), and then calls answer or fail on them, so replies arrive exactly when
 * the test wants. Simple effects, such as reloads and picks, land in counters and lists, while
 * plain inputs such as `frozen`, `wallet` and `chosenPath` are read when the service is called and
 * can be changed midway. The lambdas hold a pointer to the fixture, so controllers must not use
 * them after it is gone.
 */
#pragma once

#include "customers/customer_config_manager.h"
#include "pages/trade/pc/trade_options/option_services.h"
#include "router/controller_registry.h"
#include "services/bean/common/base_response.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/fake_toast.h"
#include "utils/translation/texts.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <gtest/gtest.h>
#include <functional>
#include <optional>

// The option pages' controllers over recording services: every request
// waits until the test answers it (a reply's JSON, parsed as the real
// wrapper does) or fails it. The clock stands on 2026-03-05 10:00; the
// universe holds 600519 (Shanghai, type 3) and 00700 (Hong Kong).
class OptionFixture : public ::testing::Test {
 protected:
  // One recorded request with the ways to finish it. `answer` takes a reply as JSON and ends in
  // the success or the failure callback depending on its contents, while `fail` skips parsing and
  // reports a failure directly.
  struct Call {
    // The key that take() selects by. Fixtures built on this one add kinds of their own to the
    // same list.
    QString kind;  // "submit", "search", "items", "upload", "order"
    QByteArray body;
    bool loading = false;
    std::function<void(const QJsonObject& reply)> answer;
    std::function<void(const BaseResponse&)> fail;
    // Sent, and no readable reply came (the enquiry and the order only).
    std::function<void()> unanswered = {};
  };

  // Built in local time, so the date and hour read the same in whatever time zone the tests run.
  static qint64 march5() { return QDateTime(QDate(2026, 3, 5), QTime(10, 0)).toMSecsSinceEpoch(); }

  void SetUp() override {
    CustomerConfigManager::init();
    // Set before any controller or page exists, because the tests compare against Chinese texts.
    Texts::setLocale(QStringLiteral("zh_CN"));
    add(QStringLiteral("600519_XSHG"), QStringLiteral("山河酒业"), 3, 600519);
    add(QStringLiteral("00700_XHKG"), QStringLiteral("海港科技"), 1, 10700);
  }
  void TearDown() override {
    // Controllers go first. Events they leave behind then run while the fixture's members, which
    // the recording lambdas write to, still exist and the locale is still set.
    ControllerRegistry::clear();
    drainEvents();
    Texts::clearLocale();
  }

  StockRef add(const QString& innerCode, const QString& name, int type, qint64 id) {
    auto s = std::make_shared<StockInfo>();
    s->id = id;
    s->name = name;
    // The part before the underscore: "600519_XSHG" gives the code "600519".
    s->code = innerCode.section(u'_', 0, 0);
    s->innerCode = innerCode;
    s->type = type;
    splash.stockListMaps.putIfAbsent(innerCode, s);
    return s;
  }
  StockRef stock(const QString& innerCode) const { return splash.stockListMaps.value(innerCode); }

  // Wraps a pair of typed callbacks into one that accepts raw JSON. The callbacks are copied into
  // the result, because the test calls it long after the service call has returned. A code other
  // than "0" goes to `fail` with the server's envelope; a reply with code "0" that cannot be read
  // as a Reply goes to `fail` with the generic failure.
  template <class Reply>
  static std::function<void(const QJsonObject&)> parsed(std::function<void(const Reply&)> ok,
                                                        std::function<void(const BaseResponse&)> fail) {
    return [ok, fail](const QJsonObject& reply) {
      // The envelope is read first, so a refusal reaches `fail` with its own message even when it
      // carries no readable record.
      const BaseResponse envelope = BaseResponse::fromJson(reply);
      if (envelope.code != QLatin1String("0")) return fail(envelope);
      // When the caller wants only the envelope there is nothing further to parse, so it is passed
      // on as it is.
      if constexpr (std::is_same_v<Reply, BaseResponse>) {
        ok(envelope);
      } else {
        const std::optional<Reply> record = Reply::fromJson(reply);
        if (record) {
          ok(*record);
        } else {
          fail(BaseResponse::failure());
        }
      }
    };
  }

  // Each call returns a fresh set of services, but they all record into the same members of this
  // fixture, so several controllers in one test share one request list.
  OptionServices recordingServices() {
    OptionServices s;
    // Answers at once by default. With userAnswers set to false the callback is kept in
    // pendingUser, so a test can act before the user type is known; a second request would replace
    // the first one's callback.
    s.organUserType = [this](QObject*, std::function<void(qint64)> done) {
      if (userAnswers)
        done(organUserType);
      else
        pendingUser = std::move(done);
    };
    // Answers before the call returns, so a controller continues within the same call.
    s.isFrozen = [this](QObject*, std::function<void(bool)> done) { done(frozen); };
    s.showFreezeTips = [this] { toast.toast(QStringLiteral("当前状态不能操作此功能！")); };
    s.submitInquiry = [this](QObject*, const ReqSubmitInquiry& r, OptionServices::Ok<BaseResponse> ok,
                             OptionServices::Failure fail, OptionServices::Done unanswered) {
      // `fail` is stored twice: inside the parser for refused or unreadable replies, and on its
      // own for a failure without any reply.
      calls.append({"submit", r.toJson().toJson(), true, parsed<BaseResponse>(ok, fail), fail});
      // Set on the entry just appended. Nothing may be inserted between the two statements, or the
      // callback would end up on another request.
      calls.last().unanswered = std::move(unanswered);
    };
    s.searchInquiryList = [this](QObject*, const ReqSearchInquiryList& r, OptionServices::Ok<RespInquiryList> ok,
                                 OptionServices::Failure fail, bool loading) {
      // Records the loading flag the caller asked for, which lets a test tell the two ways of
      // searching apart.
      calls.append({"search", r.toJson().toJson(), loading, parsed<RespInquiryList>(ok, fail), fail});
    };
    s.inquiryItems = [this](QObject*, qint64 uids, OptionServices::Ok<RespInquiryList> ok,
                            OptionServices::Failure fail) {
      // The body here is the bare number in decimal, not JSON.
      calls.append({"items", QByteArray::number(uids), true, parsed<RespInquiryList>(ok, fail), fail});
    };
    s.uploadExcel = [this](QObject*, const QString& path, const QString& name, OptionServices::Ok<BaseResponse> ok,
                           OptionServices::Failure fail) {
      calls.append({"upload", (path + u'|' + name).toUtf8(), true, parsed<BaseResponse>(ok, fail), fail});
    };
    s.buildUnderlyingOrder = [this](QObject*, const ReqBuildUnderlyingOrder& r, OptionServices::Ok<BaseResponse> ok,
                                    OptionServices::Failure fail, OptionServices::Done unanswered) {
      calls.append({"order", r.toJson().toJson(), true, parsed<BaseResponse>(ok, fail), fail});
      calls.last().unanswered = std::move(unanswered);
    };
    // Kept apart from `calls`: there is no failure callback, and the test passes a finished
    // RespRate rather than JSON.
    s.queryRate = [this](QObject*, OptionServices::Ok<RespRate> ok) { rateReplies.append(ok); };
    // The dialog is only noted, as "open:title|filter", and the answer is whatever chosenPath
    // holds. It is unset by default, and savePath shares it, so a test needing different answers
    // has to change it in between.
    s.openPath = [this](const QString& title, const QString& filter) {
      dialogs << QStringLiteral("open:") + title + u'|' + filter;
      return chosenPath;
    };
    s.savePath = [this](const QString& title, const QString& name) {
      dialogs << QStringLiteral("save:") + title + u'|' + name;
      return chosenPath;
    };
    s.exportAddress = [](const QString& path) { return QStringLiteral("http://api.invalid/") + path + "?token=t"; };
    s.download = [this](QObject*, const QString& address, const QString& path,
                        std::function<void(std::optional<QString>)> done) {
      downloads << address + u'>' + path;
      // Only the callback of the latest download is kept, while `downloads` lists them all.
      downloadDone = std::move(done);
    };
    s.splash = [this] { return &splash; };
    s.walletAvailable = [this] { return wallet; };
    // The parameter `s` hides the services object of the same name inside this lambda.
    s.onStockClick = [this](const StockRef& s) { tradePicks << s->innerCode; };
    s.clickOptionList = [this](const QString& innerCode) { optionListPicks << innerCode; };
    s.reEnquiry = [this](const InquiryInfo& inquiry) { reEnquired << inquiry.id; };
    s.reloadInquiries = [this] { ++inquiryReloads; };
    s.optionPositionList = [this](QObject*, const OrderedJsonMap& body, OptionServices::Ok<RespOptionsPositionList> ok,
                                  OptionServices::Failure fail) {
      calls.append({"contracts", body.toJson(), true, parsed<RespOptionsPositionList>(ok, fail), fail});
    };
    s.optionsDetail = [this](QObject*, const QString& id, OptionServices::Ok<OptionsPositionInfo> ok) {
      // This request has no failure path. A refusal or an unreadable record calls nothing, and
      // `fail` is an empty function, so tests finish it through `answer` only.
      calls.append({"detail",
                    id.toUtf8(),
                    true,
                    [ok](const QJsonObject& reply) {
                      if (reply.value("code") != QJsonValue("0")) return;
                      if (auto record = OptionsPositionInfo::fromJson(reply.value("data").toObject())) ok(*record);
                    },
                    {}});
    };
    s.reloadContracts = [this] { ++contractReloads; };
    return s;
  }

  // Calls of `kind` in order, taken off the list.
  QList<Call> take(const QString& kind) {
    QList<Call> out;
    // The index moves on only when nothing was removed, because takeAt() shifts the next call into
    // the same place. With submit, search, submit and the kind "submit", it takes at 0, skips the
    // search at 0, then takes at 1.
    for (qsizetype i = 0; i < calls.size();) {
      if (calls[i].kind == kind)
        out << calls.takeAt(i);
      else
        ++i;
    }
    return out;
  }

  // Without an argument the data key is present but null, which is not the same as a reply that
  // lacks the key.
  static QJsonObject ok(const QJsonValue& data = QJsonValue::Null) {
    return QJsonObject{{"code", "0"}, {"msg", "success"}, {"data", data}};
  }
  static BaseResponse refused(const QString& msg) { return BaseResponse(QStringLiteral("1"), msg); }

  // An enquiry (or a quote item) with every key of the wire record.
  static QJsonObject inquiryJson(qint64 id, qint64 status = 2, const QString& rate = QString()) {
    // The identifiers and texts follow the arguments: id 7 gives 70 for both uids and inquiryUid,
    // an empty rate gives isOrder 0, and status 1 reads 待回复 where other values read 已回复.
    return QJsonObject{{"id", id},
                       {"uids", id * 10},
                       {"inquiryUid", id * 10},
                       {"stockId", 10700},
                       {"principal", "100"},
                       {"structs", "100%/95%"},
                       {"isOrder", rate.isEmpty() ? 0 : 1},
                       {"timeLimit", "1M/3M"},
                       {"optionStyle", 2},
                       {"optionCate", 1},
                       {"remark", "季度对冲"},
                       {"exerciseDate", "T+5"},
                       {"createDate", "2026-03-05 09:40:00"},
                       {"status", status},
                       {"stockName", "海港科技"},
                       {"stockCode", "00700"},
                       {"innerCode", "00700_XHKG"},
                       {"marketType", 1},
                       {"statusStr", status == 1 ? "待回复" : "已回复"},
                       {"optionStyleStr", "欧式"},
                       {"optionCateStr", "看涨"},
                       {"targetName", "海港科技"},
                       {"optionRate", rate},
                       {"userName", "u"},
                       {"account", "a"},
                       {"cny", "HKD"},
                       {"replyDate", "2026-03-05 09:50:00"},
                       {"orderStateStr", ""},
                       {"orderState", 2}};
  }

  FakeClock clock{march5()};
  FakeToast toast;
  SplashState splash;
  QList<Call> calls;
  QList<OptionServices::Ok<RespRate>> rateReplies;
  QStringList dialogs, downloads, tradePicks, optionListPicks;
  std::function<void(std::optional<QString>)> downloadDone;
  std::optional<QString> chosenPath;
  std::function<void(qint64)> pendingUser;
  bool userAnswers = true;
  qint64 organUserType = 1;
  bool frozen = false;
  double wallet = 100000;
  QList<qint64> reEnquired;
  int inquiryReloads = 0;
  int contractReloads = 0;
};
