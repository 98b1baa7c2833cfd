// System notices (query, mark read, delete) per signed-in user, and the version reply. A change naming
// another customer's notice gets the ownership reply.
#include "account_book.h"
#include "notice_board.h"
#include "rest/rest_params.h"

#include "broker_modules.h"
#include "local_broker.h"
#include "rest/rest_core.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <optional>

namespace {

// The read state travels as the number 1 or 0, not as a JSON boolean. The id is a JSON number
// unless the TextId reply is chosen.
QJsonObject noticeJson(const NoticeBoard::Notice& notice, bool idAsText) {
  return QJsonObject{{QStringLiteral("id"), idAsText ? QJsonValue(QString::number(notice.id)) : QJsonValue(notice.id)},
                     {QStringLiteral("noticeName"), notice.name},
                     {QStringLiteral("noticeContent"), notice.html},
                     {QStringLiteral("createtime"), notice.createTime},
                     {QStringLiteral("isRead"), notice.read ? 1 : 0}};
}

// State 0 matches every notice, 1 the read ones and 2 the unread ones. Other values match nothing;
// queryNotices refuses them before it gets here.
bool matchesState(const NoticeBoard::Notice& notice, qint64 state) {
  return state == 0 || (state == 1 && notice.read) || (state == 2 && !notice.read);
}

HttpResponse queryNotices(NoticeBoard& board, const RestCall& call) {
  if (auto missing = RestParams::missingKey(call, {"start", "size", "state"})) return *missing;
  // A start or size that yields no number counts as 0, and a negative one is raised to 0, so the
  // page loop never indexes below the list. A size of 0 gives an empty page, not the whole list.
  const qint64 start = qMax<qint64>(0, RestParams::integer(call, "start").value_or(0));
  const qint64 size = qMax<qint64>(0, RestParams::integer(call, "size").value_or(0));
  const qint64 state = RestParams::integer(call, "state").value_or(0);
  if (state < 0 || state > 2) return RestParams::failure(QStringLiteral("状态错误"));
  QList<NoticeBoard::Notice> matching;
  for (const NoticeBoard::Notice& notice : board.notices(call.uid))
    if (matchesState(notice, state)) matching.append(notice);

  const bool idAsText = board.queryReply == NoticeBoard::QueryReply::TextId;
  QJsonArray page;
  for (qint64 i = start; i < matching.size() && i < start + size; ++i)
    page.append(noticeJson(matching.at(i), idAsText));
  QJsonObject reply{{QStringLiteral("code"), QStringLiteral("0")}, {QStringLiteral("msg"), QStringLiteral("success")}};
  // The count is of all matching notices, not of the page, so a client can tell whether more
  // follow: with 130 matches, start 120 and size 20 return 10 entries and a count of 130.
  if (board.queryReply != NoticeBoard::QueryReply::NoCount)
    reply.insert(QStringLiteral("count"), qint64(matching.size()));
  reply.insert(QStringLiteral("data"),
               board.queryReply == NoticeBoard::QueryReply::NullData ? QJsonValue(QJsonValue::Null) : QJsonValue(page));
  return HttpResponse::json(QJsonDocument(reply));
}

// "id": decimal ids joined by "," without spaces; anything else is refused whole.
std::optional<QList<qint64>> parseIds(const QString& joined) {
  QList<qint64> ids;
  // Empty parts are kept by the split, so "5,,7", a trailing comma and an empty text each fail as
  // a number and refuse the request.
  for (const QString& part : joined.split(u',')) {
    bool ok = false;
    const qint64 id = part.toLongLong(&ok);
    // toLongLong accepts white space around a number; the comparison with the trimmed part is what
    // refuses "5, 7".
    if (!ok || part.trimmed() != part) return std::nullopt;
    ids.append(id);
  }
  return ids;
}

// Marks notices read (state 1) or deletes them (state 2). Every check comes before the first
// change, so a refused request leaves the list as it was. An id that nobody holds is passed over
// and the reply is still a success.
HttpResponse updateNotices(RestCore& core, NoticeBoard& board, const RestCall& call) {
  if (auto missing = RestParams::missingKey(call, {"id", "state"})) return *missing;
  const qint64 state = RestParams::integer(call, "state").value_or(0);
  if (state != 1 && state != 2) return RestParams::failure(QStringLiteral("状态错误"));
  const std::optional<QList<qint64>> ids = parseIds(RestParams::text(call, "id"));
  if (!ids) return RestParams::failure(QStringLiteral("消息编号错误"));
  // One notice of another customer's refuses the whole request.
  for (qint64 id : *ids)
    if (const std::optional<qint64> owner = board.otherOwner(call.uid, id))
      return core.refuseForeign(call, QStringLiteral("消息"), *owner);
  // Fetched only after the ownership loop, since otherOwner() can add users to the board's hash
  // and so invalidate a reference taken earlier.
  QList<NoticeBoard::Notice>& notices = board.notices(call.uid);
  // Runs from the back because removeAt shifts the later entries down: removing index 2 of 4 moves
  // only index 3, which has already been visited.
  for (qsizetype i = notices.size() - 1; i >= 0; --i) {
    if (!ids->contains(notices.at(i).id)) continue;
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
  // Going through of() attaches the broker to the board before a request can ask for notices. The
  // handlers keep references to these three objects, which must therefore outlive the routes.
  NoticeBoard& board = NoticeBoard::of(broker);
  AccountBook& book = AccountBook::of(broker);
  core.handle("POST", "FinanceAppAPI/sysnotice/query",
              [&board](const RestCall& call) { return queryNotices(board, call); });
  core.handle("POST", "FinanceAppAPI/sysnotice/update",
              [&core, &board](const RestCall& call) { return updateNotices(core, board, call); });
  // The version is read when the request arrives, so a change made in the book after installation
  // shows in the next reply.
  core.handle("POST", "FinanceAppAPI/version/queryAppVersion",
              [&book](const RestCall&) { return RestCore::ok(book.version); });
  // Pictures of notice bodies: the request is what matters (the recorder keeps
  // it and the broker says so); there is no picture behind it.
  core.handle("GET", QString::fromLatin1(NoticeBoard::kPicturePath), [](const RestCall& call) {
    qWarning("local broker: notice picture requested: %s", qPrintable(call.request.path));
    return HttpResponse::notFound();
  });
}

}  // namespace

QD_BROKER_MODULE(api_notices, installNotices)
