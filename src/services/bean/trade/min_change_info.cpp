/*
 * Reads a security's trading rules, writes them back, and finds the price step that applies at a
 * price. fromJson parses the step ladder once, after the rest of the record has been accepted, and
 * tick then uses that parsed copy as long as it matches the text in the record. getMinChangeResult
 * does the same kind of lookup straight from a ladder text, without a record.
 */
#include "services/bean/trade/min_change_info.h"

#include "services/bean/common/json_field_reader.h"

std::optional<MinChangeInfo> MinChangeInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  MinChangeInfo out;
  // `out` still holds the header's initial values here, so value_or(out.x) keeps the default when
  // the key has no value, and the defaults are stated in one place only.
  out.configId = in.integer(QStringLiteral("configId")).value_or(out.configId);
  out.currency = in.text(QStringLiteral("currency")).value_or(out.currency);
  out.handsnum = in.integer(QStringLiteral("handsnum")).value_or(out.handsnum);
  out.maxNum = in.integer(QStringLiteral("maxNum")).value_or(out.maxNum);
  out.maxvalue = in.integer(QStringLiteral("maxvalue")).value_or(out.maxvalue);
  out.minValue = in.integer(QStringLiteral("minValue")).value_or(out.minValue);
  out.qifiState = in.integer(QStringLiteral("qifiState")).value_or(out.qifiState);
  out.stockType = in.integer(QStringLiteral("stockType")).value_or(out.stockType);
  out.minUnitStr = in.text(QStringLiteral("minUnitStr")).value_or(out.minUnitStr);
  out.isTradeTime = in.integer(QStringLiteral("isTradeTime")).value_or(out.isTradeTime);
  // Read past the reader because there is no default to fall back on: a missing key, a null and a
  // text are all not a double and refuse the record. A rate of 0 is a number and is accepted.
  const QJsonValue margin = json.value(QStringLiteral("marginRate"));
  if (!margin.isDouble()) return std::nullopt;
  out.marginRate = margin.toDouble();
  out.kynum = in.integer(QStringLiteral("kynum")).value_or(out.kynum);
  if (!in.ok()) return std::nullopt;
  // Must follow the reading of `minUnitStr`; a ladder built earlier would hold another text and
  // tick would parse again on each call.
  out.ladder = TickLadder(out.minUnitStr);
  return out;
}

OrderedJsonMap MinChangeInfo::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("configId"), configId);
  out.insert(QStringLiteral("currency"), currency);
  out.insert(QStringLiteral("handsNum"), handsnum);
  out.insert(QStringLiteral("maxNum"), maxNum);
  out.insert(QStringLiteral("maxValue"), maxvalue);
  out.insert(QStringLiteral("minValue"), minValue);
  out.insert(QStringLiteral("qifiState"), qifiState);
  out.insert(QStringLiteral("stockType"), stockType);
  out.insert(QStringLiteral("minUnitStr"), minUnitStr);
  out.insert(QStringLiteral("isTradeTime"), isTradeTime);
  out.insert(QStringLiteral("marginRate"), marginRate);
  out.insert(QStringLiteral("kynum"), kynum);
  return out;
}

std::optional<double> MinChangeInfo::tick(double price) const {
  // The text comparison notices a `minUnitStr` assigned after reading; the ladder is then parsed
  // for this call only, since a const method cannot store it.
  if (ladder.text() == minUnitStr) return ladder.step(price);
  return TickLadder(minUnitStr).step(price);
}

std::optional<double> MinChangeInfo::getMinChangeResult(const QString& ladder, double price) {
  // split keeps empty parts, so even an empty ladder text gives one entry and entries.last() below
  // has something to return.
  const QStringList entries = ladder.split(QLatin1Char(';'));
  double step = 0;
  for (const QString& entry : entries) {
    const QStringList parts = entry.split(QLatin1Char(','));
    if (parts.size() != 3) continue;
    const std::optional<double> lower = TickLadder::part(parts.at(0));
    const std::optional<double> upper = TickLadder::part(parts.at(1));
    // A bad bound ends the walk with nothing, even if a later entry would hold the price; entries
    // after the match are not looked at.
    if (!lower || !upper) return std::nullopt;
    // With "0,10,0.01;10,20,0.02" a price of 10 fits both entries and takes 0.01, the first; 15
    // takes 0.02; 30 fits none and takes 0.02 from the last entry below.
    if (*lower <= price && price <= *upper) {
      const std::optional<double> matched = TickLadder::stepPart(parts.at(2));
      if (!matched) return std::nullopt;
      step = *matched;
      break;
    }
  }
  // 0 stands both for no match and for a matched step of 0. If the last entry has not exactly
  // three parts, the step stays 0 and the default applies.
  if (step == 0) {
    const QStringList last = entries.last().split(QLatin1Char(','));
    if (last.size() == 3) {
      const std::optional<double> lastStep = TickLadder::stepPart(last.at(2));
      if (!lastStep) return std::nullopt;
      step = *lastStep;
    }
  }
  return step != 0 ? step : TickLadder::kDefaultStep;
}
