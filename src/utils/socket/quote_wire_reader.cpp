/*
 * Reads the usual quote body straight from protobuf wire bytes into a record, without building a
 * message. `read` zeroes the numbers, finds the one quote and passes it to `readQuote`, which
 * looks each field number up in a table built once and stores through a member pointer. False
 * means declined, not necessarily malformed, and may leave the record and texts half filled. Texts
 * come out as views into the body, so they are valid only as long as its bytes.
 */
#include "utils/socket/quote_wire_reader.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using QuoteWireReader::Text;

// The low three bits of a tag. Other values can occur in a variable of this type; they match no
// rule, so such fields are declined.
enum class WireType : quint32 { Varint = 0, Fixed64 = 1, Delimited = 2 };

// How one field of `YsHqInfo` is read.
struct QuoteFieldRule {
  // Only the member pointer that fits `kind` is set. The others stay null, which is how the
  // table's constructor sorts the rules.
  enum class Kind { Unknown, Double, Integer, Text, DoubleList, IntegerList } kind = Kind::Unknown;
  double YsHqInfo::*number = nullptr;
  qint64 YsHqInfo::*integer = nullptr;
  QList<double> YsHqInfo::*doubles = nullptr;
  QList<qint64> YsHqInfo::*integers = nullptr;
  Text text = Text::Count;
  int list = -1;  // the list's bit among those seen
};

// The rules are indexed by field number itself, hence the extra slot; slot 0 stays `Unknown`.
constexpr int kLastField = 43;

using QuoteFieldRules = std::array<QuoteFieldRule, kLastField + 1>;

// Each number must agree with the message schema, and the member's C++ type settles the wire type
// accepted for it.
QuoteFieldRules makeQuoteFieldRules() {
  using Kind = QuoteFieldRule::Kind;
  QuoteFieldRules rules{};
  const auto number = [&](int field, double YsHqInfo::*member) {
    rules[field].kind = Kind::Double;
    rules[field].number = member;
  };
  const auto integer = [&](int field, qint64 YsHqInfo::*member) {
    rules[field].kind = Kind::Integer;
    rules[field].integer = member;
  };
  const auto text = [&](int field, Text which) {
    rules[field].kind = Kind::Text;
    rules[field].text = which;
  };
  // Lists get bits in the order they are registered: fields 20 to 23 take 0 to 3, fields 41 and 42
  // take 4 and 5.
  int lists = 0;
  const auto doubles = [&](int field, QList<double> YsHqInfo::*member) {
    rules[field].kind = Kind::DoubleList;
    rules[field].doubles = member;
    rules[field].list = lists++;
  };
  const auto integers = [&](int field, QList<qint64> YsHqInfo::*member) {
    rules[field].kind = Kind::IntegerList;
    rules[field].integers = member;
    rules[field].list = lists++;
  };
  text(1, Text::Exchange);
  text(2, Text::Commodity);
  text(3, Text::Contract);
  text(4, Text::Currency);
  text(5, Text::Stamp);
  number(6, &YsHqInfo::qPreSettlePrice);
  integer(7, &YsHqInfo::qPrePositionQty);
  number(8, &YsHqInfo::qOpeningPrice);
  number(9, &YsHqInfo::qLastPrice);
  number(10, &YsHqInfo::qHighPrice);
  number(11, &YsHqInfo::qLowPrice);
  number(12, &YsHqInfo::qLimitUpPrice);
  number(13, &YsHqInfo::qLimitDownPrice);
  integer(14, &YsHqInfo::qTotalQty);
  number(15, &YsHqInfo::qTotalTurnover);
  integer(16, &YsHqInfo::qPositionQty);
  number(17, &YsHqInfo::qAveragePrice);
  number(18, &YsHqInfo::qClosingPrice);
  number(19, &YsHqInfo::qLastQty);
  doubles(20, &YsHqInfo::qBidPrice);
  integers(21, &YsHqInfo::qBidQty);
  doubles(22, &YsHqInfo::qAskPrice);
  integers(23, &YsHqInfo::qAskQty);
  number(24, &YsHqInfo::qChangeRate);
  number(25, &YsHqInfo::qChangeValue);
  number(26, &YsHqInfo::qPreClosingPrice);
  integer(27, &YsHqInfo::qTotalBidQty);
  integer(28, &YsHqInfo::qTotalAskQty);
  number(29, &YsHqInfo::qTurnoverRatio);
  number(30, &YsHqInfo::qAmplitude);
  number(31, &YsHqInfo::qPeRate);
  number(32, &YsHqInfo::qDynPbRate);
  number(33, &YsHqInfo::qVolRatio);
  integer(34, &YsHqInfo::qCirculationAmount);
  integer(35, &YsHqInfo::qTotalShares);
  number(36, &YsHqInfo::qMarketValue);
  text(37, Text::MoneyType);
  text(38, Text::Industry);
  number(39, &YsHqInfo::qLastTurnover);
  number(40, &YsHqInfo::qEntrustRate);
  doubles(41, &YsHqInfo::qBidQty2);
  doubles(42, &YsHqInfo::qAskQty2);
  number(43, &YsHqInfo::qTotalQty2);
  return rules;
}

