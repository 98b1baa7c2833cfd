/*
 * Builds the broker's stock universe from seeded random draws and hands it out as flat records, as
 * a JSON map or as JSON text. The blocks come from baseBlocks; the server edition is the same base
 * passed through applyServerChanges. blocksOf keeps one finished list per edition, and records,
 * reply and replyJson only read it, so ids and prices agree among them. Because a record's values
 * depend on the draws made before it, adding, dropping or reordering a draw changes the records
 * that follow. reply and replyJson spell out the same block layout separately and must be changed
 * together.
 */
#include "universe/universe_generator.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <cstdint>

namespace {

// A small fixed-seed generator: the same sequence on every platform.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint32_t next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // The low bits of this kind of generator repeat with short periods, so the top 31 of the 64
    // bits are returned.
    return std::uint32_t(state_ >> 33);
  }
  // Answers 0 to n - 1; an n of 0 or less answers 0 without drawing, so the sequence does not
  // advance.
  int below(int n) { return n <= 0 ? 0 : int(next() % std::uint32_t(n)); }
  // The list must not be empty: below(0) is 0, and there would be no element at that index.
  template <class T>
  const T& pick(const QList<T>& list) {
    return list[below(int(list.size()))];
  }

 private:
  std::uint64_t state_;
};

using Record = UniverseRecord;

const QList<QString> kChinesePrefixes = {
    "华夏", "中信", "招商", "平安",   "国泰", "东方", "南方", "北方", "金山", "海通", "光大", "兴业", "民生", "浦发",
    "长江", "重庆", "厦门", "成都",   "深圳", "上海", "北京", "天津", "广州", "杭州", "苏州", "宁波", "青岛", "大连",
    "鸿达", "恒瑞", "万达", "新希望", "美凯", "天齐", "紫金", "宝钢", "鞍山", "包头", "云南", "贵州", "湖南", "安徽",
    "中原", "西部", "东北", "华东",   "华南", "绿地", "吕梁", "远洋", "长安", "长虹", "首都", "朝阳", "番禺", "六安"};
const QList<QString> kChineseMiddles = {"银行", "电力", "地产", "科技", "医药", "能源", "化工", "钢铁", "汽车", "电子",
                                        "传媒", "食品", "酒业", "证券", "保险", "物流", "航空", "建设", "环保", "新材",
                                        "智能", "通信", "音乐", "水务", "港口", "旅游", "农业", "矿业"};
const QList<QString> kChineseSuffixes = {"", "", "股份", "集团", "控股", "实业", "发展", "国际"};
// Names as Hong Kong lists them, in traditional characters.
const QList<QString> kTraditionalPrefixes = {"長江", "騰訊", "匯豐", "東亞", "恆生", "新鴻基", "會德豐", "華潤",
                                             "國泰", "電訊", "銀河", "實德", "龍湖", "萬科",   "億達",   "廣發"};
const QList<QString> kTraditionalSuffixes = {"控股", "實業", "集團", "銀行", "地產", "國際", "電能", "發展"};
const QList<QString> kLatinFirst = {"Apex",   "Blue",    "Cedar",   "Delta", "Echo",  "Falcon", "Granite", "Harbor",
                                    "Iron",   "Juniper", "Kestrel", "Lumen", "Maple", "Nova",   "Orion",   "Pioneer",
                                    "Quartz", "River",   "Summit",  "Titan", "Union", "Vertex", "Willow",  "Zenith"};
const QList<QString> kLatinSecond = {"Bio",    "Energy",   "Systems",       "Capital",   "Networks", "Foods",  "Motors",
                                     "Pharma", "Robotics", "Semiconductor", "Logistics", "Media",    "Health", "Labs"};
const QList<QString> kLatinSuffix = {"Inc", "Corp", "Holdings", "Group", "Ltd", "Co", "PLC", "Trust"};

// Draws 100 to 99999 hundredths, so a price lies between 1.00 and 999.99 and is never zero, which
// the division in index relies on.
double price(Random& random) { return double(100 + random.below(99900)) / 100.0; }

// serial decides the year ending without a draw: 97 is a multiple of 97 and 97 % 6 is 1, so that
// name ends in 二〇二一.
QString chineseName(Random& random, int serial) {
  QString name = random.pick(kChinesePrefixes) + random.pick(kChineseMiddles) + random.pick(kChineseSuffixes);
  // Some bond-like names carry a year written with "〇".
  if (serial % 97 == 0) name += QStringLiteral("二〇二%1").arg(QChar(u"〇一二三四五"[serial % 6]));
  return name;
}

