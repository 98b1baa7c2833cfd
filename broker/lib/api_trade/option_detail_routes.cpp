// The contract paths of the detail dialog and the terminated lists: one
// contract with its exercise records, the terminated contracts by trade-date
// range, and attaching an uploaded agreement to a contract waiting for it.

#include "api_funds/upload_store.h"
#include "api_trade/option_book.h"
#include "api_trade/option_demo_data.h"
#include "api_trade/option_ended_data.h"
#include "rest/rest_params.h"

#include "broker_clock.h"
#include "broker_modules.h"
#include "local_broker.h"

#include <QDateTime>
#include <QJsonArray>

namespace {

constexpr qint64 kWaitingForAgreement = 6;
constexpr qint64 kNewUnderReview = 1;

QDate detailRoutesToday(LocalBroker& broker) {
  return QDateTime::fromMSecsSinceEpoch(BrokerClock::of(broker).nowMs()).date();
}

QDate dateParam(const RestCall& call, const char* key) {
  return QDate::fromString(RestParams::text(call, key), QStringLiteral("yyyy-MM-dd"));
}

HttpResponse endedList(LocalBroker& broker, const RestCall& call) {
  OptionEndedData::Filter filter;
  filter.status = RestParams::text(call, "status");
  filter.otype = RestParams::integer(call, "otype").value_or(0);
  filter.startDate = dateParam(call, "startDate");
  filter.endDate = dateParam(call, "endDate");
  filter.name = RestParams::text(call, "name").trimmed();
  filter.codeOrName = RestParams::text(call, "codeOrName").trimmed();
  return RestCore::ok(OptionEndedData::find(filter, detailRoutesToday(broker)));
}

// The user's live contract as it stands now (an exercise or an attach moved
// it on), else a terminated one.
HttpResponse contractDetail(LocalBroker& broker, const RestCall& call) {
  const std::optional<qint64> id = RestParams::integer(call, "id");
  if (id) {
    if (const QJsonObject* live = OptionBook::of(broker).contract(call.uid, *id)) return RestCore::ok(*live);
    if (std::optional<QJsonObject> ended = OptionEndedData::contract(*id, detailRoutesToday(broker)))
      return RestCore::ok(*ended);
  }
  return RestCore::envelope(QStringLiteral("900101"), QStringLiteral("合约不存在"));
}

// {"file": [{"fileName", "url": object id}], "id": number}: every file one the
// user uploaded as a PDF, the contract the user's own and waiting for it
// (status 6); it then waits for review (status 1).
HttpResponse attachFile(LocalBroker& broker, const RestCall& call) {
  const OrderedJsonValue id = call.params.value(QStringLiteral("id"));
  if (!id.isInteger()) return RestParams::failure(QStringLiteral("合约编号有误"));
  QJsonObject* contract = OptionBook::of(broker).contract(call.uid, id.toInteger());
  if (!contract) return RestParams::failure(QStringLiteral("合约不存在"));
  if (contract->value("status").toInteger() != kWaitingForAgreement)
    return RestParams::failure(QStringLiteral("合约状态不正确"));
  const QJsonValue files = RestParams::json(call, "file");
  if (!files.isArray() || files.toArray().isEmpty()) return RestParams::failure(QStringLiteral("请先上传pdf文件"));
  UploadStore& store = UploadStore::of(broker);
  for (const QJsonValue& file : files.toArray()) {
    const std::optional<UploadStore::Stored> stored = store.find(file.toObject().value("url").toString());
    if (stored && stored->uid != call.uid)
      return RestCore::of(broker).refuseForeign(call, QStringLiteral("文件"), stored->uid);
    if (!stored || stored->picture) return RestParams::failure(QStringLiteral("文件不存在"));
  }
  contract->insert("status", kNewUnderReview);
  contract->insert("statusStr", OptionDemoData::contractStatusText(kNewUnderReview));
  contract->insert("file1", files.toArray().first().toObject().value("fileName").toString());
  // The contract keeps the file's name; the upload is done with.
  for (const QJsonValue& file : files.toArray()) store.drop(file.toObject().value("url").toString());
  return RestCore::ok();
}

void installOptionDetail(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  RestParams::serveReply(core, QStringLiteral("FinanceAppAPI/trade/getEndUsersOption"),
                         {"status", "startDate", "endDate", "name", "codeOrName", "otype"},
                         [&broker](const RestCall& call) { return endedList(broker, call); });
  RestParams::serveReply(core, QStringLiteral("FinanceAppAPI/trade/getUsersOptionInfo"), {"id"},
                         [&broker](const RestCall& call) { return contractDetail(broker, call); });
  RestParams::serveReply(core, QStringLiteral("FinanceAppAPI/option/addOptionFile"), {"file", "id"},
                         [&broker](const RestCall& call) { return attachFile(broker, call); });
}

}  // namespace

QD_BROKER_MODULE(api_options_detail, installOptionDetail)
