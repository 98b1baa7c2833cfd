/*
 * Counts tries per hashed name with two linked structures: order_ holds the entries by last try,
 * and byKey_ finds an entry by its hash. Both must change together, or byKey_ would keep an
 * iterator to an erased entry. Callers pass times that never decrease, which lets stale names be
 * dropped from the front alone.
 */
#include "api_account/password_tries_by_name.h"

#include <QRandomGenerator>

PasswordTriesByName::PasswordTriesByName() : seed_(size_t(QRandomGenerator::system()->generate64())) {}

quint64 PasswordTriesByName::keyOf(const QString& name) const { return quint64(qHash(QStringView(name), seed_)); }

void PasswordTriesByName::forgetBefore(qint64 since) {
  while (!order_.empty() && (order_.front().tries.isEmpty() || order_.front().tries.constLast() < since)) {
    byKey_.remove(order_.front().key);
    order_.pop_front();
  }
}

qsizetype PasswordTriesByName::countSince(const QString& name, qint64 since) {
  forgetBefore(since);
  const auto found = byKey_.constFind(keyOf(name));
  if (found == byKey_.constEnd()) return 0;
  QList<qint64>& tries = (*found)->tries;
  dropBefore(tries, since);
  return tries.size();
}

void PasswordTriesByName::dropBefore(QList<qint64>& tries, qint64 since) {
  qsizetype old = 0;
  while (old < tries.size() && tries.at(old) < since) ++old;
  tries.remove(0, old);
}

void PasswordTriesByName::add(const QString& name, qint64 at) {
  const quint64 key = keyOf(name);
  const auto found = byKey_.constFind(key);
  if (found != byKey_.constEnd()) {
    const Order::iterator entry = *found;
    entry->tries.append(at);
    // Moves the entry to the back as the latest tried. Splicing keeps list iterators valid, so the
    // one in byKey_ needs no update.
    order_.splice(order_.end(), order_, entry);
    return;
  }
  if (qsizetype(order_.size()) >= kMaxNames) {
    byKey_.remove(order_.front().key);
    order_.pop_front();
  }
  order_.push_back(Name{key, {at}});
  byKey_.insert(key, std::prev(order_.end()));
}