// The rules by field number, and the members a record is reset by (every
// quote: a flat list is walked faster than the rules).
struct QuoteFieldTable {
  QuoteFieldRules rules = makeQuoteFieldRules();
  std::vector<double YsHqInfo::*> numbers;
  std::vector<qint64 YsHqInfo::*> integers;
  // These point into this object's own `rules`; a copied table would still point into the
  // original.
  std::vector<const QuoteFieldRule*> lists;

  QuoteFieldTable() {
    for (const QuoteFieldRule& rule : rules) {
      if (rule.number) numbers.push_back(rule.number);
      if (rule.integer) integers.push_back(rule.integer);
      if (rule.list >= 0) lists.push_back(&rule);
    }
  }
};

const QuoteFieldTable& quoteFields() {
  // Built on the first call, and C++ makes that initialisation safe across threads.
  static const QuoteFieldTable table;
  return table;
}

// A number the body leaves out must read as 0; a reused record would otherwise still show its
// previous quote.
void resetNumbers(YsHqInfo& record) {
  const QuoteFieldTable& table = quoteFields();
  for (double YsHqInfo::*member : table.numbers) record.*member = 0;
  for (qint64 YsHqInfo::*member : table.integers) record.*member = 0;
}

// A forward reader over wire bytes; every read checks the end.
class WireCursor {
 public:
  WireCursor(const uchar* begin, const uchar* end) : at_(begin), end_(end) {}

  bool atEnd() const { return at_ == end_; }

  // A varint of at most ten bytes in its shortest form: encoders write no
  // other, and a full parse may judge the others differently.
  bool varint(quint64& value) {
    quint64 result = 0;
    for (int i = 0; i < 10 && at_ != end_; ++i) {
      const uchar byte = *at_++;
      // Nine bytes carry 63 bits, so the tenth has room for just one more.
      if (i == 9 && byte > 1) return false;  // beyond 64 bits
      // Seven bits a byte, lowest first: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
      result |= quint64(byte & 0x7F) << (7 * i);
      if (!(byte & 0x80)) {
        // A last byte of zero adds nothing, so the form is not the shortest: 80 00 is a longer 0.
        if (byte == 0 && i > 0) return false;
        value = result;
        return true;
      }
    }
    // The bytes ran out inside a value.
    return false;
  }

  bool tag(int& field, WireType& type) {
    quint64 value = 0;
    if (!varint(value) || value > 0xFFFFFFFFu) return false;
    // A tag byte of 0x49 is 73: field 73 >> 3 = 9, wire type 73 & 7 = 1, the last price as a
    // double. The 32-bit limit above keeps the field number within an int.
    field = int(value >> 3);
    type = WireType(value & 7);
    return true;
  }

