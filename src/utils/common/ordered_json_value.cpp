/*
 * Holds one JSON value as a type tag plus the field that belongs to it, and converts it to JSON
 * text and to and from Qt's JSON types. The tag decides which field counts, so readers, writers
 * and comparison check it first. Writing appends to one buffer passed down through nested maps and
 * arrays, with helpers for strings and doubles. Maps call back into values for their entries, so
 * the two classes recurse into each other.
 */
#include "utils/common/ordered_json_value.h"

#include "utils/common/ordered_json_map.h"

#include <QJsonArray>
#include <QVariant>

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Lives until the program ends, so that toMap() can return a reference even when the value holds
// no map.
const OrderedJsonMap& emptyMap() {
  static const OrderedJsonMap empty;
  return empty;
}

const QList<OrderedJsonValue>& emptyArray() {
  static const QList<OrderedJsonValue> empty;
  return empty;
}

void appendHex4(QByteArray& out, char16_t unit) {
  static const char digits[] = "0123456789abcdef";
  out += "\\u";
  out += digits[(unit >> 12) & 0xF];
  out += digits[(unit >> 8) & 0xF];
  out += digits[(unit >> 4) & 0xF];
  out += digits[unit & 0xF];
}

// Writes one code point in one to four bytes, six bits in each byte after the first: U+00E9
// becomes C3 A9, and U+1F600 becomes F0 9F 98 80.
void appendUtf8(QByteArray& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Escapes like JSON.stringify: the short escapes, \u00xx for other control
// characters and \udxxx for unpaired surrogates; everything else as UTF-8.
void appendString(QByteArray& out, const QString& text) {
  out += '"';
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = text.at(i).unicode();
    switch (u) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\b': out += "\\b"; continue;
      case '\f': out += "\\f"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      default: break;
    }
    if (u < 0x20) {
      appendHex4(out, u);
    } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
      // Both halves are joined into one code point, and the extra step of the index skips the low
      // half, which would otherwise be written again as an unpaired surrogate.
      appendUtf8(out, QChar::surrogateToUcs4(u, text.at(i + 1).unicode()));
      ++i;
    } else if (QChar::isSurrogate(u)) {
      appendHex4(out, u);
    } else {
      appendUtf8(out, u);
    }
  }
  out += '"';
}

// A double in the shortest text that reads back to it, laid out the way
// JavaScript's Number-to-string does.
void appendDouble(QByteArray& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  if (value == 0) {
    out += '0';  // also for -0
    return;
  }
  // The longest shortest-form double, such as -1.7976931348623157e+308, takes 24 characters, so
  // the conversion cannot run out of room.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view sci(buf, size_t(res.ptr - buf));
  if (sci.front() == '-') {
    out += '-';
    sci.remove_prefix(1);
  }
  const size_t ePos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, ePos))
    if (c != '.') digits += c;
  int exponent = 0;
  // The plus sign is stepped over because std::from_chars accepts a leading minus but not a plus.
  std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
  const int k = int(digits.size());
  // The value equals 0.DIGITS times ten to the power n, and n picks the layout. For 12.5 the text
  // is 1.25e+01, so the digits are 125, k is 3 and n is 2.
  const int n = exponent + 1;  // position of the decimal point
  // Whole numbers: 1500 has digits 15 and n = 4, so two zeros are added. The result has no
  // fraction, so a Double of 1500 is read back by the parser as an Integer.
  if (k <= n && n <= 21) {
    out += QByteArray::fromStdString(digits);
    out += QByteArray(n - k, '0');
  } else if (0 < n && n <= 21) {
    // The point falls inside the digits: 125 with n = 2 gives 12.5.
    out += QByteArray::fromStdString(digits.substr(0, size_t(n)));
    out += '.';
    out += QByteArray::fromStdString(digits.substr(size_t(n)));
  } else if (-6 < n && n <= 0) {
    // Small fractions: 0.00125 has digits 125 and n = -2, so two zeros follow the point. The
    // smallest n taken here is -5, as in 0.000001.
    out += "0.";
    out += QByteArray(-n, '0');
    out += QByteArray::fromStdString(digits);
  } else {
    // Exponent form for the rest: 1e21 has n = 22 and gives 1e+21, and 1.5e-9 has n = -8 and gives
    // 1.5e-9. A single digit gets no point.
    out += digits[0];
    if (k > 1) {
      out += '.';
      out += QByteArray::fromStdString(digits.substr(1));
    }
    out += 'e';
    out += (n - 1 >= 0) ? '+' : '-';
    out += QByteArray::number(std::abs(n - 1));
  }
}

}  // namespace

OrderedJsonValue::OrderedJsonValue(bool value) : type_(Type::Bool), bool_(value) {}
OrderedJsonValue::OrderedJsonValue(int value) : type_(Type::Integer), integer_(value) {}
OrderedJsonValue::OrderedJsonValue(unsigned value) : type_(Type::Integer), integer_(value) {}
OrderedJsonValue::OrderedJsonValue(long value) : type_(Type::Integer), integer_(value) {}
OrderedJsonValue::OrderedJsonValue(long long value) : type_(Type::Integer), integer_(value) {}
OrderedJsonValue::OrderedJsonValue(double value) : type_(Type::Double), double_(value) {}
OrderedJsonValue::OrderedJsonValue(const QString& value) : type_(Type::String), string_(value) {}
// A null pointer becomes a JSON null, while an empty literal stays a string.
OrderedJsonValue::OrderedJsonValue(const char* utf8)
    : type_(utf8 ? Type::String : Type::Null), string_(QString::fromUtf8(utf8)) {}
