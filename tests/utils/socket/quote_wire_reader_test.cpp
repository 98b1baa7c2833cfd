/*
 * Runs message bodies through QuoteWireReader, through a QuoteDecoder and through a plain protobuf
 * parse, and requires the last two to agree. The reader takes the usual form of a quote and
 * declines other bodies, which the decoder then gives to a full parse. The helpers build a body
 * from the inside out: `priced` or `fullQuote` gives a quote, `bodyOf` adds raw bytes, and
 * `wrapped` puts the outer tag and length in front.
 */
#include "utils/socket/quote_wire_reader.h"
#include "quote_record_match.h"
#include "services/protobuf/quote_message.pb.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/quote_decoder.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

using Result = QuoteDecoder::Result;

// A quote with every field set, as the server writes it.
HqMsg::YsHqInfo fullQuote() {
  HqMsg::YsHqInfo m;
  m.set_exchangeid("XSHG");
  m.set_commodityno("600000");
  m.set_contractno1("600000_XSHG");
  m.set_currencyno("CNY");
  m.set_tapidtstamp("2026-12-14 10:00:00.000");
  m.set_qpresettleprice(1.5);
  m.set_qprepositionqty(-7);  // a ten-byte varint
  m.set_qopeningprice(10.1);
  m.set_qlastprice(10.5);
  m.set_qhighprice(std::numeric_limits<double>::max());
  m.set_qlowprice(-0.0);
  m.set_qlimitupprice(11.55);
  m.set_qlimitdownprice(9.45);
  // The two ends of the qint64 range: this one takes nine varint bytes, the minimum below takes
  // ten.
  m.set_qtotalqty(std::numeric_limits<qint64>::max());
  m.set_qtotalturnover(1e12);
  m.set_qpositionqty(std::numeric_limits<qint64>::min());
  m.set_qaverageprice(10.3);
  m.set_qclosingprice(10.2);
  m.set_qlastqty(300);
  for (int level = 0; level < 12; ++level) {  // beyond the book's ten
    m.add_qbidprice(10.5 - 0.01 * level);
    m.add_qbidqty(100 * level);
    m.add_qaskprice(10.51 + 0.01 * level);
    // From 1 to 2^55, so the varints in this list run from one byte to eight.
    m.add_qaskqty(1LL << (5 * level));
    m.add_qbidqty2(0.5 * level);
    m.add_qaskqty2(1.5 * level);
  }
  m.set_qchangerate(0.01);
  m.set_qchangevalue(0.1);
  m.set_qpreclosingprice(10.4);
  m.set_qtotalbidqty(123456);
  m.set_qtotalaskqty(654321);
  m.set_qturnoverratio(0.2);
  m.set_qamplitude(0.3);
  m.set_qperate(12.5);
  m.set_qdynpbrate(1.1);
  m.set_qvolratio(0.9);
  m.set_qcirculationamount(1'000'000'000'000LL);
  m.set_qtotalshares(2'000'000'000'000LL);
  m.set_qmarketvalue(3e12);
  m.set_qmoneytype("人民币");
  m.set_qindustryinfo("银行 🏦");
  m.set_qlastturnover(3150);
  m.set_qentrustrate(-0.25);
  m.set_qtotalqty2(4.75);
  return m;
}

// Makes `quote` field 2 of the outer message: tag 0x12, the length as a varint, the bytes. The
// varint goes out seven bits at a time, lowest first, with the high bit set while more follow, so
// 300 becomes AC 02 and 0 becomes a single 00.
std::string wrapped(const std::string& quote) {
  std::string body = "\x12";
  for (size_t length = quote.size();; length >>= 7) {
    body += char((length & 0x7F) | (length > 0x7F ? 0x80 : 0));
    if (length <= 0x7F) break;
  }
  return body + quote;
}

// The quote `m` with raw bytes after it (fields the generator cannot write).
QByteArray bodyOf(const HqMsg::YsHqInfo& m, const std::string& rawAfter = {}) {
  // The raw bytes go inside the wrapped length, so a parser sees them as further fields of the
  // quote and not of the outer message.
  const std::string body = wrapped(m.SerializeAsString() + rawAfter);
  return QByteArray(body.data(), qsizetype(body.size()));
}

// Takes numbers because a string literal would end at its first zero byte when made into a
// std::string.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int value : values) out += char(value);
  return out;
}

HqMsg::YsHqInfo priced(double last) {
  HqMsg::YsHqInfo m;
  m.set_contractno1("600000_XSHG");
  m.set_qlastprice(last);
  m.add_qbidprice(10.4);
  return m;
}

struct WireCase {
  const char* what;
  QByteArray body;
  bool taken;  // read straight from the wire, else by the full parse
};

