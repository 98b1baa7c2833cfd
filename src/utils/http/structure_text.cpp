#include "utils/http/structure_text.h"

#include "utils/common/decimal_text.h"

#include <QUrlQuery>

const QSet<QString>& ConsoleMask::replyKeys() {
  static const QSet<QString> keys{
      QStringLiteral("token"),  QStringLiteral("password"),  QStringLiteral("captcha"),
      QStringLiteral("pwd"),    QStringLiteral("passwd"),    QStringLiteral("retPasswd"),
      QStringLiteral("oldPwd"), QStringLiteral("newPwd"),    QStringLiteral("repeatNewPwd")};
  return keys;
}

const QSet<QString>& ConsoleMask::requestKeys() {
  static const QSet<QString> keys = [] {
    QSet<QString> k = replyKeys();
    k.insert(QStringLiteral("code"));
    return k;
  }();
  return keys;
}

namespace {

// A copy of `value` with every entry under a masked key replaced, at any depth.
OrderedJsonValue maskedValue(const OrderedJsonValue& value, const QSet<QString>& keys) {
  if (value.isMap()) {
    OrderedJsonMap out;
    for (const auto& [key, inner] : value.toMap()) {
      out.insert(key, keys.contains(key) ? OrderedJsonValue(ConsoleMask::mask()) : maskedValue(inner, keys));
    }
    return out;
  }
  if (value.isArray()) {
    QList<OrderedJsonValue> out;
    for (const OrderedJsonValue& inner : value.toArray()) out.append(maskedValue(inner, keys));
    return out;
  }
  return value;
}

// A query value that carries a nested map or list is masked inside.
QString maskedQueryValue(const QString& encoded, const QSet<QString>& keys) {
  const QByteArray text = QByteArray::fromPercentEncoding(encoded.toUtf8());
  if (!text.startsWith('{') && !text.startsWith('[')) return encoded;
  const auto parsed = OrderedJsonMap::parse("{\"v\":" + text + '}');
  if (!parsed) return encoded;
  return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(maskedValue(parsed->value(QStringLiteral("v")), keys).toJson())));
}

}  // namespace

QString ConsoleMask::maskedUrl(const QUrl& url, const QSet<QString>& keys) {
  if (!url.hasQuery()) return url.toString();
  // Work on the encoded pairs so that the rest of the query prints exactly as sent.
  const QStringList pairs = url.query(QUrl::FullyEncoded).split(u'&');
  QStringList out;
  out.reserve(pairs.size());
  for (const QString& pair : pairs) {
    const qsizetype eq = pair.indexOf(u'=');
    const QString rawKey = eq < 0 ? pair : pair.left(eq);
    const QString key = QUrl::fromPercentEncoding(rawKey.toUtf8());
    if (keys.contains(key)) {
      out.append(rawKey + u'=' + mask());
    } else {
      out.append(eq < 0 ? pair : rawKey + u'=' + maskedQueryValue(pair.mid(eq + 1), keys));
    }
  }
  QUrl bare(url);
  bare.setQuery(QString());
  return bare.toString(QUrl::RemoveQuery) + u'?' + out.join(u'&');
}

QString scalarText(const OrderedJsonValue& value) {
  switch (value.type()) {
    case OrderedJsonValue::Type::String: return value.toString();
    case OrderedJsonValue::Type::Integer: return QString::number(value.toInteger());
    case OrderedJsonValue::Type::Double: return DecimalText::shortest(value.toDouble());
    case OrderedJsonValue::Type::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case OrderedJsonValue::Type::Null: return QStringLiteral("null");
    case OrderedJsonValue::Type::Map:
    case OrderedJsonValue::Type::Array: return QString::fromUtf8(value.toJson());
  }
  return {};
}

QString Map2StringEx::mapToStructureString(const OrderedJsonMap& map, const QSet<QString>& masked, int indentation) {
  const QString pad(indentation, u' ');
  const QString closePad(qMax(0, indentation - 2), u' ');
  QString out = QStringLiteral("{");
  bool first = true;
  for (const auto& [key, value] : map) {
    out += first ? QStringLiteral("\n") : QStringLiteral(",\n");
    first = false;
    out += pad + u'"' + key + QStringLiteral("\" : ");
    if (masked.contains(key)) {
      out += u'"' + ConsoleMask::mask() + u'"';
    } else if (value.isMap()) {
      out += mapToStructureString(value.toMap(), masked, indentation + 2);
    } else if (value.isArray()) {
      out += List2StringEx::listToStructureString(value.toArray(), masked, indentation + 2);
    } else {
      out += u'"' + scalarText(value) + u'"';
    }
  }
  out += u'\n' + closePad + u'}';
  return out;
}

QString List2StringEx::listToStructureString(const QList<OrderedJsonValue>& list, const QSet<QString>& masked,
                                             int indentation) {
  const QString pad(indentation, u' ');
  const QString closePad(qMax(0, indentation - 2), u' ');
  QString out = QStringLiteral("[");
  bool first = true;
  for (const OrderedJsonValue& value : list) {
    out += first ? QStringLiteral("\n") : QStringLiteral(",\n");
    first = false;
    out += pad;
    if (value.isArray()) {
      out += listToStructureString(value.toArray(), masked, indentation + 2);
    } else if (value.isMap()) {
      out += u'"' + Map2StringEx::mapToStructureString(value.toMap(), masked, indentation + 2) + u'"';
    } else {
      out += u'"' + scalarText(value) + u'"';
    }
  }
  out += u'\n' + closePad + u']';
  return out;
}

QString structureText(const OrderedJsonValue& value, const QSet<QString>& masked) {
  if (value.isMap()) return Map2StringEx::mapToStructureString(value.toMap(), masked);
  if (value.isArray()) return List2StringEx::listToStructureString(value.toArray(), masked);
  return scalarText(value);
}
