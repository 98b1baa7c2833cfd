/*
 * Turns JSON text into an insertion-ordered list of entries, keeps that list searchable by key,
 * and writes it back as compact JSON. Reading is one forward pass: a shared cursor moves through
 * the bytes while value() and the object and array readers call each other, and object members go
 * into a map through insert(). A map has two parts, the entry list that decides order and a hash
 * of positions into it. The hash is either empty or covers every entry, and its emptiness decides
 * how look-ups run.
 */
#include "utils/common/ordered_json_map.h"

#include <charconv>
#include <cstring>

namespace {

// A small recursive-descent reader that keeps key order and 64-bit integers.
// Never throws; any error makes the whole parse answer nothing.
class Reader {
 public:
  // Keeps bare pointers into the text, so the byte array must outlive the reader; parse() meets
  // this by finishing within one call.
  explicit Reader(const QByteArray& text) : p_(text.constData()), end_(text.constData() + text.size()) {}

  std::optional<OrderedJsonMap> document() {
    skipSpace();
    // Only an object is accepted at the top, so a text such as [1] is refused before any value is
    // read.
    if (p_ == end_ || *p_ != '{') return std::nullopt;
    OrderedJsonValue v;
    if (!value(v, 0)) return std::nullopt;
    skipSpace();
    if (p_ != end_) return std::nullopt;
    return v.toMap();
  }

 private:
  // Bounds the recursion, and with it the stack that nested text can use. The outermost object is
  // depth 0 and a value at depth 512 is still read, so 513 containers can nest if the innermost is
  // empty.
  static constexpr int kMaxDepth = 512;

  void skipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
  }

