#include "services/bean/common/json_text_field_reader.h"

#include "services/bean/common/base_response.h"
#include "services/bean/common/json_field_reader.h"

#include <QJsonArray>
#include <QVarLengthArray>

#include <simdjson.h>

#include <cctype>
#include <cmath>
#include <string_view>

struct JsonTextFieldReader::Members {
  struct Member {
    std::string_view key;  // UTF-8, into the parsed document
    simdjson::dom::element value;
  };
  // A record reads most of its members: one pass over the object, then each
  // look-up compares a few keys of mostly different lengths.
  QVarLengthArray<Member, 32> items;

  explicit Members(simdjson::dom::object object) {
    for (const simdjson::dom::key_value_pair field : object) items.append({field.key, field.value});
  }

  // The last member named `key` (Qt's decoder keeps the last of repeated keys).
  const simdjson::dom::element* find(const QString& key) const {
    const auto size = std::size_t(key.size());
    bool ascii = true;
    for (const QChar c : key) ascii = ascii && c.unicode() < 0x80;
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
      const std::string_view name = items[i].key;
      if (ascii) {
        if (name.size() != size) continue;
        std::size_t j = 0;
        while (j < size && uchar(name[j]) == key[qsizetype(j)].unicode()) ++j;
        if (j == size) return &items[i].value;
      } else if (QString::fromUtf8(name.data(), qsizetype(name.size())) == key) {
        return &items[i].value;
      }
    }
    return nullptr;
  }
};

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// Sixteen zeros: a number written with fewer after its point and an
// exponent above -100 is at least 10^-16 x 10^-99, far above the smallest
// double (about 4.9 x 10^-324).
constexpr std::string_view kUnderflowZeros = "0000000000000000";

QString utf8Text(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// A number as Qt's decoder stores it: an integral value within 64 bits as an
// integer (also when written 1.0 or 1e2), anything else as a double.
QJsonValue decodedNumber(const element& value) {
  switch (value.type()) {
    case element_type::INT64: return QJsonValue(qint64(value.get_int64().value_unsafe()));
    case element_type::UINT64: return QJsonValue(double(value.get_uint64().value_unsafe()));
    default: break;
  }
  const double d = value.get_double().value_unsafe();
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (std::trunc(d) == d && d >= -kLimit && d < kLimit) return QJsonValue(qint64(d));
  return QJsonValue(d);
}

QJsonValue decodedValue(const element& value) {
  switch (value.type()) {
    case element_type::OBJECT: {
      const simdjson::dom::object object = value.get_object().value_unsafe();
      QJsonObject out;
      for (const simdjson::dom::key_value_pair field : object)
        out.insert(utf8Text(field.key), decodedValue(field.value));
      return out;
    }
    case element_type::ARRAY: {
      const simdjson::dom::array items = value.get_array().value_unsafe();
      QJsonArray out;
      for (const element item : items) out.append(decodedValue(item));
      return out;
    }
    case element_type::STRING: return utf8Text(value.get_string().value_unsafe());
    case element_type::BOOL: return value.get_bool().value_unsafe();
    case element_type::NULL_VALUE: return QJsonValue(QJsonValue::Null);
    default: return decodedNumber(value);
  }
}

// Whether `token` (a JSON number) may fall below the smallest double: only
// an exponent of -100 or less (three digits after "e-") or a run of zeros
// after the point can take it there.
bool mayUnderflow(std::string_view token) {
  const std::size_t e = token.find_first_of("eE");
  if (e != std::string_view::npos && e + 1 < token.size() && token[e + 1] == '-' && token.size() - e - 2 >= 3)
    return true;
  return token.find(kUnderflowZeros) != std::string_view::npos;
}

// Whether any number of `text`, a JSON text the parser took, underflows to
// zero: the parser reads it as 0, while Qt's decoder refuses it (as it
// refuses one beyond the largest double, which the parser refuses too).
// Most texts hold no number that could: they are looked through quickly,
// and only one that might is read token by token, outside its strings.
bool underflows(std::string_view text) {
  bool candidate = text.find(kUnderflowZeros) != std::string_view::npos;
  for (std::size_t dash = text.find('-'); !candidate && dash != std::string_view::npos;
       dash = text.find('-', dash + 1)) {
    candidate = dash > 0 && (text[dash - 1] == 'e' || text[dash - 1] == 'E') && dash + 3 < text.size() &&
                std::isdigit(uchar(text[dash + 1])) && std::isdigit(uchar(text[dash + 2])) &&
                std::isdigit(uchar(text[dash + 3]));
  }
  if (!candidate) return false;
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (c == '"') {
      // To the closing quote, over escaped characters.
      for (++at; at < text.size() && text[at] != '"'; ++at)
        if (text[at] == '\\') ++at;
      ++at;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      const std::size_t end = text.find_first_not_of("0123456789+-.eE", at);
      const std::string_view token = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
      bool ok = true;
      // Qt's own reading decides, so that both readers refuse the same texts.
      if (mayUnderflow(token)) QByteArray::fromRawData(token.data(), qsizetype(token.size())).toDouble(&ok);
      if (!ok) return true;
      at += token.size();
    } else {
      ++at;
    }
  }
  return false;
}

