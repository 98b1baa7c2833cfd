#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class LocalBroker;

// The broker's system notices, kept per user while it runs. The demo user
// starts with more than a hundred notices (read and unread, bodies with
// leading white space, markup, pictures on the broker and on the local disk,
// and links of several schemes); any other user starts with none. Tests
// replace a user's notices, pick a reply variant and announce new notices.
class NoticeBoard {
 public:
  struct Notice {
    qint64 id = 0;
    QString name;
    QString html;
    QString createTime;
    bool read = false;
  };

  // How the query answers a good request.
  enum class QueryReply {
    Normal,    // {"code","msg","count","data":[...]}
    NullData,  // "data": null
    NoCount,   // no "count"
    TextId,    // every "id" as text
  };

  // Where pictures of the seeded bodies point on the broker itself; the
  // broker records every request, so tests can tell whether one was fetched.
  static constexpr char kPicturePath[] = "/notice/pictures/banner.png";
  static constexpr int kSeededCount = 130;

  static NoticeBoard& of(LocalBroker& broker);

  // The user's notices, newest first (the demo user's seeded on first use).
  QList<Notice>& notices(qint64 uid);
  void setNotices(qint64 uid, QList<Notice> notices);
  // A customer other than `uid` holding notice `id` while `uid` does not, or nothing.
  std::optional<qint64> otherOwner(qint64 uid, qint64 id);

  QueryReply queryReply = QueryReply::Normal;

  // Adds an unread notice in front of the user's list and pushes type 255 on
  // every open trade connection; answers how many connections got the push.
  int announce(qint64 uid, const Notice& notice);

  // Small lists for the unread probe: every notice read, or exactly one unread.
  static QList<Notice> allRead();
  static QList<Notice> oneUnread();
  // The demo user's start list; pictures point at `restBaseUrl`.
  static QList<Notice> seeded(const QString& restBaseUrl);

  // Set by the module that installs the notice routes.
  void attach(LocalBroker* broker) { broker_ = broker; }

 private:
  LocalBroker* broker_ = nullptr;
  QHash<qint64, QList<Notice>> byUser_;
};
