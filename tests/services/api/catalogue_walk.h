#pragma once

#include "../../utils/http/rest_client_fixture.h"

#include "api_account/demo_account.h"
#include "services/bean/common/base_response.h"

#include <QByteArray>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// What a wrapper's callbacks saw.
struct CatalogueProbe {
  int ok = 0;                  // success callback calls
  int error = 0;               // error / onError calls
  bool emptyOptional = false;  // form I completed with nothing
  QString errorCode;           // of the last envelope handed to failure(envelope)
  QString errorMsg;

  void success() { ++ok; }
  void failure() { ++error; }
  void failure(const BaseResponse& envelope) {
    ++error;
    errorCode = envelope.code;
    errorMsg = envelope.msg;
  }
};

// What an injected business failure delivers.
enum class OnFailure { ErrorCallback, Nothing, EmptyOptional };

// One operation of the catalogue.
//
//   {"CommonApi.queryRate", "POST", "FinanceAppAPI/trade/queryRate", {}, false, OnFailure::ErrorCallback,
//    kBrokerData,
//    [](QObject* ctx, CatalogueProbe& p) {
//      CommonApi::queryRate(ctx, [&p](const RespRate&) { p.success(); },
//                           {[&p](const BaseResponse& e) { p.failure(e); }});
//    }},
struct CatalogueRow {
  const char* name;     // "CommonApi.queryRate"
  QByteArray method;    // "POST" or "GET"
  QString path;         // as on the wire, without the leading "/" unless the wrapper sends one
  QStringList ownKeys;  // body keys besides the six common parameters (empty for GETs and uploads)
  bool loading;         // the loading overlay is shown
  OnFailure onFailure;  // what an injected business failure delivers
  // "data" of the success reply {"code":"0","msg":"success","data":…}. Undefined
  // (kBrokerData) lets the broker's own route answer from its demo data.
  QJsonValue successData;
  std::function<void(QObject* ctx, CatalogueProbe& probe)> call;  // invokes the wrapper

  // Optional members.
  QByteArray successReply = {};          // the whole success reply; replaces successData when set
  int successCalls = 1;                  // success callbacks one call makes
  ServerKind server = ServerKind::Rest;  // the listener the request goes to
  // Sets up the business failure instead of the REST core's failure switch
  // (the configuration servers).
  std::function<void(LocalBroker& broker)> injectFailure = {};
};

inline const QJsonValue kBrokerData = QJsonValue(QJsonValue::Undefined);

// The REST client signed in as the demo user against the in-process broker.
// One TEST_P (catalogue_walk.cpp) walks a row: a success run, then a run
// under an injected business failure. Each area instantiates it:
//
//   INSTANTIATE_TEST_SUITE_P(Account, CatalogueWalk, ::testing::ValuesIn(kAccountRows), rowName);
class CatalogueWalk : public RestClientFixture, public ::testing::WithParamInterface<CatalogueRow> {
 public:
  static constexpr qint64 kUserId = DemoAccount::kUserId;
  static QString sessionToken() { return QStringLiteral("catalogue-session-token"); }
  // The common parameters every POST and upload adds, in their order.
  static const QStringList& commonKeys();
  // Own keys followed by the common ones the caller did not set.
  static QStringList expectedKeys(const QStringList& ownKeys);

 protected:
  void SetUp() override;
  void TearDown() override;

  // Signs the client in as the demo user and opens the broker's session.
  void signIn();
  // Runs the row's call and waits until its callbacks have had their chance.
  void runCall(const CatalogueRow& row, bool expectDelivery);
  // The reply every earlier request got has been handled: a marker request
  // sent now completes after them.
  void settle();

  std::unique_ptr<QObject> context;
  CatalogueProbe probe;
};

std::string rowName(const ::testing::TestParamInfo<CatalogueRow>& info);
