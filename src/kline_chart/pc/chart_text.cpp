#include "kline_chart/pc/chart_text.h"

#include <QDateTime>

#include <cmath>
#include <optional>

#include "utils/common/decimal_text.h"
#include "utils/common/qd_utils.h"

namespace {

constexpr double kHundredMillion = 100000000.0;
constexpr double kTenThousand = 10000.0;
constexpr double kTenThousandUnitFrom = 100000.0;

// The unit form of a big legend number, or nothing below 100,000.
std::optional<QString> minuteUnitText(double value) {
  if (!std::isfinite(value)) return QStringLiteral("--");
  if (value >= kHundredMillion) return DecimalText::fixed(value / kHundredMillion, 2) + QStringLiteral("亿");
  if (value >= kTenThousandUnitFrom) return DecimalText::fixed(value / kTenThousand, 2) + QStringLiteral("万");
  return std::nullopt;
}

}  // namespace

namespace ChartText {

QString dateText(qint64 epochMs, bool dateOnly) {
  const QDateTime local = QDateTime::fromMSecsSinceEpoch(epochMs, Qt::LocalTime);
  return local.toString(dateOnly ? QStringLiteral("yyyy/MM/dd") : QStringLiteral("yyyy/MM/dd HH:mm"));
}

QString priceMark(double value) {
  QString text = DecimalText::shortest(value);
  if (!std::isfinite(value)) return text;
  const bool plainInteger = !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'));
  if (plainInteger) text += QStringLiteral(".0");
  return text;
}

QString fixed(double value, int places) { return DecimalText::fixed(value, places); }

QString signedFixed(double value, int places) {
  const QString text = DecimalText::fixed(value, places);
  return value > 0 ? QStringLiteral("+") + text : text;
}

QString minuteVolume(double volume) {
  if (std::optional<QString> unit = minuteUnitText(volume)) return *unit;
  return QDUtils::formatMoney(DecimalText::fixed(volume, 0));
}

QString minuteAmount(double amount) {
  if (std::optional<QString> unit = minuteUnitText(amount)) return *unit;
  return QDUtils::formatMoney(amount, 2);
}

}  // namespace ChartText