QString traditionalName(Random& random) {
  return random.pick(kTraditionalPrefixes) + random.pick(kTraditionalSuffixes);
}

QString latinName(Random& random) {
  return random.pick(kLatinFirst) + QLatin1Char(' ') + random.pick(kLatinSecond) + QLatin1Char(' ') +
         random.pick(kLatinSuffix);
}

// Draws one to four letters and starts over, length included, when the code is already in taken.
// Codes that must differ have to share one set, and a rejected code has used up its draws too.
QString ticker(Random& random, QSet<QString>& taken) {
  for (;;) {
    const int length = 1 + random.below(4);
    QString t;
    for (int i = 0; i < length; ++i) t += QChar(u'A' + random.below(26));
    if (!taken.contains(t)) {
      taken.insert(t);
      return t;
    }
  }
}

// The fourteen fields of a record, in the order of the reply.
template <class Put>
void fields(const Record& r, qint64 modifyTime, Put put) {
  // Rise and percentage are derived here, not stored, and rounded below to three and two decimals.
  // A close of 50.00 and a last price of 52.50 give a riseNum of 2.5 and a risePercent of 5; a
  // close of 0 gives 0 percent instead of a division by zero.
  const double change = r.lastPrice - r.closePrice;
  const double percent = r.closePrice == 0 ? 0 : change * 100.0 / r.closePrice;
  // toJson and appendJson both take their keys and values from these calls, which keeps the map
  // and the written text alike.
  put("id", r.id);
  put("name", r.name);
  put("code", r.code);
  put("innerCode", r.innerCode);
  put("marketNo", r.marketNo);
  put("type", r.type);
  put("lastPrice", r.lastPrice);
  put("closePrice", r.closePrice);
  put("riseNum", double(qRound64(change * 1000)) / 1000.0);
  put("risePercent", double(qRound64(percent * 100)) / 100.0);
  put("state", r.state);
  put("modifyTime", modifyTime);
  put("tradeState", r.tradeState);
  put("stockType", r.stockTypeNull ? OrderedJsonValue() : OrderedJsonValue(r.stockType));
}

OrderedJsonMap toJson(const Record& r, qint64 modifyTime) {
  OrderedJsonMap m;
  fields(r, modifyTime, [&m](const char* key, const OrderedJsonValue& value) { m.insert(key, value); });
  return m;
}

// The record's JSON text written straight, without a map per record: the
// text of `toJson(r, modifyTime)`.
void appendJson(QByteArray& out, const Record& r, qint64 modifyTime) {
  // Starting with the brace lets the first field open the object and the later ones follow a
  // comma, with no test for the first. Keys are written unescaped, so they must stay plain
  // literals.
  char separator = '{';
  fields(r, modifyTime, [&](const char* key, const OrderedJsonValue& value) {
    out += separator;
    out += '"';
    out += key;
    out += "\":";
    value.appendJson(out);
    separator = ',';
  });
  out += '}';
}

// One market's section of the reply, its records sorted into the four lists the reply carries.
// applyServerChanges finds a block by its position in the list, not by its id.
struct Block {
  qint64 id;
  QString name;
  QString marketCode;
  QList<Record> stocks;
  QList<Record> indices;
  QList<Record> hotPlates;
  QList<Record> plates;
};

// Takes six draws in a fixed order. stockType is drawn even when stockTypeNull hides it, so each
// record uses the same number of draws and the later ones do not shift.
Record make(qint64 id, const QString& code, const QString& suffix, const QString& marketNo, int type,
            const QString& name, Random& random) {
  Record r;
  r.id = id;
  r.code = code;
  r.innerCode = code + QLatin1Char('_') + suffix;
  r.marketNo = marketNo;
  r.type = type;
  r.name = name;
  r.closePrice = price(random);
  // The factor runs from 0.9 to 1.0999 and the result is rounded to hundredths: a close of 50.00
  // with a draw of 1500 gives 50.00 * 1.05 = 52.50.
  r.lastPrice = double(qRound64(r.closePrice * (0.9 + random.below(2000) / 10000.0) * 100)) / 100.0;
  // A few securities are suspended or delisted, a few belong to the lending pool.
  r.state = random.below(50) == 0 ? 0 : 1;
  r.tradeState = random.below(20) == 0 ? 1 : 0;
  r.stockTypeNull = random.below(30) == 0;
  r.stockType = 1 + random.below(6);
  return r;
}

