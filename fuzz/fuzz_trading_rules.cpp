// Trading rules: arbitrary JSON through the rules reader, and arbitrary
// ladder texts and prices through the price-step lookup, both the text walk
// and the ladder read once per record, which must agree.
#include "chunked_input.h"
#include "services/bean/trade/min_change_info.h"
#include "services/bean/trade/resp_min_change.h"

#include <QJsonDocument>

#include <cmath>
#include <cstring>

namespace {

void checkStep(const std::optional<double>& step) {
  if (step) FUZZ_CHECK(std::isfinite(*step) && *step > 0);
}

void lookUp(const MinChangeInfo& rules, double price) {
  const std::optional<double> walked = MinChangeInfo::getMinChangeResult(rules.minUnitStr, price);
  const std::optional<double> kept = rules.tick(price);
  checkStep(walked);
  FUZZ_CHECK(walked.has_value() == kept.has_value());
  if (walked) FUZZ_CHECK(*walked == *kept);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  double price = 0;
  if (input.remainingBytes() >= sizeof price) {
    const std::string bytes = input.bytesAsString(sizeof price);
    std::memcpy(&price, bytes.data(), sizeof price);
  }
  const std::string rest = input.remainingBytesAsString();
  const QByteArray bytes(rest.data(), qsizetype(rest.size()));

  // As a reply: a record that reads must write and read again.
  const QJsonDocument document = QJsonDocument::fromJson(bytes);
  if (document.isObject()) {
    if (const auto reply = RespMinChange::fromJson(document.object())) {
      FUZZ_CHECK(MinChangeInfo::fromJson(QJsonDocument::fromJson(reply->data.toJson().toJson()).object()));
      lookUp(reply->data, price);
    }
    (void)MinChangeInfo::fromJson(document.object());
  }

  // As a ladder text.
  MinChangeInfo rules;
  rules.minUnitStr = QString::fromUtf8(bytes);
  rules.ladder = TickLadder(rules.minUnitStr);
  lookUp(rules, price);
  lookUp(rules, std::round(price * 1000) / 1000);
  return 0;
}
