#pragma once

#include "utils/common/ordered_json_map.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

// Addresses and query strings of REST requests.
class RequestUrl {
 public:
  // Base and path joined with exactly one slash between them, so that
  // "/FinanceAppAPI/x" and "FinanceAppAPI/x" reach the same address.
  static QString join(const QString& base, const QString& path);

  // A parameter as the query carries it: text unchanged, numbers and flags
  // as their text, null as empty text, nested lists and maps as compact JSON.
  static QString queryValueText(const OrderedJsonValue& value);

  // "key=value&…" in the map's order, keys and values percent-encoded in
  // full (only letters, digits and "-._~" stay), so that "+" arrives as "+"
  // and never as a space.
  static QByteArray encodeQuery(const OrderedJsonMap& params);

  // The joined address, with `params` as its query when given.
  static QUrl build(const QString& base, const QString& path, const OrderedJsonMap* params = nullptr);
};
