/*
 * Gives option detail tests a service table whose requests are stored as calls instead of being
 * sent. A test lets a controller act, takes the stored calls by kind, and then runs a call's
 * answer or fail, which leads back into the controller's callbacks. The frozen state and the file
 * choice are the exception: they are answered at once from fields of the fixture. The lambdas hold
 * a pointer to the fixture, so controllers using the services must be gone before it is. The JSON
 * builders supply matching replies and records.
 */
#pragma once

#include "customers/customer_config_manager.h"
#include "pages/trade/pc/trade_options/option_detail/option_detail_services.h"
#include "router/controller_registry.h"
#include "services/bean/common/base_response.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/fake_toast.h"
#include "utils/translation/texts.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <functional>
#include <optional>

// The contract detail, terminated and receipt controllers over recording
// services: every request waits until the test answers it (a reply's JSON,
// read as the real wrapper reads it) or fails it. The clock stands on
// 2026-03-05 10:00.
class OptionDetailFixture : public ::testing::Test {
 protected:
  // Holds copies of the callbacks, so a reply can be given long after the request returned, in any
  // order among calls. The fail member is empty for "detail" and "attach", and running an empty
  // function throws; a failure of those kinds is given as an answer with a code other than 0.
  struct Call {
    QString kind;  // "detail", "ended", "upload", "attach"
    QByteArray body;
    std::function<void(const QJsonObject& reply)> answer;
    std::function<void(const BaseResponse&)> fail;
  };

  // Built in local time, so it reads 10:00 on a machine in any time zone.
  static qint64 march5() { return QDateTime(QDate(2026, 3, 5), QTime(10, 0)).toMSecsSinceEpoch(); }

  void SetUp() override {
    CustomerConfigManager::init();
    // A fixed locale keeps compared texts independent of the machine's language.
    Texts::setLocale(QStringLiteral("zh_CN"));
  }
  void TearDown() override {
    // Controllers go while the members their services point to are still alive, and draining runs
    // deletions left for the event loop. The locale is reset after that, when no controller needs
    // texts.
    ControllerRegistry::clear();
    drainEvents();
    Texts::clearLocale();
  }

  // As ApiForms reads a reply: the envelope's code decides, then the record.
  template <class Reply>
  static std::function<void(const QJsonObject&)> parsed(std::function<void(const Reply&)> ok,
                                                        std::function<void(const BaseResponse&)> fail) {
    // The callbacks are captured by value because the request's own arguments are gone by the time
    // a test answers.
    return [ok, fail](const QJsonObject& reply) {
      const BaseResponse envelope = BaseResponse::fromJson(reply);
      if (envelope.code != QLatin1String("0")) {
        // Without a failure callback a refused reply ends here silently, as it does for "attach".
        if (fail) fail(envelope);
        return;
      }
      // For a plain BaseResponse the envelope is already the record, so it is passed on without
      // reading the reply twice.
      if constexpr (std::is_same_v<Reply, BaseResponse>) {
        ok(envelope);
      } else {
        // Code 0 with a record that cannot be read still counts as a failure, so a caller waiting
        // for an outcome gets one.
        const std::optional<Reply> record = Reply::fromJson(reply);
        if (record)
          ok(*record);
        else if (fail)
          fail(BaseResponse::failure());
      }
    };
  }

  OptionDetailServices recordingServices() {
    OptionDetailServices s;
    // The callback runs before isFrozen returns, so a test needs no waiting to get past this
    // check.
    s.isFrozen = [this](QObject*, std::function<void(bool)> done) { done(frozen); };
    s.showFreezeTips = [this] { toast.toast(QStringLiteral("当前状态不能操作此功能！")); };
    s.openPath = [this](const QString& title, const QString& filter) {
      // Title and filter are noted as one text, then the preset path is returned; while chosenPath
      // is unset, the caller gets no path.
      dialogs << title + u'|' + filter;
      return chosenPath;
    };
    s.getOptionsDetail = [this](QObject*, const QString& id, OptionDetailServices::Ok<OptionsPositionInfo> ok) {
      // Calls back with the data on success only.
      calls.append({"detail",
                    id.toUtf8(),
                    [ok](const QJsonObject& reply) {
                      // A refused or unreadable reply calls nothing, so the controller hears
                      // nothing about it. The record is read from the data object, not from the
                      // whole reply.
                      if (BaseResponse::fromJson(reply).code != QLatin1String("0")) return;
                      if (auto record = OptionsPositionInfo::fromJson(reply.value("data").toObject())) ok(*record);
                    },
                    {}});
    };
    s.getOptionTerminateList = [this](QObject*, const OrderedJsonMap& params,
                                      OptionDetailServices::Ok<RespOptionsPositionList> ok,
                                      OptionDetailServices::Failure fail) {
      // The failure callback is stored twice: inside the parser for a reply with a bad code, and
      // as the call's fail for a request that got no reply at all.
      calls.append({"ended", params.toJson(), parsed<RespOptionsPositionList>(ok, fail), fail});
    };
    s.uploadOptionFile = [this](QObject*, const QString& path, const QString& name,
                                OptionDetailServices::Ok<RespOptionFile> ok, OptionDetailServices::Failure fail) {
      // Path and name are joined with a bar, so one comparison covers both.
      calls.append({"upload", (path + u'|' + name).toUtf8(), parsed<RespOptionFile>(ok, fail), fail});
    };
    s.submitOptionFile = [this](QObject*, const ReqUploadOptionFile& r, OptionDetailServices::Ok<BaseResponse> ok) {
      // The body is the request's JSON as text. No failure callback exists for this service, so
      // both places for one stay empty.
      calls.append({"attach", r.toJson().toJson(), parsed<BaseResponse>(ok, {}), {}});
    };
    s.reloadContracts = [this] { ++contractReloads; };
    return s;
  }

