#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// An amount of money in whole cents. The money dialogs read, compare and send
// amounts through it, so that 0.29 stays 0.29 and an amount equal to a limit
// is never refused by a binary rounding of either side.
class MoneyCents {
 public:
  // Beyond this an amount is held as this (no field lets one be typed).
  static constexpr qint64 kMax = 100'000'000'000'000'000;

  MoneyCents() = default;
  static MoneyCents fromCents(qint64 cents) { return MoneyCents(cents); }

  // Decimal text as typed or shown: optional "-", digits with "," separators
  // anywhere, optional "." and decimals; decimals past the second are cut
  // toward zero. "0." and "." read as 0. Empty or anything else: nothing.
  static std::optional<MoneyCents> parse(const QString& text);
  // A server's double, cut toward zero after its second decimal as its
  // shortest decimal text reads (0.29 → 29 cents, not 28). Not finite: 0.
  static MoneyCents truncate(double value);

  qint64 cents() const { return cents_; }
  // "1234.56", "-3.50": two decimals, no separators.
  QString plainText() const;
  // "1,234.56": two decimals with separators, as amounts are shown.
  QString shownText() const;
  // The nearest double, whose shortest text is plainText() without its
  // trailing zeros (1234.56, never 1234.5599999999999).
  double toDouble() const { return double(cents_) / 100.0; }

  auto operator<=>(const MoneyCents&) const = default;

 private:
  explicit MoneyCents(qint64 cents) : cents_(cents) {}
  qint64 cents_ = 0;
};