  // The length is compared first, so a text cut short after "tr" is refused without reading past
  // the end. What follows the word is left to the caller: in "truex" the x fails there, where a
  // comma or closing bracket is expected.
  bool literal(const char* word) {
    const size_t n = std::strlen(word);
    if (size_t(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
    p_ += n;
    return true;
  }

  bool value(OrderedJsonValue& out, int depth) {
    if (depth > kMaxDepth) return false;
    skipSpace();
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': return object(out, depth);
      case '[': return array(out, depth);
      case '"': {
        QString s;
        if (!string(s)) return false;
        out = OrderedJsonValue(s);
        return true;
      }
      case 't': out = OrderedJsonValue(true); return literal("true");
      case 'f': out = OrderedJsonValue(false); return literal("false");
      case 'n': out = OrderedJsonValue(); return literal("null");
      default: return number(out);
    }
  }

  bool object(OrderedJsonValue& out, int depth) {
    ++p_;  // '{'
    OrderedJsonMap map;
    skipSpace();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      out = OrderedJsonValue(map);
      return true;
    }
    while (true) {
      skipSpace();
      QString key;
      if (p_ == end_ || *p_ != '"' || !string(key)) return false;
      skipSpace();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      OrderedJsonValue v;
      if (!value(v, depth + 1)) return false;
      map.insert(key, v);
      skipSpace();
      if (p_ == end_) return false;
      // After a comma the loop demands another key, so {"a":1,} fails at the brace.
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ != '}') return false;
      ++p_;
      out = OrderedJsonValue(map);
      return true;
    }
  }

  bool array(OrderedJsonValue& out, int depth) {
    ++p_;  // '['
    QList<OrderedJsonValue> values;
    skipSpace();
    // The empty array has to be caught before the loop, which always reads a value first. For the
    // same reason [1,] fails: the bracket after the comma reaches number(), which refuses it.
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      out = OrderedJsonValue(values);
      return true;
    }
    while (true) {
      OrderedJsonValue v;
      if (!value(v, depth + 1)) return false;
      values.append(v);
      skipSpace();
      if (p_ == end_) return false;
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ != ']') return false;
      ++p_;
      out = OrderedJsonValue(values);
      return true;
    }
  }

  static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Builds one UTF-16 unit, a digit at a time: 00e9 goes 0, 0, 14, 233. The cursor moves only when
  // all four digits are valid.
  bool hex4(char16_t& unit) {
    if (end_ - p_ < 4) return false;
    unit = 0;
    for (int i = 0; i < 4; ++i) {
      const int d = hexDigit(p_[i]);
      if (d < 0) return false;
      unit = char16_t(unit * 16 + d);
    }
    p_ += 4;
    return true;
  }

  // Collects the text in runs between escapes. Runs break only at ASCII bytes, so a multi-byte
  // UTF-8 sequence is not split between two conversions. Raw control characters are refused; the
  // cast to unsigned keeps bytes from 0x80 up from counting as such where char is signed.
  bool string(QString& out) {
    ++p_;  // opening quote
    QString result;
    while (true) {
      // A run of plain UTF-8 up to the closing quote or an escape.
      const char* run = p_;
      while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20) ++p_;
      if (p_ == end_ || static_cast<unsigned char>(*p_) < 0x20) return false;
      // A string without escapes ends here in one conversion, without appending to a second
      // buffer.
      if (result.isEmpty() && *p_ == '"') {
        out = QString::fromUtf8(run, p_ - run);
        ++p_;
        return true;
      }
      result += QString::fromUtf8(run, p_ - run);
      const char c = *p_++;
      if (c == '"') break;
      if (p_ == end_) return false;
      const char e = *p_++;
      char16_t unit = 0;
      switch (e) {
        case '"': unit = '"'; break;
        case '\\': unit = '\\'; break;
        case '/': unit = '/'; break;
        case 'b': unit = '\b'; break;
        case 'f': unit = '\f'; break;
        case 'n': unit = '\n'; break;
        case 'r': unit = '\r'; break;
        case 't': unit = '\t'; break;
        case 'u':
          if (!hex4(unit)) return false;
          break;
        default: return false;
      }
      // A surrogate pair written as two escapes arrives as two units in turn and joins up in the
      // string. An unpaired one is kept as it is, and the writer escapes it again.
      result += QChar(unit);
    }
    out = result;
    return true;
  }

  bool number(OrderedJsonValue& out) {
    const char* start = p_;
    bool integral = true;
    if (p_ != end_ && *p_ == '-') ++p_;
    if (p_ == end_) return false;
    // A leading zero stands alone: in 012 the number ends after the 0, and the caller refuses the
    // 1 that follows.
    if (*p_ == '0') {
      ++p_;
    } else if (*p_ >= '1' && *p_ <= '9') {
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    } else {
      return false;
    }
    if (p_ != end_ && *p_ == '.') {
      integral = false;
      ++p_;
      const char* digits = p_;
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
      if (p_ == digits) return false;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      integral = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      const char* digits = p_;
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
      if (p_ == digits) return false;
    }
    // An integer too large for 64 bits fails here and is read again as a double:
    // 9223372036854775807 stays exact, while 9223372036854775808 becomes a Double.
    if (integral) {
      qint64 i = 0;
      const auto res = std::from_chars(start, p_, i);
      if (res.ec == std::errc() && res.ptr == p_) {
        out = OrderedJsonValue(i);
        return true;
      }
    }
    double d = 0;
    const auto res = std::from_chars(start, p_, d);
    // Beyond a double's range (a magnitude that would read as infinity, or a
    // non-zero one as 0) is no number, as for Qt's reader.
    if (res.ptr != p_ || res.ec != std::errc()) return false;
    out = OrderedJsonValue(d);
    return true;
  }

  const char* p_;
  const char* end_;
};

}  // namespace

// Goes through insert(), so a key repeated in the list keeps its first position and takes its last
// value.
OrderedJsonMap::OrderedJsonMap(std::initializer_list<Entry> entries) {
  for (const auto& e : entries) insert(e.first, e.second);
}

qsizetype OrderedJsonMap::indexOf(const QString& key) const {
  if (!index_.isEmpty()) return index_.value(key, -1);
  for (qsizetype i = 0; i < entries_.size(); ++i)
    if (entries_.at(i).first == key) return i;
  return -1;
}

