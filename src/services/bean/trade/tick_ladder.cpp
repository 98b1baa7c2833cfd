/*
 * Parses a price-step ladder once and then answers step lookups from the parsed numbers. The
 * constructor splits the text into entries and reads each part into an optional, where an unset
 * one marks text that is no number. A lookup takes the first entry whose range holds the price,
 * then the last entry's step, then the default. Unreadable parts are kept rather than dropped,
 * because they decide which lookups answer nothing.
 */
#include "services/bean/trade/tick_ladder.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

bool isLadderDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Whether `text` is a decimal number: a sign, digits with an optional
// fraction (at least one digit), an optional exponent.
bool isDecimalNumber(QStringView text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
  qsizetype digits = 0;
  while (i < n && isLadderDigit(text[i].unicode())) ++i, ++digits;
  // The digits on both sides of the point share one count, so "5." and ".5" pass and "." does not.
  if (i < n && text[i] == u'.') {
    ++i;
    while (i < n && isLadderDigit(text[i].unicode())) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    qsizetype exponent = 0;
    while (i < n && isLadderDigit(text[i].unicode())) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == n;
}

}  // namespace

std::optional<double> TickLadder::part(const QString& text) {
  QStringView number = QStringView(text).trimmed();
  // Must precede front(), which needs a non-empty view; it also keeps out "inf" and "nan", which
  // from_chars would accept.
  if (!isDecimalNumber(number)) return std::nullopt;
  if (number.front() == u'+') number = number.sliced(1);  // from_chars takes no "+"
  const std::string latin = number.toLatin1().toStdString();
  double value = 0;
  const auto result = std::from_chars(latin.data(), latin.data() + latin.size(), value);
  // A number beyond what a double holds is no price bound or step.
  if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<double> TickLadder::stepPart(const QString& text) {
  const std::optional<double> value = part(text);
  if (!value) return std::nullopt;
  // A step of 0 or less would stall or reverse "up".
  if (*value <= 0) return 0.0;
  return value;
}

TickLadder::TickLadder(const QString& text) : text_(text) {
  // Splitting gives at least one entry even for empty text, so last() below has something to
  // return.
  const QStringList entries = text.split(QLatin1Char(';'));
  for (const QString& entry : entries) {
    const QStringList parts = entry.split(QLatin1Char(','));
    // Skipped entries are invisible to the walk, but a skipped last one also clears `lastUsable_`:
    // a text ending in ";" has no fallback step.
    if (parts.size() != 3) continue;
    entries_.append({part(parts.at(0)), part(parts.at(1)), stepPart(parts.at(2))});
  }
  const QStringList lastParts = entries.last().split(QLatin1Char(','));
  lastUsable_ = lastParts.size() == 3;
  if (lastUsable_) lastStep_ = stepPart(lastParts.at(2));
}

std::optional<double> TickLadder::step(double price) const {
  double found = 0;
  for (const Entry& entry : entries_) {
    if (!entry.lower || !entry.upper) return std::nullopt;
    // Both bounds are inclusive and the first match wins: with "0,10,0.01;10,50,0.05" a price of
    // 10 gets 0.01, and 60 matches nothing and gets the last step, 0.05.
    if (*entry.lower <= price && price <= *entry.upper) {
      if (!entry.step) return std::nullopt;
      found = *entry.step;
      break;
    }
  }
  // Zero stands both for no matching entry and for a matching entry whose step reads as 0; either
  // way the last entry's step is tried.
  if (found == 0 && lastUsable_) {
    if (!lastStep_) return std::nullopt;
    found = *lastStep_;
  }
  return found != 0 ? found : kDefaultStep;
}
