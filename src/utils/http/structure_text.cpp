#include "utils/http/structure_text.h"

#include "utils/common/decimal_text.h"
#include "utils/common/grapheme_text.h"
#include "utils/common/qd_utils.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

const QSet<QString>& ConsoleMask::replyKeys() {
  static const QSet<QString> keys{QStringLiteral("token"), QStringLiteral("password"), QStringLiteral("captcha"),
                                  QStringLiteral("pwd"), QStringLiteral("passwd"), QStringLiteral("retPasswd"),
                                  QStringLiteral("oldPwd"), QStringLiteral("newPwd"), QStringLiteral("repeatNewPwd"),
                                  // Personal data of bank cards.
                                  QStringLiteral("cardNo"), QStringLiteral("cardNoEdit"), QStringLiteral("bankAccount"),
                                  QStringLiteral("bankUser"), QStringLiteral("branchName"), QStringLiteral("email")};
  return keys;
}

QString ConsoleMask::maskedText(const QString& key, const QString& text) {
  static const QSet<QString> numbers{QStringLiteral("cardNo"), QStringLiteral("cardNoEdit"),
                                     QStringLiteral("bankAccount")};
  if (numbers.contains(key)) return text.size() > 4 ? QStringLiteral("****") + text.right(4) : mask();
  if (key == QLatin1String("email")) {
    // Only the parts before the first "@" and after the last one show: the
    // pieces between them are left out before the text is split.
    const qsizetype first = text.indexOf(u'@');
    const qsizetype last = text.lastIndexOf(u'@');
    return QDUtils::emailStar(first == last ? text : text.left(first + 1) + text.mid(last + 1));
  }
  return mask();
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
      out.insert(key, keys.contains(key) ? OrderedJsonValue(ConsoleMask::maskedText(
                                               key, inner.isString() ? inner.toString() : QString()))
                                         : maskedValue(inner, keys));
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
  return QString::fromLatin1(
      QUrl::toPercentEncoding(QString::fromUtf8(maskedValue(parsed->value(QStringLiteral("v")), keys).toJson())));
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
      const QString plain = QUrl::fromPercentEncoding(pair.mid(eq + 1).toUtf8());
      out.append(rawKey + u'=' +
                 QString::fromLatin1(QUrl::toPercentEncoding(maskedText(key, eq < 0 ? QString() : plain), "*@")));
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

namespace {

// The writer walks either form of a value: the ordered one the client builds,
// or a reply as Qt decoded it, read in place so that a huge reply costs no
// more than the part that is printed.
bool isMapValue(const OrderedJsonValue& value) { return value.isMap(); }
bool isMapValue(const QJsonValue& value) { return value.isObject(); }
bool isListValue(const OrderedJsonValue& value) { return value.isArray(); }
bool isListValue(const QJsonValue& value) { return value.isArray(); }
const OrderedJsonMap& mapOf(const OrderedJsonValue& value) { return value.toMap(); }
QJsonObject mapOf(const QJsonValue& value) { return value.toObject(); }
const QList<OrderedJsonValue>& listOf(const OrderedJsonValue& value) { return value.toArray(); }
QJsonArray listOf(const QJsonValue& value) { return value.toArray(); }
QString textOf(const OrderedJsonValue& value) { return scalarText(value); }
QString textOf(const QJsonValue& value) {
  // A text is taken as it stands: the ordered copy would copy it once more.
  return value.isString() ? value.toString() : scalarText(OrderedJsonValue::fromJsonValue(value));
}

// Calls `visit(key, value)` for each entry in order until it answers false.
template <class Visit>
void eachEntry(const OrderedJsonMap& map, Visit visit) {
  for (const auto& [key, value] : map)
    if (!visit(key, value)) return;
}
template <class Visit>
void eachEntry(const QJsonObject& map, Visit visit) {
  for (auto it = map.begin(); it != map.end(); ++it)
    if (!visit(it.key(), QJsonValue(it.value()))) return;
}
template <class Visit>
void eachItem(const QList<OrderedJsonValue>& list, Visit visit) {
  for (const OrderedJsonValue& value : list)
    if (!visit(value)) return;
}
template <class Visit>
void eachItem(const QJsonArray& list, Visit visit) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (!visit(QJsonValue(*it))) return;
}

// Writes the structure text while keeping to the limits: levels below the
// depth limit print as one mark, and writing stops once the text is full.
class StructureWriter {
 public:
  StructureWriter(const QSet<QString>& masked, const StructureLimits& limits) : masked_(masked), limits_(limits) {}

  template <class Map>
  void map(const Map& map, int indentation, int depth) {
    if (full()) return;
    out_ += u'{';
    bool first = true;
    eachEntry(map, [&](const QString& key, const auto& value) {
      if (full()) return false;
      out_ += first ? QStringLiteral("\n") : QStringLiteral(",\n");
      first = false;
      out_ += QString(indentation, u' ') + u'"';
      fit(key);
      out_ += QStringLiteral("\" : ");
      if (masked_.contains(key)) {
        out_ += u'"';
        fit(ConsoleMask::maskedText(key, value.isString() ? value.toString() : QString()));
        out_ += u'"';
      } else if (isMapValue(value) || isListValue(value)) {
        nested(value, indentation + 2, depth + 1, false);
      } else {
        scalar(value);
      }
      return true;
    });
    out_ += u'\n' + QString(qMax(0, indentation - 2), u' ') + u'}';
  }

  template <class List>
  void list(const List& list, int indentation, int depth) {
    if (full()) return;
    out_ += u'[';
    bool first = true;
    eachItem(list, [&](const auto& value) {
      if (full()) return false;
      out_ += first ? QStringLiteral("\n") : QStringLiteral(",\n");
      first = false;
      out_ += QString(indentation, u' ');
      if (isListValue(value) || isMapValue(value)) {
        nested(value, indentation + 2, depth + 1, isMapValue(value));
      } else {
        scalar(value);
      }
      return true;
    });
    out_ += u'\n' + QString(qMax(0, indentation - 2), u' ') + u']';
  }

  QString finish(qsizetype sourceBytes) {
    if (!full()) return out_;
    out_.truncate(GraphemeText::unitsWithin(out_, limits_.maxChars));
    out_ += QStringLiteral("\n… [cut: %1 characters shown").arg(out_.size());
    if (sourceBytes >= 0) out_ += QStringLiteral(" of a %1-byte body").arg(sourceBytes);
    out_ += u']';
    return out_;
  }

 private:
  // A map inside a list is quoted, as the console has always written it.
  template <class Value>
  void nested(const Value& value, int indentation, int depth, bool quoted) {
    if (depth > limits_.maxDepth) {
      out_ += QStringLiteral("\"…\"");
      return;
    }
    if (quoted) out_ += u'"';
    if (isMapValue(value)) {
      map(mapOf(value), indentation, depth);
    } else {
      list(listOf(value), indentation, depth);
    }
    if (quoted) out_ += u'"';
  }

  template <class Value>
  void scalar(const Value& value) {
    out_ += u'"';
    fit(textOf(value));
    out_ += u'"';
  }

  // Appends as much of `text` as the output has room for (and one character
  // more, so that the cut shows): a value of megabytes is never appended
  // whole only to be cut.
  void fit(QStringView text) {
    const qsizetype room = qMax<qsizetype>(0, limits_.maxChars - out_.size() + 1);
    out_ += text.left(room);
  }

  bool full() {
    if (out_.size() > limits_.maxChars) cut_ = true;
    return cut_;
  }

  const QSet<QString>& masked_;
  StructureLimits limits_;
  QString out_;
  bool cut_ = false;
};

template <class Value>
QString limitedStructureText(const Value& value, const QSet<QString>& masked, const StructureLimits& limits,
                             qsizetype sourceBytes) {
  StructureWriter writer(masked, limits);
  if (isMapValue(value)) {
    writer.map(mapOf(value), 2, 0);
  } else if (isListValue(value)) {
    writer.list(listOf(value), 2, 0);
  } else {
    return cutText(textOf(value), limits.maxChars);
  }
  return writer.finish(sourceBytes);
}

}  // namespace

