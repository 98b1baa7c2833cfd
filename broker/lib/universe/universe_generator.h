#pragma once

#include "utils/common/ordered_json_map.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// One security, index or plate of the universe as the generator makes it.
struct UniverseRecord {
  enum class Kind { Stock, Index, Plate };

  qint64 id = 0;
  QString name;
  QString code;
  QString innerCode;
  QString marketNo;
  int type = 0;  // 1 Hong Kong, 2 US, 3 A share
  int state = 1;
  int tradeState = 0;
  int stockType = 1;
  bool stockTypeNull = false;
  double lastPrice = 0;
  double closePrice = 0;
  Kind kind = Kind::Stock;
};

// The stock universe of the local broker: Hong Kong, US and Shanghai/Shenzhen
// securities (over 30,000 in all), indices, hot plates and plates, made the
// same way on every run (fixed seed). Two editions: the server's copy, which
// the broker answers and the client ships (made at build time), and an
// earlier copy, from before the server added a few codes, renamed a few and
// dropped a few, for tests of a client that stored it on an earlier run.
//
// The reply is {"msg", "code": "0", "data": [blocks]}; every block is
// {"id", "name", "marketCode", "stockList", "hotPlateList", "stockIndexList",
// "plateList"} and every record has the fourteen keys of a universe entry,
// with JSON integers for id, type, state, modifyTime, tradeState and
// stockType (or null), numbers for the prices.
class UniverseGenerator {
 public:
  enum class Edition { Earlier, Server };

  static OrderedJsonMap reply(Edition edition);
  // Every record of the reply, block by block (stocks, indices, hot plates, plates).
  static QList<UniverseRecord> records(Edition edition);
  static QByteArray replyJson(Edition edition);

  // Inner codes only the server's copy has, the ones it renames (with the
  // new names), and the ones it no longer lists, against the earlier copy.
  static QStringList addedCodes();
  static QStringList renamedCodes();
  static QStringList renamedNames();
  static QStringList removedCodes();
};