  bool fixed64(quint64& value) {
    if (end_ - at_ < 8) return false;
    value = qFromLittleEndian<quint64>(at_);
    at_ += 8;
    return true;
  }

  bool delimited(WireCursor& inner) {
    quint64 length = 0;
    // The length is compared with what is left before any pointer moves, so a huge one cannot
    // carry the cursor past the end.
    if (!varint(length) || length > quint64(end_ - at_)) return false;
    inner = WireCursor(at_, at_ + length);
    at_ += length;
    return true;
  }

  std::string_view rest() const { return {reinterpret_cast<const char*>(at_), size_t(end_ - at_)}; }
  qsizetype size() const { return end_ - at_; }
  const uchar* data() const { return at_; }

 private:
  const uchar* at_;
  const uchar* end_;
};

// Gives `list` `count` elements, keeping its buffer, and answers them to be
// written. A list of the right length is left alone (the usual case: quotes
// keep their number of levels), and an empty one that never had a buffer
// too: resizing it would still go through Qt's reallocation path.
template <typename T>
T* sizedList(QList<T>& list, qsizetype count) {
  if (list.size() != count) list.resize(count);
  // The non-const `data()` detaches a list that shares its buffer, so copies held elsewhere keep
  // their values. Callers write nothing when the count is 0 and the pointer null.
  return count == 0 ? nullptr : list.data();
}

bool readDoubleList(WireCursor list, qsizetype maxLevels, QList<double>& out) {
  // Packed doubles take eight bytes each: 96 bytes are 12 values, of which a limit of 10 keeps the
  // first 10, while 100 bytes are declined.
  if (list.size() % 8 != 0) return false;
  const qsizetype count = std::min(list.size() / 8, maxLevels);
  double* values = sizedList(out, count);
  const uchar* bytes = list.data();
  for (qsizetype i = 0; i < count; ++i) {
    const quint64 bits = qFromLittleEndian<quint64>(bytes + 8 * i);
    std::memcpy(values + i, &bits, sizeof bits);
  }
  return true;
}

bool readIntegerList(WireCursor list, qsizetype maxLevels, QList<qint64>& out) {
  // A varint ends on the only one of its bytes below 0x80: counting those
  // counts the values (a list whose last one is cut short is declined below).
  const uchar* bytes = list.data();
  // In 05 AC 02 the bytes 05 and 02 are below 0x80, so there are two values, 5 and 300.
  const qsizetype ends = std::count_if(bytes, bytes + list.size(), [](uchar byte) { return byte < 0x80; });
  const qsizetype count = std::min(ends, maxLevels);
  qint64* values = sizedList(out, count);
  // Values beyond the limit are still decoded, though not stored: a bad one among them must
  // decline the body too.
  for (qsizetype read = 0; !list.atEnd(); ++read) {
    quint64 value = 0;
    if (!list.varint(value)) return false;
    if (read < count) values[read] = qint64(value);
  }
  return true;
}

