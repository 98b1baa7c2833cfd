#pragma once

#include "utils/common/ordered_json_map.h"

struct TickInfo;
class YsHqInfo;

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class JsonTextFieldReader;

// One security, index or plate of the stock universe, keyed everywhere by
// its inner code. Besides the fields of its JSON form it carries the latest
// quote, which never reaches JSON.
class StockInfo {
 public:
  // JSON fields, written by toJson in this order: id, name, code,
  // innerCode, marketNo, type, lastPrice, closePrice, riseNum, risePercent,
  // state, modifyTime, tradeState, stockType.
  qint64 id = 0;
  QString name;
  QString code;
  double lastPrice = 0;
  double closePrice = 0;
  double risePercent = 0;
  double riseNum = 0;
  QString marketNo;   // "101" … "106"
  QString innerCode;  // quote routing key and map key
  int type = 0;       // 1 Hong Kong, 2 US, 3 A-share
  int state = 0;      // 0 when read from JSON without it, 1 when constructed
  qint64 modifyTime = 0;
  int tradeState = 0;  // 1: a security of the pool
  std::optional<int> stockType;

  // Latest quote.
  QString quoteTime;
  double openingPrice = 0;
  double highPrice = 0;
  double lowPrice = 0;
  qint64 totalQty = 0;
  std::optional<double> lastQty;
  // [0] until a quote arrives; shared, so a record read from JSON allocates
  // no lists.
  QList<double> bidPrices = zeroPrices();
  QList<qint64> bidQtys = zeroQtys();
  QList<double> askPrices = zeroPrices();
  QList<qint64> askQtys = zeroQtys();
  double preClosingPrice = 0;
  double limitUpPrice = 0;
  double limitDownPrice = 0;
  double averagePrice = 0;
  std::optional<double> entrustRate;
  std::optional<double> turnoverRatio;
  std::optional<double> totalTurnover;
  std::optional<double> volRatio;
  std::optional<double> amplitude;
  std::optional<qint64> circulationAmount;
  std::optional<QString> moneyType;

  bool selected = false;
  bool held = false;

  // Set by the universe loader, never written to JSON.
  enum EntryKind { Security = 1, Index = 2, Plate = 3 };
  std::optional<int> entryKind;
  QString pinyinKey;  // initials followed by the full pinyin of the name

  StockInfo(QString code, qint64 id, QString innerCode, QString marketNo, QString name, int type);
  // Every field at its JSON default (state 0), for containers.
  StockInfo() = default;

  // Nothing when "id", "name" or "code" is missing, or any key holds a value
  // of another JSON type.
  static std::optional<StockInfo> fromJson(const QJsonObject& json);
  // The same into `out` (a fresh record), for lists read in place; false on
  // failure, with `out` partly filled.
  static bool read(const QJsonObject& json, StockInfo& out);
  // The same from a record of a reply read straight from its text.
  static std::optional<StockInfo> fromText(JsonTextFieldReader& in);
  OrderedJsonMap toJson() const;

  // "businType" of the quote requests: 5 Hong Kong, 2 A-share, 6 otherwise.
  int businType() const;
  // Decimals of prices: 3 for stock type 6, else 2 for A-shares, else 3.
  int priceDecimals() const;

  // The one-element list {0}.
  static const QList<double>& zeroPrices();
  static const QList<qint64>& zeroQtys();

  // Copies a snapshot entry's quote in, lists included even when empty; the
  // JSON fields, lastQty and the selection flags stay as they are.
  void copySnapshot(const TickInfo& tick);
  // The same from a live quote, plus lastQty (the caller has matched its
  // contract number against innerCode).
  void copyLive(const YsHqInfo& quote);
};
