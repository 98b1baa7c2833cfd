// The upload path every client upload shares: deposit receipts and option
// contract files.

#include "api_funds/upload_store.h"
#include "rest/rest_params.h"

#include "broker_modules.h"
#include "local_broker.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The upload service words its replies with "message" and an integer code;
// a refusal carries its text under "msg" as well.
HttpResponse uploadReply(UploadStore& store, LocalBroker& broker, const RestCall& call) {
  const UploadStore::Outcome outcome = store.store(call.uid, *call.checks.file());
  if (!outcome.stored) {
    return HttpResponse::json(QJsonDocument(
        QJsonObject{{"code", RestParams::failureCode()}, {"msg", outcome.refusal}, {"message", outcome.refusal}}));
  }
  const UploadStore::Stored& s = *outcome.stored;
  const QJsonObject data{{"object_id", s.id},
                         {"url", broker.baseUrl(ServerKind::Rest) + QStringLiteral("files/") + s.id},
                         {"fileName", s.fileName}};
  return HttpResponse::json(QJsonDocument(QJsonObject{{"code", 0}, {"data", data}, {"message", "success"}}));
}

void installUploads(LocalBroker& broker) {
  RestParams::serveUpload(
      RestCore::of(broker), QStringLiteral("FinanceAppAPI/upload/uploadFile"),
      [&broker](const RestCall& call) { return uploadReply(UploadStore::of(broker), broker, call); });
}

}  // namespace

QD_BROKER_MODULE(api_uploads, installUploads)
