#pragma once

#include <QString>

// The premium of an option order: a fee rate ("4.50%") of a notional in whole
// units, kept in cents so that it never drifts.
namespace OptionFee {

// The rate text in millionths of a percent; 0 when it is empty or no number.
qint64 rateMillionths(QString text);
// rate % of `units` in cents, rounded half away from zero.
qint64 feeCents(qint64 units, qint64 rateMillionths);
// "1,234.50": cents as money with separators.
QString centsText(qint64 cents);

}  // namespace OptionFee
