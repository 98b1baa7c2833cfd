#pragma once

#include <QString>

// Indicators of the candlestick chart's lowest pane, in the order a tap
// cycles through them.
enum class JWKLineVolType { MACD, KDJ, BOLL, RSI };

inline QString jwKLineVolTypeName(JWKLineVolType type) {
  switch (type) {
    case JWKLineVolType::MACD: return QStringLiteral("JWKLineVolType.MACD");
    case JWKLineVolType::KDJ: return QStringLiteral("JWKLineVolType.KDJ");
    case JWKLineVolType::BOLL: return QStringLiteral("JWKLineVolType.BOLL");
    case JWKLineVolType::RSI: return QStringLiteral("JWKLineVolType.RSI");
  }
  return QString();
}