// Records the positions of the keys from `first` on, or drops the index of
// a map that has become small.
void OrderedJsonMap::indexFrom(qsizetype first) {
  // An empty index makes indexOf() and insert() scan the list, so clearing it is enough to switch
  // back. When the 16th key arrives the index is still empty, and the start is moved to 0 below so
  // that the earlier 15 keys are recorded too.
  if (entries_.size() < kIndexFrom) {
    index_.clear();
    return;
  }
  if (index_.isEmpty()) {
    index_.reserve(entries_.size());
    first = 0;
  }
  for (qsizetype i = first; i < entries_.size(); ++i) index_.insert(entries_.at(i).first, i);
}

void OrderedJsonMap::insert(const QString& key, const OrderedJsonValue& value) {
  if (!index_.isEmpty()) {
    // One look-up finds the key or makes its place.
    const qsizetype before = index_.size();
    qsizetype& slot = index_[key];
    // The size tells a new key from a known one; the slot's value cannot, because a fresh slot
    // holds 0, which is also the position of the first entry.
    if (index_.size() == before) {
      entries_[slot].second = value;
    } else {
      slot = entries_.size();
      entries_.append({key, value});
    }
    return;
  }
  const qsizetype i = indexOf(key);
  if (i >= 0) {
    entries_[i].second = value;
    return;
  }
  entries_.append({key, value});
  indexFrom(entries_.size() - 1);
}

bool OrderedJsonMap::remove(const QString& key) {
  const qsizetype i = indexOf(key);
  if (i < 0) return false;
  entries_.removeAt(i);
  // The key must leave the index before the renumbering, which only overwrites the keys still in
  // the list. Removing position 3 of 20 then rewrites positions 3 to 18.
  index_.remove(key);
  indexFrom(i);
  return true;
}

bool OrderedJsonMap::contains(const QString& key) const { return indexOf(key) >= 0; }

// A stored null and an absent key look the same here; contains() or find() tells them apart.
OrderedJsonValue OrderedJsonMap::value(const QString& key) const {
  const OrderedJsonValue* v = find(key);
  return v ? *v : OrderedJsonValue();
}

// The pointer leads into the entry list, so it must not be used after the map is changed: an
// insert may move the entries and a removal shifts them.
const OrderedJsonValue* OrderedJsonMap::find(const QString& key) const {
  const qsizetype i = indexOf(key);
  return i >= 0 ? &entries_.at(i).second : nullptr;
}

QStringList OrderedJsonMap::keys() const {
  QStringList out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.append(e.first);
  return out;
}

QByteArray OrderedJsonMap::toJson() const {
  QByteArray out;
  appendJson(out);
  return out;
}

QString OrderedJsonMap::toJsonString() const { return QString::fromUtf8(toJson()); }

void OrderedJsonMap::appendJson(QByteArray& out) const {
  out += '{';
  bool first = true;
  for (const auto& e : entries_) {
    if (!first) out += ',';
    first = false;
    // The key is wrapped as a value so that it gets the same quoting and escaping as any string.
    OrderedJsonValue(e.first).appendJson(out);
    out += ':';
    e.second.appendJson(out);
  }
  out += '}';
}

QJsonObject OrderedJsonMap::toJsonObject() const {
  QJsonObject object;
  for (const auto& e : entries_) object.insert(e.first, e.second.toJsonValue());
  return object;
}

OrderedJsonMap OrderedJsonMap::fromJsonObject(const QJsonObject& object) {
  OrderedJsonMap map;
  map.entries_.reserve(object.size());
  // Entries are appended without a search because a QJsonObject has no duplicate keys; the index
  // is then built once for all of them.
  for (auto it = object.begin(); it != object.end(); ++it)
    map.entries_.append({it.key(), OrderedJsonValue::fromJsonValue(it.value())});
  map.indexFrom(0);
  return map;
}

std::optional<OrderedJsonMap> OrderedJsonMap::parse(const QByteArray& json) { return Reader(json).document(); }
