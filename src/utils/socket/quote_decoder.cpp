#include "utils/socket/quote_decoder.h"

#include "services/protobuf/quote_message.pb.h"

#include <google/protobuf/io/coded_stream.h>

#include <algorithm>
#include <cmath>
#include <atomic>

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
void fillText(QString& out, const std::string& utf8) {
  const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80; });
  if (ascii)
    out = QLatin1StringView(utf8.data(), qsizetype(utf8.size()));
  else
    out = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

}  // namespace

QString QuoteDecoder::intern(LastText& last, const std::string& utf8) {
  if (utf8 != last.utf8) {
    last.text = texts_.get(utf8);
    last.utf8 = utf8;
  }
  return last.text;
}

void QuoteDecoder::fill(YsHqInfo& q, const HqMsg::YsHqInfo& m) {
  q.exchangeID = intern(exchange_, m.exchangeid());
  q.commodityNo = intern(commodity_, m.commodityno());
  q.contractNo1 = intern(contract_, m.contractno1());
  q.currencyNo = intern(currency_, m.currencyno());
  fillText(q.tAPIDTSTAMP, m.tapidtstamp());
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
  q.qMoneyType = intern(moneyType_, m.qmoneytype());
  q.qIndustryInfo = intern(industry_, m.qindustryinfo());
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
  const bool large = body.size() > kMaxReusedBody;
  const Result result = decodeInto(body, quote, large);
  if (large) message_ = std::make_unique<HqMsg::HqMsgReq>();
  return result;
}

QuoteDecoder::Result QuoteDecoder::decodeInto(QByteArrayView body, std::shared_ptr<const YsHqInfo>& quote,
                                              bool ownRecord) {
  if (!parse(body)) return Result::Undecodable;
  const HqMsg::YsHqInfo& info = message_->yshqinfo();  // defaults when absent
  // No price, or one no view can show (NaN, infinity): nothing to deliver.
  if (info.qlastprice() == 0 || !std::isfinite(info.qlastprice())) return Result::NoPrice;
  std::shared_ptr<YsHqInfo> record = ownRecord ? std::make_shared<YsHqInfo>() : nextRecord();
  fill(*record, info);
  quote = std::move(record);
  return Result::Quote;
}