// Makes its own copy of the map, so later changes to the caller's map do not show in this value.
// Copies of the value then share that one map.
OrderedJsonValue::OrderedJsonValue(const OrderedJsonMap& value)
    : type_(Type::Map), map_(std::make_shared<const OrderedJsonMap>(value)) {}
OrderedJsonValue::OrderedJsonValue(const QList<OrderedJsonValue>& values)
    : type_(Type::Array), array_(std::make_shared<const QList<OrderedJsonValue>>(values)) {}

bool OrderedJsonValue::toBool(bool fallback) const { return isBool() ? bool_ : fallback; }

// Truncation is towards zero, so -2.7 gives -2. Strings and flags are not converted and give the
// fallback.
qint64 OrderedJsonValue::toInteger(qint64 fallback) const {
  if (isInteger()) return integer_;
  // Only doubles that fit are truncated; others would be undefined behaviour.
  if (isDouble() && std::isfinite(double_) && std::fabs(double_) < 9.2e18) return qint64(double_);
  return fallback;
}

double OrderedJsonValue::toDouble(double fallback) const {
  if (isDouble()) return double_;
  // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
  if (isInteger()) return double(integer_);
  return fallback;
}

QString OrderedJsonValue::toString(const QString& fallback) const { return isString() ? string_ : fallback; }

// The reference points into the shared map, so it is good only while some value still holds that
// map; copy the map to keep it longer.
const OrderedJsonMap& OrderedJsonValue::toMap() const { return isMap() ? *map_ : emptyMap(); }

const QList<OrderedJsonValue>& OrderedJsonValue::toArray() const { return isArray() ? *array_ : emptyArray(); }

QByteArray OrderedJsonValue::toJson() const {
  QByteArray out;
  appendJson(out);
  return out;
}

void OrderedJsonValue::appendJson(QByteArray& out) const {
  switch (type_) {
    case Type::Null: out += "null"; return;
    case Type::Bool: out += bool_ ? "true" : "false"; return;
    case Type::Integer: out += QByteArray::number(integer_); return;
    case Type::Double: appendDouble(out, double_); return;
    case Type::String: appendString(out, string_); return;
    case Type::Map: map_->appendJson(out); return;
    case Type::Array: {
      out += '[';
      bool first = true;
      // An empty array skips the loop and gives []. The comma goes before each element but the
      // first, so none trails.
      for (const auto& v : *array_) {
        if (!first) out += ',';
        first = false;
        v.appendJson(out);
      }
      out += ']';
      return;
    }
  }
}

OrderedJsonValue OrderedJsonValue::fromJsonValue(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::Bool: return OrderedJsonValue(value.toBool());
    case QJsonValue::Double: {
      // Qt keeps integral numbers that fit in 64 bits as integers.
      if (value.toVariant().typeId() == QMetaType::LongLong) return OrderedJsonValue(value.toInteger());
      return OrderedJsonValue(value.toDouble());
    }
    case QJsonValue::String: return OrderedJsonValue(value.toString());
    case QJsonValue::Array: {
      QList<OrderedJsonValue> values;
      const QJsonArray array = value.toArray();
      values.reserve(array.size());
      for (const auto& v : array) values.append(fromJsonValue(v));
      return OrderedJsonValue(values);
    }
    case QJsonValue::Object: return OrderedJsonValue(OrderedJsonMap::fromJsonObject(value.toObject()));
    // Undefined has no counterpart here and becomes null, like a real null.
    case QJsonValue::Null:
    case QJsonValue::Undefined: break;
  }
  return {};
}

QJsonValue OrderedJsonValue::toJsonValue() const {
  switch (type_) {
    case Type::Null: return QJsonValue(QJsonValue::Null);
    case Type::Bool: return bool_;
    case Type::Integer: return integer_;
    // NaN and the infinities turn into null, matching what the text writer gives for them.
    case Type::Double: return std::isfinite(double_) ? QJsonValue(double_) : QJsonValue(QJsonValue::Null);
    case Type::String: return string_;
    case Type::Map: return map_->toJsonObject();
    case Type::Array: {
      QJsonArray array;
      for (const auto& v : *array_) array.append(v.toJsonValue());
      return array;
    }
  }
  return {};
}

bool OrderedJsonValue::operator==(const OrderedJsonValue& other) const {
  // Types are not converted for comparison: Integer 1 and Double 1.0 differ.
  if (type_ != other.type_) return false;
  switch (type_) {
    case Type::Null: return true;
    case Type::Bool: return bool_ == other.bool_;
    case Type::Integer: return integer_ == other.integer_;
    // A NaN is unequal even to itself, so a value, array or map holding one may not equal its own
    // copy.
    case Type::Double: return double_ == other.double_;
    case Type::String: return string_ == other.string_;
    // Maps compare as entry lists, so the same keys and values in another order are not equal.
    case Type::Map: return *map_ == *other.map_;
    case Type::Array: return *array_ == *other.array_;
  }
  return false;
}