// Index levels as the markets quote them, so that the index bar looks real.
double indexLevel(const QString& innerCode) {
  static const QHash<QString, double> levels = {
      {"HSI_XHKG", 18250.6},   {"HSCEI_XHKG", 6420.35}, {"HSTECH_XHKG", 3915.2}, {"DJI_XNYS", 39120.5},
      {"IXIC_XNAS", 16480.25}, {"SPX_XNYS", 5230.1},    {"000001_XSHG", 3052.9}, {"399001_XSHE", 9412.6},
      {"000300_XSHG", 3581.4}, {"399006_XSHE", 1856.3}, {"000016_XSHG", 2452.8}};
  // A code that is not in the table gets 1000.
  return levels.value(innerCode, 1000);
}

// make fills the record at random first; then the fixed level replaces the close, and the drawn
// ratio of last price to close is kept. A drawn 50.00 and 52.50 give a move of 1.05, so HSI_XHKG
// closes at 18250.6 and stands at 19163.13.
Record index(qint64 id, const QString& innerCode, const QString& name, const QString& marketNo, int type,
             Random& random) {
  const QString code = innerCode.section(QLatin1Char('_'), 0, 0);
  const QString suffix = innerCode.section(QLatin1Char('_'), 1);
  Record r = make(id, code, suffix, marketNo, type, name, random);
  r.kind = UniverseRecord::Kind::Index;
  r.state = 1;
  r.stockType = 0;
  // The draws above stay, so that every later record is the same as before.
  const double move = r.lastPrice / r.closePrice;
  r.closePrice = indexLevel(innerCode);
  r.lastPrice = double(qRound64(r.closePrice * move * 100)) / 100.0;
  return r;
}

// Codes and names are parallel lists matched by position. kAdded must also agree with the codes
// and suffixes spelled out in applyServerChanges, which sets the state of the added records by
// inner code.
const QStringList kAdded = {"688981_XSHG", "309999_XSHE", "09999_XHKG"};
const QStringList kAddedNames = {"中芯国际", "厦门银行", "網易"};
const QStringList kRenamed = {"600000_XSHG", "00005_XHKG"};
const QStringList kRenamedNames = {"浦发银行新", "匯豐控股新"};
// Renamed and removed codes take effect only if baseBlocks makes them: 600000 and 600001, for
// example, are its first two Shanghai codes.
const QStringList kRemoved = {"600001_XSHG", "00002_XHKG"};

