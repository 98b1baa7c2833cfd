// The order forms' security field against the local broker: a text the
// universe does not hold goes to the server's search once, its hits come
// back as suggestions, a reply for an earlier text is dropped and a failed
// search shows the empty card.

#include "../utils/http/rest_client_fixture.h"

#include "market/market_demo_data.h"
#include "universe/security_master.h"

#include "pages/main/suggestion_list_model.h"
#include "pages/trade/pc/trade_stock/trade_widget/search_code_pop_view.h"
#include "services/api/market_api.h"
#include "services/bean/market/resp_stock_search.h"
#include "utils/sharedprefs/pref_keys.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

class EntrySearchFlowTest : public RestClientFixture {
 protected:
  static constexpr char kSearchPath[] = "FinanceAppAPI/trade/queryCommodityByName";

  void SetUp() override {
    RestClientFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    core->openSession(QStringLiteral("entry-token"), 42);
    SharedPrefs::setString(QLatin1String(PrefKeys::kToken), QStringLiteral("entry-token"));
    SharedPrefs::setInt(QLatin1String(PrefKeys::kUserId), 42);
    // The client's universe: the broker's stocks, without the server-only entries.
    for (const UniverseRecord& r : SecurityMaster::instance().all()) {
      if (r.kind != UniverseRecord::Kind::Stock) continue;
      auto s = std::make_shared<StockInfo>(r.code, r.id, r.innerCode, r.marketNo, r.name, r.type);
      s->entryKind = StockInfo::Security;
      universe.putIfAbsent(s->innerCode, s);
    }
    window = std::make_unique<QWidget>();
    window->resize(400, 400);
    SearchCodePopView::Params p;
    p.universe = &universe;
    p.onList = [this](const QList<StockRef>& list) { lists.append(list); };
    view = new SearchCodePopView(std::move(p), window.get());
    window->show();
    QApplication::setActiveWindow(window.get());
    view->field()->setFocus();
    ASSERT_TRUE(waitUntil([this] { return view->field()->hasFocus(); }));
  }
  void TearDown() override {
    window.reset();
    core->clearSwitches();
    RestClientFixture::TearDown();
  }

  void type(const QString& text) {
    QTest::keyClicks(view->field(), text);
    clock.advance(EntryMetrics::kSearchPauseMs);
  }
  int searches() const {
    int n = 0;
    for (const RestCheckOutcome& outcome : core->outcomes())
      if (outcome.path.endsWith(QLatin1String(kSearchPath))) ++n;
    return n;
  }

  InsertionOrderedMap<StockRef> universe;
  std::unique_ptr<QWidget> window;
  SearchCodePopView* view = nullptr;
  QList<QList<StockRef>> lists;
};

TEST_F(EntrySearchFlowTest, AServerSearchFindsWhatTheUniverseDoesNotAndTheFormKeepsOnlyHeldHits) {
  type(QStringLiteral("Quarry"));
  ASSERT_TRUE(waitUntil([this] { return !lists.isEmpty(); }, kRoundTripBoundMs));
  EXPECT_EQ(searches(), 1);
  const QList<StockRef>& hits = lists.first();
  ASSERT_EQ(hits.size(), MarketDemoData::serverSearchEntries().size());
  int held = 0;
  QStringList outside;
  for (const StockRef& hit : hits) {
    EXPECT_EQ(hit->tradeState, 0);
    EXPECT_EQ(hit->code, hit->innerCode.section(u'_', 0, 0));
    // What a form does with the chosen hit: its universe entry, or nothing.
    if (universe.value(hit->innerCode))
      ++held;
    else
      outside << hit->innerCode;
  }
  EXPECT_EQ(held, 6);
  EXPECT_EQ(outside, QStringList({"QPTU", "QPR001_XSHG"}));
  EXPECT_TRUE(view->card()->isVisible());
  EXPECT_EQ(view->model()->rowCount(), hits.size());
}

TEST_F(EntrySearchFlowTest, AHeldReplyForAnEarlierTextIsDropped) {
  core->setSwitch(QLatin1String(kSearchPath), RestSwitch::held());
  type(QStringLiteral("quarry p"));
  ASSERT_TRUE(waitUntil([this] { return core->heldCount(QLatin1String(kSearchPath)) == 1; }, kRoundTripBoundMs));
  type(QStringLiteral("oint rights"));
  ASSERT_TRUE(waitUntil([this] { return core->heldCount(QLatin1String(kSearchPath)) == 2; }, kRoundTripBoundMs));
  clock.advance(EntryMetrics::kSearchPauseMs);  // the earlier reply is held a while longer
  EXPECT_EQ(core->release(QLatin1String(kSearchPath)), 2);
  ASSERT_TRUE(waitUntil([this] { return !lists.isEmpty(); }, kRoundTripBoundMs));
  // A sentinel search sent after both replies went out: once it is answered,
  // the earlier text's reply has been delivered too, and dropped.
  core->clearSwitch(QLatin1String(kSearchPath));
  bool sentinel = false;
  MarketApi::stockSearch2(window.get(), QStringLiteral("quarry"),
                          [&](std::optional<RespStockSearch>) { sentinel = true; });
  ASSERT_TRUE(waitUntil([&] { return sentinel; }, kRoundTripBoundMs));
  drainEvents();
  ASSERT_EQ(lists.size(), 1);
  ASSERT_EQ(lists[0].size(), 1);
  EXPECT_EQ(lists[0][0]->innerCode, QStringLiteral("QPR001_XSHG"));
}

TEST_F(EntrySearchFlowTest, AFailedSearchShowsTheEmptyCard) {
  core->setSwitch(QLatin1String(kSearchPath), RestSwitch::failure(QStringLiteral("1"), QStringLiteral("busy")));
  type(QStringLiteral("quarry"));
  ASSERT_TRUE(waitUntil([this] { return !lists.isEmpty(); }, kRoundTripBoundMs));
  EXPECT_TRUE(lists[0].isEmpty());
  EXPECT_TRUE(view->card()->isVisible());
  EXPECT_TRUE(view->emptyLabel()->isVisible());
}
