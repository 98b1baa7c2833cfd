/*
 * Turns a base, a path and an ordered parameter map into one request address. build joins the two
 * parts first, and encodeQuery then walks the map, passing each value through queryValueText
 * before it is percent-encoded. Nothing is kept between calls.
 */
#include "utils/http/request_url.h"

QString RequestUrl::join(const QString& base, const QString& path) {
  if (base.isEmpty()) return path;
  if (path.isEmpty()) return base;
  const bool baseSlash = base.endsWith(u'/');
  const bool pathSlash = path.startsWith(u'/');
  if (baseSlash && pathSlash) return base + path.mid(1);
  if (!baseSlash && !pathSlash) return base + u'/' + path;
  return base + path;
}

QString RequestUrl::queryValueText(const OrderedJsonValue& value) {
  switch (value.type()) {
    case OrderedJsonValue::Type::Null: return QString();
    case OrderedJsonValue::Type::String: return value.toString();
    case OrderedJsonValue::Type::Integer: return QString::number(value.toInteger());
    case OrderedJsonValue::Type::Double: {
      // Same text as the number has in the JSON body.
      return QString::fromUtf8(value.toJson());
    }
    case OrderedJsonValue::Type::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case OrderedJsonValue::Type::Map:
    case OrderedJsonValue::Type::Array: return QString::fromUtf8(value.toJson());
  }
  return QString();
}

QByteArray RequestUrl::encodeQuery(const OrderedJsonMap& params) {
  QByteArray out;
  for (const auto& [key, value] : params) {
    // Each pair adds at least its "=", so out is empty only before the first pair, even when a key
    // and its value are both empty.
    if (!out.isEmpty()) out += '&';
    out += QUrl::toPercentEncoding(key);
    out += '=';
    out += QUrl::toPercentEncoding(queryValueText(value));
  }
  return out;
}

QUrl RequestUrl::build(const QString& base, const QString& path, const OrderedJsonMap* params) {
  QUrl url(join(base, path));
  // An empty map counts as none: a query already in the joined address then stays, while a filled
  // map replaces it.
  if (params != nullptr && !params->isEmpty())
    url.setQuery(QString::fromLatin1(encodeQuery(*params)), QUrl::StrictMode);
  return url;
}
