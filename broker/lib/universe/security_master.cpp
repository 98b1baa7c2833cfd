/*
 * Copies the server edition's records once and indexes them by id and by inner code; both hashes
 * hold positions in that list, so a lookup gives a pointer into it, or null for an absent key, and
 * the list must not be reordered afterwards.
 */
#include "universe/security_master.h"

const SecurityMaster& SecurityMaster::instance() {
  static const SecurityMaster master;
  return master;
}

SecurityMaster::SecurityMaster() : records_(UniverseGenerator::records(UniverseGenerator::Edition::Server)) {
  byId_.reserve(records_.size());
  byInnerCode_.reserve(records_.size());
  for (qsizetype i = 0; i < records_.size(); ++i) {
    byId_.insert(records_[i].id, i);
    // insert would replace the earlier position, so this check keeps the first listing.
    if (!byInnerCode_.contains(records_[i].innerCode)) byInnerCode_.insert(records_[i].innerCode, i);
  }
}

const UniverseRecord* SecurityMaster::byId(qint64 id) const {
  const auto it = byId_.constFind(id);
  return it == byId_.constEnd() ? nullptr : &records_[*it];
}

const UniverseRecord* SecurityMaster::byInnerCode(const QString& innerCode) const {
  const auto it = byInnerCode_.constFind(innerCode);
  return it == byInnerCode_.constEnd() ? nullptr : &records_[*it];
}

const UniverseRecord* SecurityMaster::byIdText(const QString& id) const {
  bool ok = false;
  const qint64 value = id.trimmed().toLongLong(&ok);
  return ok ? byId(value) : nullptr;
}

QString SecurityMaster::currencyOf(int type) {
  switch (type) {
    case 1: return QStringLiteral("HKD");
    case 2: return QStringLiteral("USD");
    default: return QStringLiteral("CNY");
  }
}
