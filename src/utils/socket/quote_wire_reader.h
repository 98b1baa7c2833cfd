#pragma once

#include "services/bean/socket/ys_hq_info.h"

#include <QByteArrayView>

#include <array>
#include <cstddef>
#include <string_view>

// Reads a quote body (`HqMsgReq` with its `yshqinfo`) straight from the wire
// bytes into a record: no protobuf message in between, so no text is copied
// into one and copied out again.
//
// It takes the form the quote server writes and nothing else: at most one
// securities quote and no other member, each known field with its own wire
// type, every level list packed and once, texts in valid UTF-8, varints in
// their shortest form. Anything else is declined, and the caller parses the
// body in full; for every body it takes, it reads what that parse reads.
namespace QuoteWireReader {

enum class Text : size_t { Exchange, Commodity, Contract, Currency, Stamp, MoneyType, Industry, Count };

// The texts of a read body: views into the body (empty when absent).
struct Texts {
  std::array<std::string_view, size_t(Text::Count)> views{};
  std::string_view operator[](Text text) const { return views[size_t(text)]; }
};

// Fills every number and level list of `record` (absent ones to 0 and
// empty; lists cut at `maxLevels`) and the texts' views. False when
// declined: `record` is then partly written and `texts` undefined.
bool read(QByteArrayView body, qsizetype maxLevels, YsHqInfo& record, Texts& texts);

// Whether `bytes` is UTF-8 as the standard defines it (no overlong forms,
// surrogates or code points beyond U+10FFFF).
bool validUtf8(std::string_view bytes);

}  // namespace QuoteWireReader