  // Calls of `kind` in order, taken off the list.
  QList<Call> take(const QString& kind) {
    QList<Call> out;
    // The index moves on only when nothing was removed, because takeAt() shifts the next call into
    // the same place. Calls of other kinds stay stored in their order.
    for (qsizetype i = 0; i < calls.size();) {
      if (calls[i].kind == kind)
        out << calls.takeAt(i);
      else
        ++i;
    }
    return out;
  }

  static QJsonObject ok(const QJsonValue& data = QJsonValue::Null) {
    return QJsonObject{{"code", "0"}, {"msg", "success"}, {"data", data}};
  }
  // An upload's reply has a form of its own: the code is a number and the text is under message,
  // where ok() uses a string code and msg.
  static QJsonObject uploaded(const QString& objectId, const QString& name = QStringLiteral("合同.pdf")) {
    return QJsonObject{
        {"code", 0},
        {"data", QJsonObject{{"object_id", objectId}, {"url", "http://files/" + objectId}, {"fileName", name}}},
        {"message", "success"}};
  }
  static QJsonObject exerciseJson(qint64 id) {
    return QJsonObject{{"id", id},
                       {"exerciseStyle", "限价"},
                       {"exerciseDate", "2026-02-20"},
                       {"nominalPrincipal", "100000"},
                       {"exercisePrice", "372.00"},
                       {"exerciseClearSum", "1250.00"}};
  }
  // A contract with every key the sheets read.
  static QJsonObject contractJson(qint64 id, qint64 status) {
    // Money values are mostly strings here, but openPrice and price are numbers. The exercise list
    // is empty and the pending exercise has id 0; a test replaces single keys to get other cases.
    return QJsonObject{{"id", id},
                       {"contractNo", QStringLiteral("OC%1").arg(id)},
                       {"buySelldirection", "买入"},
                       {"commodity", "海港科技"},
                       {"code", "00700"},
                       {"innerCode", "00700_XHKG"},
                       {"optionStyleStr", "美式"},
                       {"mType", 1},
                       {"timeLimit", "3M"},
                       {"structStr", "8080"},
                       {"accountCurrency", "HKD"},
                       {"principal", "1000000"},
                       {"principalCny", "HKD"},
                       {"canNominalPrincipal", "800000"},
                       {"openPrice", 360},
                       {"cny", "HKD"},
                       {"canNominalPrice", "368.4"},
                       {"price", 371.25},
                       {"optionRate", "6.5%"},
                       {"optionFee", "65000"},
                       {"tradeDate", "2026-02-14"},
                       {"canNominalDate", "2026-03-14"},
                       {"stopDate", "2026-03-01"},
                       {"dueDate", "2026-05-14"},
                       {"status", status},
                       {"statusStr", "生效中"},
                       {"lastPrice", "368.4"},
                       {"settleMoney", "8400"},
                       {"proftRate", "7.2%"},
                       {"checkOptionexerciseList", QJsonObject{{"id", 0}}},
                       {"optionexerciseList", QJsonArray{}}};
  }
  // Needs JSON that parses, since an empty optional must not be dereferenced.
  static OptionsPositionInfo record(const QJsonObject& json) { return *OptionsPositionInfo::fromJson(json); }

  // A file of `bytes` named `name` in the test's folder.
  QString writeFile(const QString& name, const QByteArray& bytes) {
    // The folder is temporary and is removed with the fixture. The path is returned even if the
    // file could not be written, so a failed write shows up later as a missing file.
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
  }
  // The bytes carry a PDF header and end marker, so the content agrees with the default extension.
  QString pdf(const QString& name = QStringLiteral("合同.pdf")) { return writeFile(name, "%PDF-1.7\n%%EOF\n"); }

  // The services read these fields when they are called, not when they are built, so a test can
  // change them between two steps.
  FakeClock clock{march5()};
  FakeToast toast;
  QTemporaryDir dir;
  QList<Call> calls;
  QStringList dialogs;
  std::optional<QString> chosenPath;
  bool frozen = false;
  int contractReloads = 0;
};
