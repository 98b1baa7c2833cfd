/*
 * Keeps a list of notices per user in byUser_ and builds the lists that users and tests start
 * from. A list comes into being when notices() is first asked for it: seeded for the demo user,
 * empty for another. of() hands over the broker beforehand, because the seeded bodies need its
 * address and announce() pushes through it. Lists run newest first, so additions go to the front.
 */
#include "notice_board.h"

#include "demo_account.h"
#include "local_broker.h"
#include "trade/trade_server.h"

#include <algorithm>

namespace {

constexpr quint8 kNoticePushType = 255;

NoticeBoard::Notice notice(qint64 id, const QString& name, const QString& html, const QString& time, bool read) {
  return NoticeBoard::Notice{id, name, html, time, read};
}

// The hand-written notices at the head of the demo user's list: each shows
// one way a server body can be shaped.
QList<NoticeBoard::Notice> featuredNotices(const QString& restBaseUrl) {
  // kPicturePath starts with a slash, so slashes ending the base are cut first; otherwise the
  // picture's path would begin with a double one.
  QString base = restBaseUrl;
  while (base.endsWith(u'/')) base.chop(1);
  const QString picture = base + QString::fromLatin1(NoticeBoard::kPicturePath);
  // seeded() takes this list's length off kSeededCount, so an entry added here displaces a routine
  // notice and the total stays 130.
  return {
      notice(1130, QStringLiteral("系统升级通知"),
             QStringLiteral("\n   \t<p>  尊敬的客户：本公司将于<b>12月20日 22:00</b>至次日 06:00 进行系统升级，"
                            "期间暂停交易服务，请提前做好安排。升级完成后请重新登录客户端。</p>"),
             QStringLiteral("2026-12-14 09:30:00"), false),
      notice(1129, QStringLiteral("港股通假期安排"),
             QStringLiteral("<html><head><style>p{color:red}</style><title>假期</title></head><body>"
                            "<div><span></span><h3>圣诞节期间港股休市安排如下</h3><ul><li>12月25日 休市</li>"
                            "<li>12月26日 休市</li></ul></div></body></html>"),
             QStringLiteral("2026-12-13 15:00:00"), false),
      notice(1128, QStringLiteral("交易系统维护图示"),
             QStringLiteral("<p>维护期间的交易入口如下图所示。</p><p><img src=\"%1\" width=\"200\" height=\"80\"></p>")
                 .arg(picture),
             QStringLiteral("2026-12-12 10:00:00"), true),
      notice(1127, QStringLiteral("本地图片说明"),
             QStringLiteral("<p>请参阅说明图片。</p><p><img src=\"file:///usr/share/pixmaps/notice-picture.png\"></p>"),
             QStringLiteral("2026-12-11 10:00:00"), false),
      notice(1126, QStringLiteral("风险提示"),
             QStringLiteral(
                 "<p>投资有风险，入市需谨慎。<a href=\"https://example.invalid/risk\">了解更多</a>，"
                 "<a href=\"javascript:alert(1)\">立即查看</a>，<a href=\"file:///etc/hosts\">本地文件</a>。</p>"),
             QStringLiteral("2026-12-10 08:00:00"), true),
  };
}

}  // namespace

NoticeBoard& NoticeBoard::of(LocalBroker& broker) {
  NoticeBoard& board = broker.component<NoticeBoard>();
  // Must come before the demo user's first notices() call: without a broker that call would store
  // an empty list, which is not seeded later.
  board.attach(&broker);
  return board;
}

QList<NoticeBoard::Notice>& NoticeBoard::notices(qint64 uid) {
  auto it = byUser_.find(uid);
  if (it == byUser_.end()) {
    QList<Notice> start;
    if (uid == DemoAccount::kUserId && broker_) start = seeded(broker_->baseUrl(ServerKind::Rest));
    // Stored even when empty, so a user whose notices were all deleted does not get them back. The
    // returned reference points into the hash; do not keep it across a call that may add a user.
    it = byUser_.insert(uid, start);
  }
  return *it;
}

void NoticeBoard::setNotices(qint64 uid, QList<Notice> notices) { byUser_.insert(uid, std::move(notices)); }

std::optional<qint64> NoticeBoard::otherOwner(qint64 uid, qint64 id) {
  const auto holds = [id](const QList<Notice>& list) {
    return std::any_of(list.begin(), list.end(), [id](const Notice& n) { return n.id == id; });
  };
  // An id that both users hold counts as the user's own, whoever else has it.
  if (holds(notices(uid))) return std::nullopt;
  notices(DemoAccount::kUserId);  // the one seeded list, whoever asks first
  for (auto it = byUser_.cbegin(); it != byUser_.cend(); ++it)
    if (it.key() != uid && holds(*it)) return it.key();
  return std::nullopt;
}

int NoticeBoard::announce(qint64 uid, const Notice& added) {
  Notice unread = added;
  unread.read = false;
  // The notice is in the list before the push goes out, so a client that queries on the push finds
  // it. Without a broker it is still added.
  notices(uid).prepend(unread);
  if (!broker_) return 0;
  return broker_->component<TradeServer>().push(kNoticePushType);
}

QList<NoticeBoard::Notice> NoticeBoard::allRead() {
  return {notice(2, QStringLiteral("开户成功"), QStringLiteral("<p>您的证券账户已开通。</p>"),
                 QStringLiteral("2026-12-01 09:00:00"), true),
          notice(1, QStringLiteral("欢迎使用"), QStringLiteral("<p>欢迎使用本客户端。</p>"),
                 QStringLiteral("2026-11-30 09:00:00"), true)};
}

QList<NoticeBoard::Notice> NoticeBoard::oneUnread() {
  QList<Notice> list = allRead();
  list.prepend(notice(3, QStringLiteral("新股认购开放"), QStringLiteral("<p>多只新股开放认购。</p>"),
                      QStringLiteral("2026-12-02 12:00:00"), false));
  return list;
}

QList<NoticeBoard::Notice> NoticeBoard::seeded(const QString& restBaseUrl) {
  QList<Notice> list = featuredNotices(restBaseUrl);
  // Routine notices fill the rest: every third one unread, one a day back.
  for (qint64 id = kSeededCount - list.size(); id >= 1; --id) {
    // Months are taken as 28 days, so that each date exists. Id 125 is 5 days back and gets
    // 2026-12-23; id 102 is 28 back, which moves the month to 11 and leaves day 28; id 1 ends at
    // 2026-08-11.
    const int daysBack = int(kSeededCount - id);
    const QString day = QStringLiteral("2026-%1-%2 09:00:00")
                            .arg(12 - daysBack / 28, 2, 10, QLatin1Char('0'))
                            .arg(28 - daysBack % 28, 2, 10, QLatin1Char('0'));
    list.append(
        notice(1000 + id, QStringLiteral("每日市场简报 %1").arg(id),
               QStringLiteral("<p>今日市场概览第 %1 期：恒生指数、上证指数与纳斯达克指数走势回顾。</p>").arg(id), day,
               id % 3 != 0));
  }
  return list;
}