bool isNumber(const element& value) {
  const element_type type = value.type();
  return type == element_type::INT64 || type == element_type::UINT64 || type == element_type::DOUBLE;
}

// The member unless absent or null.
const element* presentMember(const JsonTextFieldReader::Members& members, const QString& key) {
  const element* found = members.find(key);
  if (!found || found->type() == element_type::NULL_VALUE) return nullptr;
  return found;
}

}  // namespace

bool JsonTextFieldReader::readObject(const QByteArray& text, const std::function<void(JsonTextFieldReader&)>& read) {
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (parser.parse(text.constData(), std::size_t(text.size())).get(root) != simdjson::SUCCESS) return false;
  if (underflows(std::string_view(text.constData(), std::size_t(text.size())))) return false;
  simdjson::dom::object object;
  if (root.get_object().get(object) != simdjson::SUCCESS) return false;
  const Members members(object);
  JsonTextFieldReader reader(members);
  read(reader);
  return true;
}

void JsonTextFieldReader::fail(const QString& key) {
  if (!failed_) failedKey_ = key;
  failed_ = true;
}

QJsonValue JsonTextFieldReader::value(const QString& key) const {
  const element* found = members_.find(key);
  return found ? decodedValue(*found) : QJsonValue(QJsonValue::Undefined);
}

bool JsonTextFieldReader::contains(const QString& key) const { return members_.find(key) != nullptr; }

QJsonObject JsonTextFieldReader::decodedExcept(const QString& key) const {
  // The member as decoding keeps it (its last occurrence) decides.
  const element* payload = members_.find(key);
  const bool skipped = payload && (payload->type() == element_type::ARRAY || payload->type() == element_type::OBJECT);
  QJsonObject out;
  for (const Members::Member& member : members_.items) {
    const QString name = utf8Text(member.key);
    if (skipped && name == key) continue;
    out.insert(name, decodedValue(member.value));
  }
  return out;
}

std::optional<QString> JsonTextFieldReader::text(const QString& key) {
  const element* v = presentMember(members_, key);
  if (!v) return std::nullopt;
  if (v->type() != element_type::STRING) {
    fail(key);
    return std::nullopt;
  }
  return utf8Text(v->get_string().value_unsafe());
}

std::optional<qint64> JsonTextFieldReader::integer(const QString& key) {
  const element* v = presentMember(members_, key);
  if (!v) return std::nullopt;
  const std::optional<qint64> n = isNumber(*v) ? JsonFieldReader::toInteger(decodedNumber(*v)) : std::nullopt;
  if (!n) fail(key);
  return n;
}

std::optional<double> JsonTextFieldReader::number(const QString& key) {
  const element* v = presentMember(members_, key);
  if (!v) return std::nullopt;
  if (!isNumber(*v)) {
    fail(key);
    return std::nullopt;
  }
  return decodedNumber(*v).toDouble();
}

std::optional<QString> JsonTextFieldReader::code(const QString& key) {
  const element* v = presentMember(members_, key);
  if (!v) return std::nullopt;
  if (v->type() == element_type::STRING) return utf8Text(v->get_string().value_unsafe());
  if (isNumber(*v)) return BaseResponse::valueText(decodedNumber(*v));
  fail(key);
  return std::nullopt;
}

QString JsonTextFieldReader::requiredText(const QString& key) {
  const auto v = text(key);
  if (!v) fail(key);
  return v.value_or(QString());
}

qint64 JsonTextFieldReader::requiredInteger(const QString& key) {
  const auto v = integer(key);
  if (!v) fail(key);
  return v.value_or(0);
}

double JsonTextFieldReader::requiredNumber(const QString& key) {
  const auto v = number(key);
  if (!v) fail(key);
  return v.value_or(0);
}

QString JsonTextFieldReader::text(const QString& key, const QString& fallback) { return text(key).value_or(fallback); }

qint64 JsonTextFieldReader::integer(const QString& key, qint64 fallback) { return integer(key).value_or(fallback); }

double JsonTextFieldReader::number(const QString& key, double fallback) { return number(key).value_or(fallback); }

bool JsonTextFieldReader::eachObject(const QString& key, bool required, const std::function<void(qsizetype)>& size,
                                     const std::function<bool(JsonTextFieldReader&)>& read) {
  const element* v = presentMember(members_, key);
  if (!v) return !required;
  simdjson::dom::array items;
  if (v->get_array().get(items) != simdjson::SUCCESS) return false;
  size(qsizetype(items.size()));
  for (const element item : items) {
    simdjson::dom::object object;
    if (item.get_object().get(object) != simdjson::SUCCESS) return false;
    const Members members(object);
    JsonTextFieldReader reader(members);
    if (!read(reader)) return false;
  }
  return true;
}
