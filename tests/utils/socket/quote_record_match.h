/*
 * Builds a list of the field names on which a decoded record and a protobuf message disagree.
 * `mismatch` goes through the fields one at a time and picks a comparison by type: integers by
 * value, texts after conversion from UTF-8, doubles through `sameBits` and level lists through
 * `sameList`. It runs to the end instead of stopping at the first difference, so one failed test
 * names them all. Nothing is kept between calls.
 */
#pragma once

// Compares a decoded quote record with the protobuf message a full parse
// gives, field by field: numbers by their bits (a NaN matches itself), level
// lists cut at `maxLevels`. Used by the decoder's tests and its fuzz target.
#include "services/bean/socket/ys_hq_info.h"
#include "services/protobuf/quote_message.pb.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

namespace QuoteRecordMatch {

// Stricter than == on zeros, since 0.0 and -0.0 differ in their sign bit, and looser on NaN, where
// == is false even for the same value.
inline bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The record must hold exactly the first `maxLevels` entries, or all of them if there are fewer:
// with 12 on the wire and a limit of 10, a list of 12 fails as surely as one of 9.
template <typename T, typename Repeated>
bool sameList(const QList<T>& list, const Repeated& wire, qsizetype maxLevels) {
  const qsizetype count = std::min<qsizetype>(wire.size(), maxLevels);
  if (list.size() != count) return false;
  for (qsizetype i = 0; i < count; ++i) {
    // Decided at compile time by the element type, so the double lists and the qint64 lists can
    // share this loop.
    if constexpr (std::is_same_v<T, double>) {
      if (!sameBits(list[i], wire.Get(int(i)))) return false;
    } else if (list[i] != wire.Get(int(i))) {
      return false;
    }
  }
  return true;
}

// The names of the fields that differ, empty when the record matches.
inline std::string mismatch(const YsHqInfo& q, const HqMsg::YsHqInfo& m, qsizetype maxLevels) {
  std::string differ;
  // Collects names separated by commas, as in "qLastPrice, qBidQty"; the separator is left out
  // while the text is empty.
  const auto check = [&](bool same, const char* name) {
    if (!same) differ += std::string(differ.empty() ? "" : ", ") + name;
  };
  // The explicit size keeps a zero byte inside the text from ending it early.
  const auto text = [](const QString& value, const std::string& wire) {
    return value == QString::fromUtf8(wire.data(), qsizetype(wire.size()));
  };
  // The list is written out by hand, so a field added to both types goes unchecked until it gets a
  // line here.
  check(text(q.exchangeID, m.exchangeid()), "exchangeID");
  check(text(q.commodityNo, m.commodityno()), "commodityNo");
  check(text(q.contractNo1, m.contractno1()), "contractNo1");
  check(text(q.currencyNo, m.currencyno()), "currencyNo");
  check(text(q.tAPIDTSTAMP, m.tapidtstamp()), "tAPIDTSTAMP");
  check(text(q.qMoneyType, m.qmoneytype()), "qMoneyType");
  check(text(q.qIndustryInfo, m.qindustryinfo()), "qIndustryInfo");
  check(sameBits(q.qPreSettlePrice, m.qpresettleprice()), "qPreSettlePrice");
  check(q.qPrePositionQty == m.qprepositionqty(), "qPrePositionQty");
  check(sameBits(q.qOpeningPrice, m.qopeningprice()), "qOpeningPrice");
  check(sameBits(q.qLastPrice, m.qlastprice()), "qLastPrice");
  check(sameBits(q.qHighPrice, m.qhighprice()), "qHighPrice");
  check(sameBits(q.qLowPrice, m.qlowprice()), "qLowPrice");
  check(sameBits(q.qLimitUpPrice, m.qlimitupprice()), "qLimitUpPrice");
  check(sameBits(q.qLimitDownPrice, m.qlimitdownprice()), "qLimitDownPrice");
  check(q.qTotalQty == m.qtotalqty(), "qTotalQty");
  check(sameBits(q.qTotalTurnover, m.qtotalturnover()), "qTotalTurnover");
  check(q.qPositionQty == m.qpositionqty(), "qPositionQty");
  check(sameBits(q.qAveragePrice, m.qaverageprice()), "qAveragePrice");
  check(sameBits(q.qClosingPrice, m.qclosingprice()), "qClosingPrice");
  check(sameBits(q.qLastQty, m.qlastqty()), "qLastQty");
  check(sameList(q.qBidPrice, m.qbidprice(), maxLevels), "qBidPrice");
  check(sameList(q.qBidQty, m.qbidqty(), maxLevels), "qBidQty");
  check(sameList(q.qAskPrice, m.qaskprice(), maxLevels), "qAskPrice");
  check(sameList(q.qAskQty, m.qaskqty(), maxLevels), "qAskQty");
  check(sameBits(q.qChangeRate, m.qchangerate()), "qChangeRate");
  check(sameBits(q.qChangeValue, m.qchangevalue()), "qChangeValue");
  check(sameBits(q.qPreClosingPrice, m.qpreclosingprice()), "qPreClosingPrice");
  check(q.qTotalBidQty == m.qtotalbidqty(), "qTotalBidQty");
  check(q.qTotalAskQty == m.qtotalaskqty(), "qTotalAskQty");
  check(sameBits(q.qTurnoverRatio, m.qturnoverratio()), "qTurnoverRatio");
  check(sameBits(q.qAmplitude, m.qamplitude()), "qAmplitude");
  check(sameBits(q.qPeRate, m.qperate()), "qPeRate");
  check(sameBits(q.qDynPbRate, m.qdynpbrate()), "qDynPbRate");
  check(sameBits(q.qVolRatio, m.qvolratio()), "qVolRatio");
  check(q.qCirculationAmount == m.qcirculationamount(), "qCirculationAmount");
  check(q.qTotalShares == m.qtotalshares(), "qTotalShares");
  check(sameBits(q.qMarketValue, m.qmarketvalue()), "qMarketValue");
  check(sameBits(q.qLastTurnover, m.qlastturnover()), "qLastTurnover");
  check(sameBits(q.qEntrustRate, m.qentrustrate()), "qEntrustRate");
  check(sameList(q.qBidQty2, m.qbidqty2(), maxLevels), "qBidQty2");
  check(sameList(q.qAskQty2, m.qaskqty2(), maxLevels), "qAskQty2");
  check(sameBits(q.qTotalQty2, m.qtotalqty2()), "qTotalQty2");
  return differ;
}

}  // namespace QuoteRecordMatch