bool readQuote(WireCursor quote, qsizetype maxLevels, YsHqInfo& record, QuoteWireReader::Texts& texts) {
  using Kind = QuoteFieldRule::Kind;
  const QuoteFieldTable& table = quoteFields();
  unsigned listsSeen = 0;
  while (!quote.atEnd()) {
    int field = 0;
    WireType type{};
    // A field number outside the table declines the whole quote instead of being skipped.
    if (!quote.tag(field, type) || field < 1 || field > kLastField) return false;
    const QuoteFieldRule& rule = table.rules[field];
    quint64 value = 0;
    WireCursor inner(nullptr, nullptr);
    switch (rule.kind) {
      case Kind::Double:
        if (type != WireType::Fixed64 || !quote.fixed64(value)) return false;
        // A repeated number overwrites the earlier one, the last-one-wins rule of protobuf for
        // single fields.
        std::memcpy(&(record.*rule.number), &value, sizeof value);
        break;
      case Kind::Integer:
        if (type != WireType::Varint || !quote.varint(value)) return false;
        record.*rule.integer = qint64(value);
        break;
      case Kind::Text:
        if (type != WireType::Delimited || !quote.delimited(inner)) return false;
        // Bad UTF-8 is declined here, which leaves the verdict to the full parse.
        if (!QuoteWireReader::validUtf8(inner.rest())) return false;
        texts.views[size_t(rule.text)] = inner.rest();
        break;
      case Kind::DoubleList:
      case Kind::IntegerList: {
        const unsigned bit = 1u << rule.list;
        // A parser would append a second run of the same list, whereas the readers here overwrite,
        // so a repeat is declined. Unpacked lists carry another wire type and are declined as
        // well.
        if (type != WireType::Delimited || (listsSeen & bit) || !quote.delimited(inner)) return false;
        listsSeen |= bit;
        const bool read = rule.kind == Kind::DoubleList ? readDoubleList(inner, maxLevels, record.*rule.doubles)
                                                        : readIntegerList(inner, maxLevels, record.*rule.integers);
        if (!read) return false;
        break;
      }
      case Kind::Unknown: return false;
    }
  }
  // Lists the body left out are empty.
  for (const QuoteFieldRule* rule : table.lists) {
    if (listsSeen & (1u << rule->list)) continue;
    if (rule->kind == Kind::DoubleList)
      sizedList(record.*rule->doubles, 0);
    else
      sizedList(record.*rule->integers, 0);
  }
  return true;
}

}  // namespace

bool QuoteWireReader::read(QByteArrayView body, qsizetype maxLevels, YsHqInfo& record, Texts& texts) {
  texts = Texts{};
  // Cleared before any field is read, because `readQuote` writes only the numbers it meets.
  resetNumbers(record);
  const auto* begin = reinterpret_cast<const uchar*>(body.data());
  WireCursor message(begin, begin + body.size());
  bool quoteSeen = false;
  while (!message.atEnd()) {
    int field = 0;
    WireType type{};
    WireCursor quote(nullptr, nullptr);
    // Only the securities quote, once (a second one would merge into it).
    if (!message.tag(field, type) || field != 2 || type != WireType::Delimited || quoteSeen ||
        !message.delimited(quote))
      return false;
    quoteSeen = true;
    if (!readQuote(quote, maxLevels, record, texts)) return false;
  }
  // An empty range skips the field loop and just empties the lists, so a body without a quote
  // gives a record of defaults. Nothing in it can be declined, hence the unused result.
  if (!quoteSeen) readQuote(WireCursor(begin, begin), maxLevels, record, texts);
  return true;
}

bool QuoteWireReader::validUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const uchar*>(bytes.data());
  const size_t size = bytes.size();
  size_t i = 0;
  // Codes and stamps are ASCII: eight bytes at a time until a byte is not.
  for (quint64 word = 0; size - i >= 8; i += 8) {
    std::memcpy(&word, p + i, 8);
    // The mask tests the top bit of all eight bytes at once. `i` stays at the start of this word,
    // and the loop below goes through it byte by byte.
    if (word & 0x8080808080808080ull) break;
  }
  while (i < size) {
    const uchar lead = p[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    quint32 point = 0;
    // C0 and C1 are left out because they could only spell, in two bytes, a point that fits in
    // one.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      // Leads from F5 on would pass 0x10FFFF, the last Unicode point.
      length = 4;
      point = lead & 0x07;
    } else {
      return false;
    }
    // The sequence is cut off by the end of the text.
    if (size - i < length) return false;
    for (size_t k = 1; k < length; ++k) {
      const uchar next = p[i + k];
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      point = (point << 6) | (next & 0x3F);
    }
    // Three bytes must not spell a point that fits in two, nor a UTF-16 surrogate, which is no
    // character.
    if (length == 3 && (point < 0x800 || (point >= 0xD800 && point <= 0xDFFF))) return false;
    // The lead alone does not settle it: F0 80 would start a point below 0x10000, and F4 90 one
    // above 0x10FFFF.
    if (length == 4 && (point < 0x10000 || point > 0x10FFFF)) return false;
    i += length;
  }
  return true;
}