// Ids run upward from 100001 in the order the records are made and end at 132226, below the 900001
// where the added records start. An extra record in the middle shifts the ids and the values of
// those after it.
QList<Block> baseBlocks() {
  Random random(20240611);
  qint64 nextId = 100001;
  QSet<QString> tickers;

  Block hk{1, QStringLiteral("港股"), QStringLiteral("HK"), {}, {}, {}, {}};
  for (int i = 1; i <= 3200; ++i) {
    const QString name = i % 3 == 0 ? traditionalName(random) : chineseName(random, i);
    hk.stocks << make(nextId++, QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), "XHKG", "103", 1, name, random);
  }
  hk.indices << index(nextId++, "HSI_XHKG", "恒生指数", "103", 1, random);
  hk.indices << index(nextId++, "HSCEI_XHKG", "國企指數", "103", 1, random);
  hk.indices << index(nextId++, "HSTECH_XHKG", "恒生科技指数", "103", 1, random);

  Block us{2, QStringLiteral("美股"), QStringLiteral("US"), {}, {}, {}, {}};
  // The loop deals codes to the three markets in turn, 4000 each; the one tickers set keeps a code
  // from turning up in two of them.
  const QList<QPair<QString, QString>> usMarkets = {{"104", "XASE"}, {"105", "XNYS"}, {"106", "XNAS"}};
  for (int i = 0; i < 12000; ++i) {
    const auto& market = usMarkets[i % 3];
    // One draw after the other: argument order is unspecified.
    const QString code = ticker(random, tickers);
    const QString name = latinName(random);
    us.stocks << make(nextId++, code, market.second, market.first, 2, name, random);
  }
  // A Hong Kong code listed again in the US block: the first one stays.
  Record again = hk.stocks[699];
  again.name = QStringLiteral("Tencent ADR");
  again.id = nextId++;
  us.stocks << again;
  us.indices << index(nextId++, "DJI_XNYS", "道琼斯指数", "105", 2, random);
  us.indices << index(nextId++, "IXIC_XNAS", "纳斯达克指数", "106", 2, random);
  us.indices << index(nextId++, "SPX_XNYS", "标普500指数", "105", 2, random);

  Block cn{3, QStringLiteral("沪深"), QStringLiteral("CN"), {}, {}, {}, {}};
  for (int i = 0; i < 8500; ++i)
    cn.stocks << make(nextId++, QString::number(600000 + i), "XSHG", "101", 3, chineseName(random, i), random);
  for (int i = 1; i <= 8500; ++i) {
    // 1 to 4000 become 000001 to 004000, and 4001 to 8500 become 300001 to 304500.
    const QString code = i <= 4000 ? QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')) : QString::number(296000 + i);
    cn.stocks << make(nextId++, code, "XSHE", "102", 3, chineseName(random, i + 8500), random);
  }
  // Listed both as a security and as an index of this block.
  cn.stocks << make(nextId++, "000016", "XSHG", "101", 3, "上证50ETF联接", random);
  const QList<QPair<QString, QString>> cnIndices = {{"000001_XSHG", "上证指数"},
                                                    {"399001_XSHE", "深证成指"},
                                                    {"000300_XSHG", "沪深300"},
                                                    {"399006_XSHE", "创业板指"},
                                                    {"000016_XSHG", "上证50"}};
  for (const auto& [code, name] : cnIndices)
    cn.indices << index(nextId++, code, name, code.endsWith("XSHG") ? "101" : "102", 3, random);

  const QList<QString> plateNames = {"新能源", "半导体", "银行板块", "白酒", "医疗器械", "人工智能",
                                     "光伏",   "军工",   "房地产",   "券商", "稀土",     "储能"};
  for (int i = 0; i < plateNames.size(); ++i) {
    Record plate = make(nextId++, QStringLiteral("BK%1").arg(i + 1, 4, 10, QLatin1Char('0')), "PLATE", "", 3,
                        plateNames[i], random);
    // Replaces the drawn state: positions 4 and 9, BK0005 and BK0010, get 0.
    plate.state = i % 5 == 4 ? 0 : 1;  // plates enter their maps whatever the state
    plate.kind = UniverseRecord::Kind::Plate;
    (i % 2 == 0 ? cn.hotPlates : cn.plates) << plate;
  }
  // Made last, so its draws and its id leave the other records as they are.
  hk.plates << make(nextId++, "BK9001", "PLATE", "", 1, "香港地產", random);
  hk.plates.last().kind = UniverseRecord::Kind::Plate;

  // The codes the server's copy changes, and the repeated ones, are listed.
  QList<Block> blocks{hk, us, cn};
  // States are set after all draws, so this shifts nothing. The match is by inner code, so both
  // listings of 00700_XHKG get state 1.
  const QStringList listed = QStringList() << kRenamed << kRemoved << "00700_XHKG"
                                           << "000016_XSHG";
  for (Block& block : blocks)
    for (Record& r : block.stocks)
      if (listed.contains(r.innerCode)) r.state = 1;
  return blocks;
}

// A generator of its own leaves the base draws untouched, so the records of the two editions
// differ only where one is removed, renamed or added. blocks must hold Hong Kong first and the
// mainland third, as baseBlocks returns them.
void applyServerChanges(QList<Block>& blocks) {
  Random random(7);
  for (Block& block : blocks) {
    for (auto it = block.stocks.begin(); it != block.stocks.end();) {
      if (kRemoved.contains(it->innerCode)) {
        // erase answers the iterator after the removed record; stepping on from there would skip
        // one.
        it = block.stocks.erase(it);
        continue;
      }
      if (const qsizetype at = kRenamed.indexOf(it->innerCode); at >= 0) it->name = kRenamedNames[at];
      ++it;
    }
  }
  qint64 id = 900001;
  blocks[2].stocks << make(id++, "688981", "XSHG", "101", 3, kAddedNames[0], random);
  blocks[2].stocks << make(id++, "309999", "XSHE", "102", 3, kAddedNames[1], random);
  blocks[0].stocks << make(id++, "09999", "XHKG", "103", 1, kAddedNames[2], random);
  for (Block& block : blocks)
    for (Record& r : block.stocks)
      if (kAdded.contains(r.innerCode)) r.state = 1;
}

QList<OrderedJsonValue> listJson(const QList<Record>& records, qint64 modifyTime) {
  QList<OrderedJsonValue> out;
  out.reserve(records.size());
  for (const Record& r : records) out << OrderedJsonValue(toJson(r, modifyTime));
  return out;
}

}  // namespace

