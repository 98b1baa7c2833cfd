/*
 * Checks the stock search without any widget: what it finds locally, when it turns to the server,
 * how it waits for typing to stop and how it names markets. A text given to search() runs once the
 * fake clock has passed the pause; local hits become the suggestions, and only without them does
 * the text go to the recording server. That server keeps each callback, so a test decides when and
 * in which order replies arrive.
 */
#include "pages/main/stock_search.h"

#include "customers/customer_config_manager.h"
#include "services/bean/market/resp_stock_search.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_clock.h"
#include "utils/translation/texts.h"

#include <gtest/gtest.h>

class StockSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CustomerConfigManager::init();
    Texts::setLocale(QStringLiteral("zh_CN"));
    add("00700", "腾讯控股", "txkgtengxunkonggu", "103", 1);
    add("600000", "浦发银行", "pfyhpufayinhang", "101", 1);
    add("000001", "平安银行", "payhpinganyinhang", "102", 1);
    add("000001", "上证指数", "szzsshangzhengzhishu", "101", 2);  // an index
    add("AAPL", "Apple aapl Inc", "aaplapple", "105", 1);
  }
  void TearDown() override { Texts::clearLocale(); }

  void add(const char* code, const char* name, const char* pinyin, const char* market, int kind) {
    // The universe's size goes into the inner code to keep it unique: the two entries with code
    // 000001 become 000001_2 and 000001_3, where putIfAbsent would otherwise drop the second.
    auto s = std::make_shared<StockInfo>(QString::fromUtf8(code), universe.size() + 1,
                                         QString::fromUtf8(code) + QStringLiteral("_%1").arg(universe.size()),
                                         QString::fromLatin1(market), QString::fromUtf8(name), 1);
    s->entryKind = kind;
    s->pinyinKey = QString::fromLatin1(pinyin);
    universe.putIfAbsent(s->innerCode, s);
  }

  // A server search that records its texts and answers when the test says.
  StockSearch::ServerSearch recordingServer() {
    return [this](QObject*, const QString& text, std::function<void(std::optional<RespStockSearch>)> done) {
      serverTexts << text;
      // Callbacks are added in step with the texts, so pending[i] answers serverTexts[i]; they
      // stay in the list after being called.
      pending.append(std::move(done));
    };
  }

  // Order and repeats are kept, since the tests compare both.
  static QStringList codes(const QList<StockRef>& list) {
    QStringList out;
    for (const StockRef& s : list) out << s->code;
    return out;
  }

  InsertionOrderedMap<StockRef> universe;
  QStringList serverTexts;
  QList<std::function<void(std::optional<RespStockSearch>)>> pending;
  FakeClock clock;
};

namespace {

RespStockSearch serverReply(std::initializer_list<std::pair<const char*, const char*>> results) {
  RespStockSearch r;
  r.code = QStringLiteral("0");
  for (const auto& [innerCode, market] : results)
    r.data.append(
        StockSearchInfo{QStringLiteral("N"), 5, 1, QString::fromLatin1(innerCode), QString::fromLatin1(market)});
  return r;
}

}  // namespace

TEST_F(StockSearchTest, LocalWalksKeepOrderAndDuplicates) {
  StockSearch search(&universe, recordingServer());
  struct Case {
    const char* text;
    QStringList codes;
  };
  // Matching ignores case and looks inside the text: "AAPL" is found in "Apple aapl Inc", and "yh"
  // in the middle of "pfyhpufayinhang". An empty text has to be ruled out, or it would fit every
  // entry.
  const Case cases[] = {
      {"00700", {"00700"}},
      {"AAPL", {"AAPL", "AAPL", "AAPL"}},  // code, name, then pinyin key
      {"银行", {"600000", "000001"}},
      {"yh", {"600000", "000001"}},  // pinyin initials
      {"指数", {}},                  // indexes are never suggested
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(codes(search.localMatches(QString::fromUtf8(c.text))), c.codes);
  }
}

TEST_F(StockSearchTest, ServerOnlyWhenNothingLocalMatches) {
  StockSearch search(&universe, recordingServer());
  search.search(QStringLiteral("00700"));
  clock.advance(StockSearch::kDebounceMs);
  EXPECT_EQ(codes(search.suggestions()), QStringList({"00700"}));
  EXPECT_TRUE(serverTexts.isEmpty());

  search.search(QStringLiteral("  "));  // not trimmed, sent as typed
  clock.advance(StockSearch::kDebounceMs);
  search.search(QStringLiteral("ZZZ"));
  clock.advance(StockSearch::kDebounceMs);
  // Two spaces occur in no entry, so they reach the server too; "ZZZ" arrives in lower case.
  EXPECT_EQ(serverTexts, QStringList({"  ", "zzz"}));

  // The older text's reply comes last and must not replace the current one.
  ASSERT_EQ(pending.size(), 2);
  pending[1](serverReply({{"TSLA_XNAS", "105"}, {"NOUNDERSCORE", "999"}}));
  pending[0](serverReply({{"OLD_X", "103"}}));
  ASSERT_EQ(search.suggestions().size(), 2);
  // The code is the part of the inner code before the underscore, TSLA from TSLA_XNAS; without an
  // underscore the whole string is taken.
  EXPECT_EQ(search.suggestions()[0]->code, QStringLiteral("TSLA"));
  EXPECT_EQ(search.suggestions()[0]->marketNo, QStringLiteral("105"));
  EXPECT_EQ(search.suggestions()[1]->code, QStringLiteral("NOUNDERSCORE"));

  search.search(QStringLiteral("qqq"));
  clock.advance(StockSearch::kDebounceMs);
  pending.last()(std::nullopt);  // failure: no suggestions
  EXPECT_TRUE(search.suggestions().isEmpty());
}

TEST_F(StockSearchTest, TypingWithinThePauseSearchesOnlyTheLastText) {
  StockSearch search(&universe, recordingServer());
  // Only the index has a "z" in its key and indexes are not suggested, so any of these texts that
  // was searched would show up in serverTexts.
  for (const char* t : {"z", "zz", "zzz"}) {
    search.search(QString::fromLatin1(t));
    // A third of the pause passes after each text, so "z" would have run by the end of the next
    // advance if a new text did not cancel it.
    clock.advance(StockSearch::kDebounceMs / 3);
  }
  clock.advance(StockSearch::kDebounceMs);
  EXPECT_EQ(serverTexts, QStringList({"zzz"}));
}

TEST_F(StockSearchTest, MarketNames) {
  // Several market numbers share one name, and an unknown or empty number gives an empty name.
  const std::pair<const char*, const char*> names[] = {{"101", "沪深"}, {"102", "沪深"}, {"103", "港股"},
                                                       {"104", "美股"}, {"105", "美股"}, {"106", "美股"},
                                                       {"107", ""},     {"", ""}};
  for (const auto& [market, name] : names)
    EXPECT_EQ(StockSearch::getMarketName(QString::fromLatin1(market)), QString::fromUtf8(name)) << market;
}
