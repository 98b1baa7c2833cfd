#include "kline_chart/pc/chart_text.h"

#include <QDateTime>

#include <cmath>
#include <optional>

#include "utils/common/big_num_text.h"
#include "utils/common/decimal_text.h"
#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"

namespace {

constexpr double kHundredMillion = 100000000.0;
constexpr double kTenThousand = 10000.0;
constexpr double kTenThousandUnitFrom = 100000.0;

// A legend number in the units of the language: in Chinese (and before a
// language is set) "亿" or "万", or nothing below 100,000; in other languages
// the text of the lists and the axis (" B", " M", " T", else separators).
std::optional<QString> minuteUnitText(double value, int smallPlaces) {
  if (!std::isfinite(value)) return QStringLiteral("--");
  const QString locale = Texts::localeName();
  if (!locale.isEmpty() && !Texts::isChineseLocale()) return BigNumText::text(value, locale, smallPlaces);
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
  if (std::optional<QString> unit = minuteUnitText(volume, 0)) return *unit;
  return QDUtils::formatMoney(DecimalText::fixed(volume, 0));
}

QString minuteAmount(double amount) {
  if (std::optional<QString> unit = minuteUnitText(amount, 2)) return *unit;
  return QDUtils::formatMoney(amount, 2);
}

}  // namespace ChartText
