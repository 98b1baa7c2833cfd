#pragma once

#include "services/bean/socket/ys_hq_info.h"
#include "utils/socket/interned_texts.h"
#include "utils/socket/quote_wire_reader.h"

#include <QByteArrayView>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace HqMsg {
class HqMsgReq;
class YsHqInfo;
}  // namespace HqMsg

// Decodes the body of a quote frame (`HqMsgReq`) into the quote that
// `EventMarket` carries. Only `yshqinfo` is read; an absent one is a record
// of defaults.
//
// Quotes arrive by the thousand per second, so the decoder reads the usual
// body straight into a record (QuoteWireReader) and parses only the rest in
// full, and it keeps what it allocated: the protobuf message with its
// sub-messages, and the records it handed out, which it fills again once
// nobody else holds them.
class QuoteDecoder {
 public:
  enum class Result { Quote, NoPrice, Undecodable };

  // Records kept for reuse at most (about the frames of one large read).
  static constexpr size_t kMaxPooled = 4096;
  // The book has ten levels; longer level lists are cut.
  static constexpr qsizetype kMaxLevels = 10;
  // Real bodies are under 1 KiB. A larger one is decoded into a record of
  // its own and a fresh message afterwards, so that neither the reused
  // message nor the pool keeps what it made grow.
  static constexpr qsizetype kMaxReusedBody = 4 * 1024;

  QuoteDecoder();
  ~QuoteDecoder();
  QuoteDecoder(const QuoteDecoder&) = delete;
  QuoteDecoder& operator=(const QuoteDecoder&) = delete;

  // The quote of `body` in `quote` when the result is `Quote`; a last price
  // of 0 or one that is not finite gives `NoPrice` and no record.
  Result decode(QByteArrayView body, std::shared_ptr<const YsHqInfo>& quote);

  size_t pooled() const { return pool_.size(); }
  // The reused message's memory (for tests of the release).
  size_t messageSpace() const;

 private:
  bool parse(QByteArrayView body);
  // The full parse of `body` into `record`.
  Result parseInto(QByteArrayView body, std::shared_ptr<const YsHqInfo>& quote, std::shared_ptr<YsHqInfo> record);
  std::shared_ptr<YsHqInfo> nextRecord();
  void fill(YsHqInfo& q, const HqMsg::YsHqInfo& message);
  void fillTexts(YsHqInfo& q, const QuoteWireReader::Texts& texts);

  // Reused for every frame so that its allocations are kept.
  std::unique_ptr<HqMsg::HqMsgReq> message_;
  InternedTexts texts_;
  std::vector<std::shared_ptr<YsHqInfo>> pool_;
  size_t cursor_ = 0;
};