namespace {

QList<Block> makeBlocks(UniverseGenerator::Edition edition) {
  QList<Block> blocks = baseBlocks();
  if (edition == UniverseGenerator::Edition::Server) applyServerChanges(blocks);
  return blocks;
}

// Made once per process and edition: the reply and the security master of
// the same process read the same blocks.
const QList<Block>& blocksOf(UniverseGenerator::Edition edition) {
  // Each static is built on the first call for its edition, and C++ makes concurrent first callers
  // wait for it. The reference stays valid until the process winds down, so callers need no copy.
  if (edition == UniverseGenerator::Edition::Server) {
    static const QList<Block> server = makeBlocks(edition);
    return server;
  }
  static const QList<Block> earlier = makeBlocks(edition);
  return earlier;
}

qsizetype recordCount(const QList<Block>& blocks) {
  qsizetype n = 0;
  for (const Block& b : blocks) n += b.stocks.size() + b.indices.size() + b.hotPlates.size() + b.plates.size();
  return n;
}

// One time stands on every record of a reply; the server's is larger by 86400000.
qint64 modifyTimeOf(UniverseGenerator::Edition edition) {
  return edition == UniverseGenerator::Edition::Server ? 1718064000000 : 1717977600000;
}

}  // namespace

// Within a block the indices come before the hot plates, unlike in the JSON. The order matters to
// SecurityMaster, which keeps the first record of an inner code: 00700_XHKG resolves to the Hong
// Kong listing, and 000016_XSHG to the security, not the index.
QList<UniverseRecord> UniverseGenerator::records(Edition edition) {
  const QList<Block>& blocks = blocksOf(edition);
  QList<UniverseRecord> out;
  out.reserve(recordCount(blocks));
  for (const Block& b : blocks)
    for (const QList<Record>* list : {&b.stocks, &b.indices, &b.hotPlates, &b.plates}) out += *list;
  return out;
}

OrderedJsonMap UniverseGenerator::reply(Edition edition) {
  const QList<Block>& blocks = blocksOf(edition);
  const qint64 modifyTime = modifyTimeOf(edition);
  QList<OrderedJsonValue> data;
  for (const Block& b : blocks) {
    OrderedJsonMap block;
    block.insert("id", b.id);
    block.insert("name", b.name);
    block.insert("marketCode", b.marketCode);
    block.insert("stockList", listJson(b.stocks, modifyTime));
    block.insert("hotPlateList", listJson(b.hotPlates, modifyTime));
    block.insert("stockIndexList", listJson(b.indices, modifyTime));
    block.insert("plateList", listJson(b.plates, modifyTime));
    data << OrderedJsonValue(block);
  }
  OrderedJsonMap out;
  out.insert("msg", "success");
  out.insert("code", "0");
  out.insert("data", data);
  return out;
}

QByteArray UniverseGenerator::replyJson(Edition edition) {
  // Written straight: building the reply's maps first cost a quarter of a
  // main-window test's time, on the thread that answers the client.
  const qint64 modifyTime = modifyTimeOf(edition);
  const QList<Block>& blocks = blocksOf(edition);
  QByteArray out;
  // The server edition has 32227 records, so this sets aside about 8.25 million bytes at once,
  // where growing step by step would copy the text again and again.
  out.reserve(recordCount(blocks) * 256);  // a record's text is about 200 bytes
  out += R"({"msg":"success","code":"0","data":[)";
  for (const Block& b : blocks) {
    // The first block is told by its address, so the loop must go by reference; with a copy the
    // comma would come before the first block too.
    if (&b != &blocks.front()) out += ',';
    out += R"({"id":)";
    OrderedJsonValue(b.id).appendJson(out);
    out += R"(,"name":)";
    OrderedJsonValue(b.name).appendJson(out);
    out += R"(,"marketCode":)";
    OrderedJsonValue(b.marketCode).appendJson(out);
    // The same list order as in reply. The names go out unescaped, like the keys in appendJson.
    const std::pair<const char*, const QList<Record>*> lists[] = {{"stockList", &b.stocks},
                                                                  {"hotPlateList", &b.hotPlates},
                                                                  {"stockIndexList", &b.indices},
                                                                  {"plateList", &b.plates}};
    for (const auto& [name, records] : lists) {
      out += R"(,")";
      out += name;
      out += R"(":[)";
      for (qsizetype i = 0; i < records->size(); ++i) {
        if (i) out += ',';
        appendJson(out, records->at(i), modifyTime);
      }
      out += ']';
    }
    out += '}';
  }
  out += "]}";
  // Gives back the unused part of the reserve, which matters when the text is kept for the life of
  // the process, as the universe route does.
  out.squeeze();
  return out;
}

// These are the lists applyServerChanges itself reads, so a caller comparing the editions works
// from the same codes.
QStringList UniverseGenerator::addedCodes() { return kAdded; }
QStringList UniverseGenerator::renamedCodes() { return kRenamed; }
QStringList UniverseGenerator::renamedNames() { return kRenamedNames; }
QStringList UniverseGenerator::removedCodes() { return kRemoved; }
