#pragma once

#include <QString>
#include <QtGlobal>

// Texts the charts show, made the same way in every painter.
namespace ChartText {

// "yyyy/MM/dd HH:mm" of the local time, or "yyyy/MM/dd" when dateOnly.
QString dateText(qint64 epochMs, bool dateOnly = false);
// The cross-hair price label: the shortest text that reads back as the same
// number, with a decimal point even for whole numbers ("12.0").
QString priceMark(double value);
// `value` with `places` decimals, "--" when not finite.
QString fixed(double value, int places);
// "+" before positive values.
QString signedFixed(double value, int places);
// Volume and amount of the time-sharing legend: "亿" and "万" units in
// Chinese, the lists' " B", " M" and " T" in other languages; separators
// below 100,000.
QString minuteVolume(double volume);
QString minuteAmount(double amount);

}  // namespace ChartText
