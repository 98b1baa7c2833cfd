/*
 * Converts between decimal text, doubles and whole cents. Doubles go through their shortest
 * decimal text into the same parser as typed input, so both are cut by the same digit rule and no
 * binary multiplication by 100 takes place. Amounts too large are held at kMax with their sign.
 */
#include "pages/mine/pc/money/money_cents.h"

#include "utils/common/decimal_text.h"
#include "utils/common/qd_utils.h"

#include <cmath>

namespace {

// Digits of `text` as a whole number, saturating at kMax.
qint64 wholeOfDigits(QStringView digits) {
  qint64 whole = 0;
  for (QChar c : digits) {
    // Checked before multiplying, so the value never exceeds kMax + 9 and cannot overflow qint64.
    if (whole > MoneyCents::kMax / 10) return MoneyCents::kMax;
    whole = whole * 10 + (c.unicode() - '0');
  }
  return std::min(whole, MoneyCents::kMax);
}

}  // namespace

std::optional<MoneyCents> MoneyCents::parse(const QString& text) {
  QString plain = text.trimmed();
  plain.remove(QLatin1Char(','));
  if (plain.isEmpty()) return std::nullopt;
  bool negative = false;
  if (plain.startsWith(QLatin1Char('-'))) {
    negative = true;
    plain.remove(0, 1);
  }
  const qsizetype point = plain.indexOf(QLatin1Char('.'));
  const QStringView whole = point < 0 ? QStringView(plain) : QStringView(plain).left(point);
  const QStringView decimals = point < 0 ? QStringView() : QStringView(plain).mid(point + 1);
  if (whole.isEmpty() && point < 0) return std::nullopt;
  // isDigit also accepts digits of other scripts; the bound at '9' leaves 0 to 9. A second "."
  // lands in the decimals and is refused here.
  for (QStringView part : {whole, decimals})
    for (QChar c : part)
      if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
  const qint64 units = wholeOfDigits(whole);
  // A saturated amount skips the decimals, which would lift it above kMax. Otherwise "12.349"
  // gives 1200 + 30 + 4 = 1234 cents.
  qint64 cents = units >= kMax / 100 ? kMax : units * 100;
  if (cents < kMax) {
    if (!decimals.isEmpty()) cents += (decimals.at(0).unicode() - '0') * 10;
    if (decimals.size() > 1) cents += decimals.at(1).unicode() - '0';
  }
  return MoneyCents(negative ? -cents : cents);
}

MoneyCents MoneyCents::truncate(double value) {
  if (!std::isfinite(value)) return MoneyCents();
  const QString text = DecimalText::shortest(value);
  if (text.contains(QLatin1Char('e'))) {
    // Shortest texts use an exponent only outside 1e-7 .. 1e21.
    if (std::abs(value) < 1) return MoneyCents();
    return MoneyCents(value < 0 ? -kMax : kMax);
  }
  return parse(text).value_or(MoneyCents());
}

QString MoneyCents::plainText() const {
  // The sign is written apart because -5 / 100 is 0 and would lose it: -5 cents gives "-0.05".
  const qint64 magnitude = cents_ < 0 ? -cents_ : cents_;
  return QStringLiteral("%1%2.%3")
      .arg(cents_ < 0 ? QStringLiteral("-") : QString())
      .arg(magnitude / 100)
      .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString MoneyCents::shownText() const { return QDUtils::formatMoney(plainText()); }
