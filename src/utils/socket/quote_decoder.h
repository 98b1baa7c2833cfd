#pragma once

#include "services/bean/socket/ys_hq_info.h"
#include "utils/socket/interned_texts.h"

#include <QByteArrayView>

#include <memory>

namespace HqMsg {
class HqMsgReq;
class YsHqInfo;
}  // namespace HqMsg

// Decodes the body of a quote frame (`HqMsgReq`) into the quote that
// `EventMarket` carries. Only `yshqinfo` is read; an absent one is a record
// of defaults.
class QuoteDecoder {
 public:
  enum class Result { Quote, NoPrice, Undecodable };

  QuoteDecoder();
  ~QuoteDecoder();
  QuoteDecoder(const QuoteDecoder&) = delete;
  QuoteDecoder& operator=(const QuoteDecoder&) = delete;

  // The quote of `body` in `quote` when the result is `Quote`; a last price
  // of 0 gives `NoPrice` and no record.
  Result decode(QByteArrayView body, std::shared_ptr<const YsHqInfo>& quote);

 private:
  std::shared_ptr<const YsHqInfo> toRecord(const HqMsg::YsHqInfo& message);

  // Reused for every frame so that its allocations are kept.
  std::unique_ptr<HqMsg::HqMsgReq> message_;
  InternedTexts texts_;
};
