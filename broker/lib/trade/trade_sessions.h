#pragma once

#include <QHash>
#include <QString>

#include <optional>

// The trade server's sessions: which login token belongs to which user. Tests
// fill it directly; the REST login adds the token it hands out.
class TradeSessions {
 public:
  void add(const QString& token, qint64 userId) { users_.insert(token, userId); }
  void remove(const QString& token) { users_.remove(token); }
  void clear() { users_.clear(); }
  std::optional<qint64> userFor(const QString& token) const {
    const auto it = users_.constFind(token);
    if (it == users_.constEnd()) return std::nullopt;
    return *it;
  }

 private:
  QHash<QString, qint64> users_;
};