QString Map2StringEx::mapToStructureString(const OrderedJsonMap& map, const QSet<QString>& masked, int indentation) {
  StructureWriter writer(masked, StructureLimits::none());
  writer.map(map, indentation, 0);
  return writer.finish(-1);
}

QString List2StringEx::listToStructureString(const QList<OrderedJsonValue>& list, const QSet<QString>& masked,
                                             int indentation) {
  StructureWriter writer(masked, StructureLimits::none());
  writer.list(list, indentation, 0);
  return writer.finish(-1);
}

QString structureText(const OrderedJsonValue& value, const QSet<QString>& masked) {
  return structureText(value, masked, StructureLimits::none());
}

QString structureText(const OrderedJsonValue& value, const QSet<QString>& masked, const StructureLimits& limits,
                      qsizetype sourceBytes) {
  return limitedStructureText(value, masked, limits, sourceBytes);
}

QString structureText(const QJsonValue& value, const QSet<QString>& masked, const StructureLimits& limits,
                      qsizetype sourceBytes) {
  return limitedStructureText(value, masked, limits, sourceBytes);
}

QString cutText(const QString& text, qsizetype maxChars) {
  if (text.size() <= maxChars) return text;
  const qsizetype kept = GraphemeText::unitsWithin(text, maxChars);
  return text.left(kept) + QStringLiteral("\n… [cut: %1 of %2 characters shown]").arg(kept).arg(text.size());
}
