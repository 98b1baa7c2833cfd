/*
 * Files small block replies into the maps of a SplashState and checks which maps a record enters,
 * in what order and as what kind. A test makes its reply with the fixture, passes it to
 * UniverseBuilder::build and reads the maps back. Calling build again on the same state adds to
 * what is there, so the tests with two deliveries depend on the order of their calls. Records are
 * held through StockRef, which lets the tests compare pointers to tell a shared or kept record
 * from an equal one.
 */
#include "pages/splash/universe_builder.h"
#include "pages/splash/universe_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace UniverseFixture;

// Comparing the key lists checks membership and insertion order in one go.
QStringList keysOf(const InsertionOrderedMap<StockRef>& map) { return map.keys(); }

TEST(UniverseBuilder, FilesSecuritiesIndicesAndPlatesIntoTheirMaps) {
  SplashState state;
  // The trailing number of stock() is its state and the one before it its market number. ODD_X has
  // a type and a market number that no special map takes, so it reaches the universe map alone.
  UniverseBuilder::build(
      state,
      blocks(QJsonArray{block(1,
                              {stock("600000_XSHG", "浦发银行", 3, "101"), stock("000002_XSHE", "万科A", 3, "102"),
                               stock("600003_XSHG", "停牌股份", 3, "101", 0), stock("00700_XHKG", "騰訊控股", 1, "103"),
                               stock("AAA_XASE", "Apex Bio Inc", 2, "104"), stock("BBB_XNYS", "Blue Corp", 2, "105"),
                               stock("CCC_XNAS", "Cedar Labs", 2, "106"), stock("ODD_X", "其他", 9, "199")},
                              {stock("000001_XSHG", "上证指数", 3, "101", 0)},
                              {stock("BK0001_PLATE", "新能源", 3, "", 0)}, {stock("BK0002_PLATE", "半导体", 3, "")})}));

  // Securities come first, then indices, then hot plates, whatever their codes.
  EXPECT_EQ(keysOf(state.stockListMaps), QStringList({"600000_XSHG", "000002_XSHE", "00700_XHKG", "AAA_XASE",
                                                      "BBB_XNYS", "CCC_XNAS", "ODD_X", "000001_XSHG", "BK0001_PLATE"}))
      << "state 0 securities are left out, plates of plateList are not read, insertion order kept";
  // The type picks the region map: 3 for hs, 1 for hk, 2 for us.
  EXPECT_EQ(keysOf(state.hsStockListMaps), QStringList({"600000_XSHG", "000002_XSHE"}));
  EXPECT_EQ(keysOf(state.hkStockListMaps), QStringList({"00700_XHKG"}));
  EXPECT_EQ(keysOf(state.usStockListMaps), QStringList({"AAA_XASE", "BBB_XNYS", "CCC_XNAS"}));
  // The market number picks the exchange map on its own: 101 h, 102 s, 104 m, 105 ny, 106 na. So
  // 600000_XSHG, with type 3 and number 101, is in both the hs and the h map.
  EXPECT_EQ(keysOf(state.hStockListMaps), QStringList({"600000_XSHG"}));
  EXPECT_EQ(keysOf(state.sStockListMaps), QStringList({"000002_XSHE"}));
  EXPECT_EQ(keysOf(state.mStockListMaps), QStringList({"AAA_XASE"}));
  EXPECT_EQ(keysOf(state.nyStockListMaps), QStringList({"BBB_XNYS"}));
  EXPECT_EQ(keysOf(state.naStockListMaps), QStringList({"CCC_XNAS"}));
  EXPECT_EQ(keysOf(state.stockIndexListMaps), QStringList({"000001_XSHG"})) << "indices whatever their state";
  EXPECT_EQ(keysOf(state.hotPlateListMaps), QStringList({"BK0001_PLATE"})) << "hot plates whatever their state";

  // "103" enters no market map, only the universe and the Hong Kong map.
  for (auto* market : {&state.hStockListMaps, &state.sStockListMaps, &state.mStockListMaps, &state.nyStockListMaps,
                       &state.naStockListMaps})
    EXPECT_FALSE(market->contains("00700_XHKG"));

  const StockRef tencent = state.stockListMaps.value("00700_XHKG");
  EXPECT_EQ(tencent->entryKind, 1);
  // The key is the initials followed by the full syllables, "txkg" and "tengxunkonggu";
  // traditional characters are read too.
  EXPECT_EQ(tencent->pinyinKey, "txkgtengxunkonggu");
  EXPECT_EQ(state.stockListMaps.value("000001_XSHG")->entryKind, 2);
  EXPECT_TRUE(state.stockListMaps.value("000001_XSHG")->pinyinKey.isEmpty());
  EXPECT_EQ(state.stockListMaps.value("BK0001_PLATE")->entryKind, 3);

  // One record per entry, shared by every map it entered.
  EXPECT_EQ(state.hkStockListMaps.value("00700_XHKG").get(), tencent.get());
  // The write goes through the index map and is read through the universe map, so a price update
  // needs one write however many maps hold the record.
  state.stockIndexListMaps.value("000001_XSHG")->lastPrice = 3100.5;
  EXPECT_EQ(state.stockListMaps.value("000001_XSHG")->lastPrice, 3100.5);
}

