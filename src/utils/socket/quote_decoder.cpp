#include "utils/socket/quote_decoder.h"

#include "services/protobuf/quote_message.pb.h"

#include <google/protobuf/io/coded_stream.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Fills `out` in place with the first levels: an unshared list keeps its buffer.
template <typename T, typename Repeated>
void fillList(QList<T>& out, const Repeated& values) {
  const qsizetype count = std::min<qsizetype>(values.size(), QuoteDecoder::kMaxLevels);
  out.resize(count);
  std::copy(values.begin(), values.begin() + count, out.begin());
}

// Fills `out` in place when the text is ASCII (timestamps always are), so an
// unshared string keeps its buffer.
void fillText(QString& out, std::string_view utf8) {
  const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80; });
  if (ascii)
    out = QLatin1StringView(utf8.data(), qsizetype(utf8.size()));
  else
    out = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// A record filled again mostly gets the texts it held: keeping them spares
// the reference counting of an assignment.
void assignShared(QString& field, const QString& text) {
  if (!field.isSharedWith(text)) field = text;
}

// No price, or one no view can show (NaN, infinity): nothing to deliver.
bool shownPrice(double price) { return price != 0 && std::isfinite(price); }

}  // namespace

void QuoteDecoder::fillTexts(YsHqInfo& q, const QuoteWireReader::Texts& texts) {
  using Text = QuoteWireReader::Text;
  assignShared(q.exchangeID, texts_.get(texts[Text::Exchange]));
  assignShared(q.commodityNo, texts_.get(texts[Text::Commodity]));
  assignShared(q.contractNo1, texts_.get(texts[Text::Contract]));
  assignShared(q.currencyNo, texts_.get(texts[Text::Currency]));
  fillText(q.tAPIDTSTAMP, texts[Text::Stamp]);
  assignShared(q.qMoneyType, texts_.get(texts[Text::MoneyType]));
  assignShared(q.qIndustryInfo, texts_.get(texts[Text::Industry]));
}

void QuoteDecoder::fill(YsHqInfo& q, const HqMsg::YsHqInfo& m) {
  QuoteWireReader::Texts texts;
  using Text = QuoteWireReader::Text;
  texts.views[size_t(Text::Exchange)] = m.exchangeid();
  texts.views[size_t(Text::Commodity)] = m.commodityno();
  texts.views[size_t(Text::Contract)] = m.contractno1();
  texts.views[size_t(Text::Currency)] = m.currencyno();
  texts.views[size_t(Text::Stamp)] = m.tapidtstamp();
  texts.views[size_t(Text::MoneyType)] = m.qmoneytype();
  texts.views[size_t(Text::Industry)] = m.qindustryinfo();
  fillTexts(q, texts);
  q.qPreSettlePrice = m.qpresettleprice();
  q.qPrePositionQty = m.qprepositionqty();
  q.qOpeningPrice = m.qopeningprice();
  q.qLastPrice = m.qlastprice();
  q.qHighPrice = m.qhighprice();
  q.qLowPrice = m.qlowprice();
  q.qLimitUpPrice = m.qlimitupprice();
  q.qLimitDownPrice = m.qlimitdownprice();
  q.qTotalQty = m.qtotalqty();
  q.qTotalTurnover = m.qtotalturnover();
  q.qPositionQty = m.qpositionqty();
  q.qAveragePrice = m.qaverageprice();
  q.qClosingPrice = m.qclosingprice();
  q.qLastQty = m.qlastqty();
  fillList(q.qBidPrice, m.qbidprice());
  fillList(q.qBidQty, m.qbidqty());
  fillList(q.qAskPrice, m.qaskprice());
  fillList(q.qAskQty, m.qaskqty());
  q.qChangeRate = m.qchangerate();
  q.qChangeValue = m.qchangevalue();
  q.qPreClosingPrice = m.qpreclosingprice();
  q.qTotalBidQty = m.qtotalbidqty();
  q.qTotalAskQty = m.qtotalaskqty();
  q.qTurnoverRatio = m.qturnoverratio();
  q.qAmplitude = m.qamplitude();
  q.qPeRate = m.qperate();
  q.qDynPbRate = m.qdynpbrate();
  q.qVolRatio = m.qvolratio();
  q.qCirculationAmount = m.qcirculationamount();
  q.qTotalShares = m.qtotalshares();
  q.qMarketValue = m.qmarketvalue();
  q.qLastTurnover = m.qlastturnover();
  q.qEntrustRate = m.qentrustrate();
  fillList(q.qBidQty2, m.qbidqty2());
  fillList(q.qAskQty2, m.qaskqty2());
  q.qTotalQty2 = m.qtotalqty2();
}

std::shared_ptr<YsHqInfo> QuoteDecoder::nextRecord() {
  if (!pool_.empty()) {
    std::shared_ptr<YsHqInfo>& slot = pool_[cursor_];
    cursor_ = (cursor_ + 1) % pool_.size();
    if (slot.use_count() == 1) {
      // The last other holder let go, maybe on another thread: see its
      // reads finished before the record is written again.
      std::atomic_thread_fence(std::memory_order_acquire);
      return slot;
    }
    if (pool_.size() >= kMaxPooled) {
      // Still held elsewhere: the holders keep that one, the slot a new one.
      slot = std::make_shared<YsHqInfo>();
      return slot;
    }
  }
  pool_.push_back(std::make_shared<YsHqInfo>());
  return pool_.back();
}

QuoteDecoder::QuoteDecoder() : message_(std::make_unique<HqMsg::HqMsgReq>()) {}

QuoteDecoder::~QuoteDecoder() = default;

bool QuoteDecoder::parse(QByteArrayView body) {
  // Same result as ParseFromArray, but merging into emptied sub-messages
  // keeps their allocations (a full Clear deletes them).
  message_->mutable_yshqinfo()->Clear();
  message_->mutable_ctphqinfo()->Clear();
  message_->GetReflection()->MutableUnknownFields(message_.get())->Clear();
  google::protobuf::io::CodedInputStream in(reinterpret_cast<const quint8*>(body.data()), int(body.size()));
  return message_->MergeFromCodedStream(&in) && in.ConsumedEntireMessage();
}

size_t QuoteDecoder::messageSpace() const { return message_->SpaceUsedLong(); }

QuoteDecoder::Result QuoteDecoder::decode(QByteArrayView body, std::shared_ptr<const YsHqInfo>& quote) {
  quote.reset();
  if (body.size() > kMaxReusedBody) {
    const Result result = parseInto(body, quote, std::make_shared<YsHqInfo>());
    message_ = std::make_unique<HqMsg::HqMsgReq>();
    return result;
  }
  std::shared_ptr<YsHqInfo> record = nextRecord();
  QuoteWireReader::Texts texts;
  // What the reader declines, the full parse decides.
  if (!QuoteWireReader::read(body, kMaxLevels, *record, texts)) return parseInto(body, quote, std::move(record));
  if (!shownPrice(record->qLastPrice)) return Result::NoPrice;
  fillTexts(*record, texts);
  quote = std::move(record);
  return Result::Quote;
}

QuoteDecoder::Result QuoteDecoder::parseInto(QByteArrayView body, std::shared_ptr<const YsHqInfo>& quote,
                                             std::shared_ptr<YsHqInfo> record) {
  if (!parse(body)) return Result::Undecodable;
  const HqMsg::YsHqInfo& info = message_->yshqinfo();  // defaults when absent
  if (!shownPrice(info.qlastprice())) return Result::NoPrice;
  fill(*record, info);
  quote = std::move(record);
  return Result::Quote;
}