std::vector<WireCase> wireCases() {
  HqMsg::HqMsgReq withFutures;
  *withFutures.mutable_yshqinfo() = priced(3);
  withFutures.mutable_ctphqinfo()->set_lastprice(4);
  // Protobuf merges a repeated sub-message: the last price becomes 6, while the bid lists join
  // into two entries of 10.4. Reading just the second quote would lose a level.
  const std::string twice = wrapped(priced(5).SerializeAsString()) + wrapped(priced(6).SerializeAsString());
  const std::string price7 = bytes({0x49, 0, 0, 0, 0, 0, 0, 0x1C, 0x40});  // field 9 = 7.0
  // A tag is the field number times 8 plus the wire type: E0 02 is 0x60 + 2 * 128 = 352, field 44
  // as a varint, and A2 01 is 162, field 20 as bytes with a length. A row with false may still
  // decode: the full parse accepts the unknown field but refuses the cut price.
  return {
      {"every field", bodyOf(fullQuote()), true},
      {"nothing", QByteArray(), true},
      {"an empty quote", bodyOf(HqMsg::YsHqInfo()), true},
      {"a repeated number: the last counts", bodyOf(priced(1), price7), true},
      {"a repeated text: the last counts", bodyOf(priced(1), bytes({0x1A, 1, 'X'})), true},
      {"the futures quote as well", ByteUtils::serialize(withFutures), false},
      {"two quotes merge", QByteArray(twice.data(), qsizetype(twice.size())), false},
      {"an unknown field", bodyOf(priced(1), bytes({0xE0, 0x02, 0x01})), false},
      {"a level list unpacked", bodyOf(priced(1), bytes({0xA8, 0x01, 0x05})), false},
      {"a level list twice", bodyOf(priced(1), bytes({0xA2, 0x01, 8, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F})), false},
      {"a price as a varint", bodyOf(priced(1), bytes({0x48, 0x05})), false},
      {"a ragged packed list", bodyOf(priced(1), bytes({0xA2, 0x01, 3, 1, 2, 3})), false},
      {"a text of broken UTF-8", bodyOf(priced(1), bytes({0x1A, 2, 0xC3, 0x28})), false},
      {"an overlong UTF-8 form", bodyOf(priced(1), bytes({0x1A, 2, 0xC0, 0xAF})), false},
      {"a UTF-16 surrogate", bodyOf(priced(1), bytes({0x1A, 3, 0xED, 0xA0, 0x80})), false},
      {"a varint longer than needed", bodyOf(priced(1), bytes({0x70, 0x81, 0x00})), false},
      {"a text beyond the body", bodyOf(priced(1), bytes({0x1A, 9, 'X'})), false},
      {"a cut price", bodyOf(priced(1), bytes({0x49, 0, 0})), false},
      {"a group", bodyOf(priced(1), bytes({0x0B, 0x0C})), false},
  };
}

// Whatever the reader takes or declines, the decoder ends where a full
// parse ends: the same verdict and every field the same.
TEST(QuoteWireReader, TakesTheUsualFormAndAgreesWithAFullParse) {
  for (const WireCase& wire : wireCases()) {
    SCOPED_TRACE(wire.what);
    YsHqInfo scratch;
    QuoteWireReader::Texts texts;
    EXPECT_EQ(QuoteWireReader::read(wire.body, QuoteDecoder::kMaxLevels, scratch, texts), wire.taken);

    HqMsg::HqMsgReq reference;
    const bool parsed = reference.ParseFromArray(wire.body.constData(), int(wire.body.size()));
    QuoteDecoder decoder;
    std::shared_ptr<const YsHqInfo> quote;
    const Result result = decoder.decode(wire.body, quote);
    ASSERT_EQ(result != Result::Undecodable, parsed);
    ASSERT_EQ(result == Result::Quote, parsed && reference.yshqinfo().qlastprice() != 0);
    if (quote) {
      EXPECT_EQ(QuoteRecordMatch::mismatch(*quote, reference.yshqinfo(), QuoteDecoder::kMaxLevels), "");
    }
  }
}

// A pooled record filled again from a smaller quote keeps nothing of the
// larger one it held, on either path.
TEST(QuoteWireReader, ARefilledRecordKeepsNothingOfTheQuoteBefore) {
  const QByteArray small = bodyOf(priced(2));
  // The unknown field makes the reader decline, which sends this body through the full parse; the
  // other one is read from the wire.
  const QByteArray declinedSmall = bodyOf(priced(2), bytes({0xE0, 0x02, 0x01}));
  for (const QByteArray& second : {small, declinedSmall}) {
    QuoteDecoder decoder;
    std::shared_ptr<const YsHqInfo> quote;
    ASSERT_EQ(decoder.decode(bodyOf(fullQuote()), quote), Result::Quote);
    const YsHqInfo* record = quote.get();
    // The record has to be released, or the pool would hand out another one and nothing left over
    // could show.
    quote.reset();
    ASSERT_EQ(decoder.decode(second, quote), Result::Quote);
    ASSERT_EQ(quote.get(), record) << "the record is reused";
    HqMsg::HqMsgReq reference;
    ASSERT_TRUE(reference.ParseFromArray(second.constData(), int(second.size())));
    EXPECT_EQ(QuoteRecordMatch::mismatch(*quote, reference.yshqinfo(), QuoteDecoder::kMaxLevels), "");
  }
}

// The invalid rows sit close to the limits: E0 9F BF would give 0x7FF, which fits in two bytes, ED
// B0 80 gives the surrogate U+DC00, and F4 90 80 80 gives 0x110000, one past the last code point.
TEST(QuoteWireReader, Utf8AsTheStandardDefinesIt) {
  const struct {
    std::string bytes;
    bool valid;
  } cases[] = {
      {"600000_XSHG", true},
      {"\xC3\xA9", true},                  // é
      {"\xE9\x93\xB6\xE8\xA1\x8C", true},  // 银行
      {"\xF0\x9F\x8F\xA6", true},          // U+1F3E6
      {"\xF4\x8F\xBF\xBF", true},          // U+10FFFF
      {"\xC1\xBF", false},                 // overlong
      {"\xE0\x9F\xBF", false},             // overlong
      {"\xF0\x8F\xBF\xBF", false},         // overlong
      {"\xED\xB0\x80", false},             // surrogate
      {"\xF4\x90\x80\x80", false},         // beyond U+10FFFF
      {"\xE9\x93", false},                 // cut
      {"\x80", false},                     // continuation first
      {"\xE9\x93\x41", false},             // broken sequence
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteWireReader::validUtf8(c.bytes), c.valid) << c.bytes;
}

}  // namespace