TEST(UniverseBuilder, FirstRecordOfACodeStaysInEveryMap) {
  SplashState state;
  UniverseBuilder::build(
      state,
      blocks(QJsonArray{
          // A code listed as security and as index of one block.
          block(1, {stock("000016_XSHG", "上证50ETF联接", 3, "101")}, {stock("000016_XSHG", "上证50", 3, "101")}),
          // A code listed again in a later block, with other type and market.
          block(2, {stock("00700_XHKG", "騰訊控股", 1, "103")}),
          block(3, {stock("00700_XHKG", "Tencent ADR", 2, "106")}),
      }));
  // Kind 1 shows that the security was filed before the index of the same block, so the index
  // found the code taken in the universe map.
  EXPECT_EQ(state.stockListMaps.value("000016_XSHG")->entryKind, 1);
  EXPECT_EQ(state.stockListMaps.value("000016_XSHG")->name, "上证50ETF联接");
  EXPECT_EQ(state.stockIndexListMaps.value("000016_XSHG")->name, "上证50") << "the index still enters its own map";
  EXPECT_EQ(state.stockListMaps.value("00700_XHKG")->name, "騰訊控股");
  // Put-if-absent is per map: the later record still enters the maps the first did not.
  ASSERT_TRUE(state.usStockListMaps.contains("00700_XHKG"));
  EXPECT_EQ(state.usStockListMaps.value("00700_XHKG")->name, "Tencent ADR");
  // Latin letters have no syllables to shorten, so the name stands unchanged in both halves of the
  // key.
  EXPECT_EQ(state.usStockListMaps.value("00700_XHKG")->pinyinKey, "Tencent ADRTencent ADR");
  EXPECT_TRUE(state.naStockListMaps.contains("00700_XHKG"));
}

TEST(UniverseBuilder, ASecondDeliveryAddsNewCodesOnly) {
  SplashState state;
  UniverseBuilder::build(state, blocks(QJsonArray{block(1, {stock("600000_XSHG", "浦发银行", 3, "101"),
                                                            stock("600001_XSHG", "邯郸钢铁", 3, "101")})}));
  const StockRef before = state.stockListMaps.value("600000_XSHG");
  // Against the first delivery, 600000 has a new name, 600001 is missing and 688981 is new.
  UniverseBuilder::build(state, blocks(QJsonArray{block(1, {stock("600000_XSHG", "浦发银行新", 3, "101"),
                                                            stock("688981_XSHG", "中芯国际", 3, "101")})}));
  EXPECT_EQ(state.stockListMaps.keys(), QStringList({"600000_XSHG", "600001_XSHG", "688981_XSHG"}))
      << "a removed code stays for the run, a new one is added";
  // The same pointer, not just the same name: holders of the old record still see the live one.
  EXPECT_EQ(state.stockListMaps.value("600000_XSHG").get(), before.get());
  EXPECT_EQ(state.stockListMaps.value("600000_XSHG")->name, "浦发银行") << "the rename shows at the next start";
  EXPECT_EQ(state.hStockListMaps.value("688981_XSHG")->pinyinKey, "zxgjzhongxinguoji");
}

// The server's copy is filed into a copy of the live maps on a worker; when
// it brings no new code, the copy still shares every table with the live
// maps (a write per key would have copied each table whole).
TEST(UniverseBuilder, ASecondDeliveryWithoutNewCodesCopiesNoTable) {
  // The fixture numbers its records onward, so the two deliveries carry the same codes under
  // different ids. What counts as new is the code.
  const auto delivery = [] {
    return blocks(
        QJsonArray{block(1, {stock("600000_XSHG", "浦发银行", 3, "101"), stock("AAA_XASE", "Apex", 2, "104")},
                         {stock("000001_XSHG", "上证指数", 3, "101")}, {stock("BK0001_PLATE", "新能源", 3, "")})});
  };
  SplashState live;
  UniverseBuilder::build(live, delivery());
  UniverseMaps copy(live);
  UniverseBuilder::build(copy, delivery());
  // A table is detached when it has no other owner, so false means it is still shared with `live`,
  // which has to stay alive up to here. The maps listed are the ones this delivery fills.
  for (const InsertionOrderedMap<StockRef>* map :
       {&copy.stockListMaps, &copy.hsStockListMaps, &copy.hStockListMaps, &copy.usStockListMaps, &copy.mStockListMaps,
        &copy.stockIndexListMaps, &copy.hotPlateListMaps})
    EXPECT_FALSE(map->positions().isDetached());
  EXPECT_EQ(copy.stockListMaps.keys(), live.stockListMaps.keys());
}

}  // namespace
