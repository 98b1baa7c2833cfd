#include "utils/socket/quote_decoder.h"

#include "services/protobuf/quote_message.pb.h"

namespace {

QString text(const std::string& value) { return QString::fromUtf8(value.data(), qsizetype(value.size())); }

template <typename T, typename Repeated>
QList<T> list(const Repeated& values) {
  return QList<T>(values.begin(), values.end());
}

}  // namespace

std::shared_ptr<const YsHqInfo> QuoteDecoder::toRecord(const HqMsg::YsHqInfo& m) {
  auto q = std::make_shared<YsHqInfo>();
  q->exchangeID = texts_.get(m.exchangeid());
  q->commodityNo = texts_.get(m.commodityno());
  q->contractNo1 = texts_.get(m.contractno1());
  q->currencyNo = texts_.get(m.currencyno());
  q->tAPIDTSTAMP = text(m.tapidtstamp());
  q->qPreSettlePrice = m.qpresettleprice();
  q->qPrePositionQty = m.qprepositionqty();
  q->qOpeningPrice = m.qopeningprice();
  q->qLastPrice = m.qlastprice();
  q->qHighPrice = m.qhighprice();
  q->qLowPrice = m.qlowprice();
  q->qLimitUpPrice = m.qlimitupprice();
  q->qLimitDownPrice = m.qlimitdownprice();
  q->qTotalQty = m.qtotalqty();
  q->qTotalTurnover = m.qtotalturnover();
  q->qPositionQty = m.qpositionqty();
  q->qAveragePrice = m.qaverageprice();
  q->qClosingPrice = m.qclosingprice();
  q->qLastQty = m.qlastqty();
  q->qBidPrice = list<double>(m.qbidprice());
  q->qBidQty = list<qint64>(m.qbidqty());
  q->qAskPrice = list<double>(m.qaskprice());
  q->qAskQty = list<qint64>(m.qaskqty());
  q->qChangeRate = m.qchangerate();
  q->qChangeValue = m.qchangevalue();
  q->qPreClosingPrice = m.qpreclosingprice();
  q->qTotalBidQty = m.qtotalbidqty();
  q->qTotalAskQty = m.qtotalaskqty();
  q->qTurnoverRatio = m.qturnoverratio();
  q->qAmplitude = m.qamplitude();
  q->qPeRate = m.qperate();
  q->qDynPbRate = m.qdynpbrate();
  q->qVolRatio = m.qvolratio();
  q->qCirculationAmount = m.qcirculationamount();
  q->qTotalShares = m.qtotalshares();
  q->qMarketValue = m.qmarketvalue();
  q->qMoneyType = texts_.get(m.qmoneytype());
  q->qIndustryInfo = texts_.get(m.qindustryinfo());
  q->qLastTurnover = m.qlastturnover();
  q->qEntrustRate = m.qentrustrate();
  q->qBidQty2 = list<double>(m.qbidqty2());
  q->qAskQty2 = list<double>(m.qaskqty2());
  q->qTotalQty2 = m.qtotalqty2();
  return q;
}

QuoteDecoder::QuoteDecoder() : message_(std::make_unique<HqMsg::HqMsgReq>()) {}

QuoteDecoder::~QuoteDecoder() = default;

QuoteDecoder::Result QuoteDecoder::decode(QByteArrayView body, std::shared_ptr<const YsHqInfo>& quote) {
  quote.reset();
  if (!message_->ParseFromArray(body.data(), int(body.size()))) return Result::Undecodable;
  const HqMsg::YsHqInfo& info = message_->yshqinfo();  // defaults when absent
  if (info.qlastprice() == 0) return Result::NoPrice;
  quote = toRecord(info);
  return Result::Quote;
}
