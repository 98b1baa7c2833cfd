#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <list>

// The wrong login-password tries at sign-in names that are no customer's,
// kept in bounded memory whatever names arrive: a name is held as a keyed
// 64-bit hash of it (the key drawn for each run, so that no one can choose
// names that meet), at most kMaxNames of them at once, and past that the
// name whose last try is oldest is forgotten. Forgetting only ever lets a
// name that is no one's be tried again sooner; customers' counts are kept
// apart, exactly (PasswordTries).
//
// Times are on a clock that never goes back, so that the names stay in the
// order of their last tries.
class PasswordTriesByName {
 public:
  static constexpr qsizetype kMaxNames = 100'000;

  PasswordTriesByName();

  // How many tries at `name` are counted at or after `since`; names whose
  // last try is before it are forgotten on the way.
  qsizetype countSince(const QString& name, qint64 since);
  // A wrong try at `name` at `at`, no earlier than any before.
  void add(const QString& name, qint64 at);

  qsizetype size() const { return qsizetype(order_.size()); }

  // Drops the tries before `since` from the front of `tries` (oldest first).
  static void dropBefore(QList<qint64>& tries, qint64 since);

 private:
  struct Name {
    quint64 key;
    QList<qint64> tries;  // oldest first
  };
  using Order = std::list<Name>;  // by last try, oldest first

  quint64 keyOf(const QString& name) const;
  void forgetBefore(qint64 since);

  size_t seed_;
  Order order_;
  QHash<quint64, Order::iterator> byKey_;
};
