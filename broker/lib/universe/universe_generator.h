#pragma once

#include "utils/common/ordered_json_map.h"

#include <QByteArray>
#include <QStringList>

// The stock universe of the local broker: Hong Kong, US and Shanghai/Shenzhen
// securities (over 30,000 in all), indices, hot plates and plates, made the
// same way on every run (fixed seed). Two editions: the copy shipped with the
// client, and the server's copy, which adds a few codes, renames a few and
// drops a few, so that the two deliveries can be told apart.
//
// The reply is {"msg", "code": "0", "data": [blocks]}; every block is
// {"id", "name", "marketCode", "stockList", "hotPlateList", "stockIndexList",
// "plateList"} and every record has the fourteen keys of a universe entry,
// with JSON integers for id, type, state, modifyTime, tradeState and
// stockType (or null), numbers for the prices.
class UniverseGenerator {
 public:
  enum class Edition { Shipped, Server };

  static OrderedJsonMap reply(Edition edition);
  static QByteArray replyJson(Edition edition);

  // Inner codes only the server's copy has, the ones it renames (with the
  // new names), and the ones it no longer lists.
  static QStringList addedCodes();
  static QStringList renamedCodes();
  static QStringList renamedNames();
  static QStringList removedCodes();
};
