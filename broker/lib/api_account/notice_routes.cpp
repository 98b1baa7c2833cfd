// System notices (query, mark read, delete) and the version reply.
#include "account_book.h"
#include "required_keys.h"

#include "broker_modules.h"
#include "local_broker.h"
#include "rest/rest_core.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QJsonObject noticeJson(const AccountBook::Notice& notice) {
  return QJsonObject{{QStringLiteral("id"), notice.id},
                     {QStringLiteral("noticeName"), notice.name},
                     {QStringLiteral("noticeContent"), notice.html},
                     {QStringLiteral("createtime"), notice.createTime},
                     {QStringLiteral("isRead"), notice.read ? 1 : 0}};
}

HttpResponse queryNotices(AccountBook& book, const RestCall& call) {
  if (auto missing = missingKeys(call, {"start", "size", "state"})) return *missing;
  const qint64 start = qMax<qint64>(0, call.params.value(QStringLiteral("start")).toInteger());
  const qint64 size = qMax<qint64>(0, call.params.value(QStringLiteral("size")).toInteger());
  const qint64 state = call.params.value(QStringLiteral("state")).toInteger();
  QList<AccountBook::Notice> matching;
  for (const AccountBook::Notice& notice : book.notices()) {
    if (state == 0 || (state == 1 && notice.read) || (state == 2 && !notice.read)) matching.append(notice);
  }
  QJsonArray page;
  for (qint64 i = start; i < matching.size() && i < start + size; ++i) page.append(noticeJson(matching.at(i)));
  const QJsonObject reply{{QStringLiteral("code"), QStringLiteral("0")},
                          {QStringLiteral("msg"), QStringLiteral("success")},
                          {QStringLiteral("data"), page},
                          {QStringLiteral("count"), qint64(matching.size())}};
  return HttpResponse::json(QJsonDocument(reply));
}

HttpResponse updateNotices(AccountBook& book, const RestCall& call) {
  if (auto missing = missingKeys(call, {"id", "state"})) return *missing;
  const qint64 state = call.params.value(QStringLiteral("state")).toInteger();
  if (state != 1 && state != 2) return businessFailure(QStringLiteral("状态错误"));
  QList<qint64> ids;
  for (const QString& part : call.params.value(QStringLiteral("id")).toString().split(u',')) {
    bool ok = false;
    const qint64 id = part.toLongLong(&ok);
    if (!ok) return businessFailure(QStringLiteral("消息编号错误"));
    ids.append(id);
  }
  QList<AccountBook::Notice>& notices = book.notices();
  for (qsizetype i = notices.size() - 1; i >= 0; --i) {
    if (!ids.contains(notices.at(i).id)) continue;
    if (state == 1) {
      notices[i].read = true;
    } else {
      notices.removeAt(i);
    }
  }
  return RestCore::ok();
}

void installNotices(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  AccountBook& book = AccountBook::of(broker);
  core.handle("POST", "FinanceAppAPI/sysnotice/query", [&book](const RestCall& call) { return queryNotices(book, call); });
  core.handle("POST", "FinanceAppAPI/sysnotice/update", [&book](const RestCall& call) { return updateNotices(book, call); });
  core.handle("POST", "FinanceAppAPI/version/queryAppVersion",
              [&book](const RestCall&) { return RestCore::ok(book.version); });
}

}  // namespace

QD_BROKER_MODULE(api_notices, installNotices)
