/*
 * Checks the stock search field end to end: typed text waits out a pause, is matched against a
 * local universe, and goes to a server search when nothing local fits. The fixture plays the form
 * around the view: its callbacks record the lists, choices and edits, and write the chosen code
 * and name back into the view. A fake clock drives the pause, and server callbacks are kept
 * unanswered until a test calls them, so timing and reply order are under the test's control. A
 * test calls build() before it types, since that creates the view and gives its field the focus.
 */
#include "pages/trade/pc/trade_stock/trade_widget/search_code_pop_view.h"

#include "entry_widget_fixture.h"
#include "pages/main/focus_node.h"
#include "pages/main/suggestion_list_model.h"
#include "pages/main/text_controller.h"
#include "services/bean/market/resp_stock_search.h"
#include "support/fakes/fake_clock.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

class SearchCodePopViewTest : public EntryWidgetTest {
 protected:
  // The base part must run first, because it creates the window that owns the text controller and
  // the focus node.
  void SetUp() override {
    EntryWidgetTest::SetUp();
    // For the text "ab" the first three entries match by code, by name and by pinyin in turn. The
    // fourth matches in all three ways but has kind 2, so it shows that the kind filter works.
    add("ab1", "Zeta", "zt", 1, 0);
    add("zz9", "Alpha ab", "alpha", 1, 1);
    add("qq1", "Quiet", "xxabyy", 1, 0);
    add("ab2", "Index ab", "ab", 2, 0);
    text = new TextController(window.get());
    focus = new FocusNode(window.get());
  }

  // Builds one universe entry keyed by its inner code, for example "ab1_XSHG". The running size
  // gives each entry its own number, and a second entry with the same code would leave the first
  // in place.
  void add(const char* code, const char* name, const char* pinyin, int kind, int tradeState) {
    auto s = std::make_shared<StockInfo>(QString::fromUtf8(code), universe.size() + 1,
                                         QString::fromUtf8(code) + QStringLiteral("_XSHG"), QStringLiteral("101"),
                                         QString::fromUtf8(name), 3);
    s->entryKind = kind;
    s->pinyinKey = QString::fromLatin1(pinyin);
    s->tradeState = tradeState;
    universe.putIfAbsent(s->innerCode, s);
  }

  // The form around the view: keeps the lists, the choice and the flag.
  void build() {
    SearchCodePopView::Params p;
    // The view works on the fixture's own map. That map outlives the view, because TearDown
    // deletes the window and its children before the fixture's members go.
    p.universe = &universe;
    p.text = text;
    p.focus = focus;
    p.onList = [this](const QList<StockRef>& list) { lists.append(list); };
    p.onSelect = [this](const StockRef& stock) {
      chosen.append(stock);
      // Plays the form's answer to a choice: it shows the code as suffix and puts the name into
      // the field. This write goes through the controller and must not count as an edit, or
      // onChanged would hide the suffix again.
      view->setSuffix(stock->code, true);
      text->setText(stock->name);
    };
    p.onChanged = [this] {
      ++changes;
      // An edit keeps the last chosen code but turns the suffix off, since the text no longer
      // stands for that stock.
      view->setSuffix(chosenCode(), false);
    };
    p.server = [this](QObject*, const QString& t, std::function<void(std::optional<RespStockSearch>)> done) {
      serverTexts << t;
      // Holding the callback lets a test answer late, out of order, or with nullopt for a failed
      // search.
      pending.append(std::move(done));
    };
    view = new SearchCodePopView(std::move(p), window.get());
    view->move(0, 10);
    showWindow();
    // The card opens for a focused field, so the tests wait here until the focus has really
    // arrived.
    view->field()->setFocus();
    ASSERT_TRUE(waitUntil([this] { return view->field()->hasFocus(); }));
  }

  QString chosenCode() const { return chosen.isEmpty() ? QString() : chosen.last()->code; }

  void typeText(const char* typed) { QTest::keyClicks(view->field(), QString::fromUtf8(typed)); }

  // Lets the search pause run out on the fake clock, then handles the events this has queued, so
  // the results can be checked right after the call.
  void pause() {
    clock.advance(EntryMetrics::kSearchPauseMs);
    drainEvents();
  }

  static QStringList codes(const QList<StockRef>& list) {
    QStringList out;
    for (const StockRef& s : list) out << s->code;
    return out;
  }

  // Builds a successful reply, code "0", with one hit per inner code. The hits differ in nothing
  // but that code, so tests can tell them apart by it.
  static RespStockSearch reply(std::initializer_list<const char*> innerCodes) {
    RespStockSearch r;
    r.code = QStringLiteral("0");
    for (const char* inner : innerCodes)
      r.data.append(StockSearchInfo{QStringLiteral("Far"), 77, 2, QString::fromLatin1(inner), QStringLiteral("105")});
    return r;
  }

  bool cardShown() const { return view->card() && view->card()->isVisible(); }

  FakeClock clock;
  InsertionOrderedMap<StockRef> universe;
  TextController* text = nullptr;
  FocusNode* focus = nullptr;
  SearchCodePopView* view = nullptr;
  // One entry per report to the form, so the size counts the reports and the last entry is what
  // the form holds now.
  QList<QList<StockRef>> lists;
  QList<StockRef> chosen;
  int changes = 0;
  QStringList serverTexts;
  QList<std::function<void(std::optional<RespStockSearch>)>> pending;
};

TEST_F(SearchCodePopViewTest, ListsCodeThenNameThenPinyinMatchesOfStocksOnly) {
  build();
  typeText("AB");
  // One millisecond short of the pause, to pin the lower edge of the wait.
  clock.advance(EntryMetrics::kSearchPauseMs - 1);
  EXPECT_TRUE(lists.isEmpty()) << "nothing before the pause has passed";
  pause();
  ASSERT_EQ(lists.size(), 1);
  // Code hits come before name hits, and name hits before pinyin hits; "qq1" matches in the middle
  // of "xxabyy". "ab2" is left out because of its kind. The typed "AB" finds lower-case entries,
  // yet the field keeps it as typed.
  EXPECT_EQ(codes(lists[0]), QStringList({"ab1", "zz9", "qq1"}));
  EXPECT_TRUE(serverTexts.isEmpty());
  EXPECT_EQ(text->text(), QStringLiteral("AB"));
  EXPECT_EQ(focus->hasFocus(), true);
  ASSERT_TRUE(cardShown());
  EXPECT_EQ(view->card()->height(), EntryMetrics::kCardHeight);
  EXPECT_EQ(view->card()->geometry().top(),
            view->field()->mapTo(window.get(), QPoint(0, 0)).y() + view->field()->height());
  EXPECT_EQ(view->model()->rowCount(), 3);
  look(window.get(), QStringLiteral("search-card"));
}

TEST_F(SearchCodePopViewTest, ServerSearchWhenNothingLocalMatches) {
  build();
  typeText("Far");
  pause();
  EXPECT_EQ(serverTexts, QStringList({"far"})) << "one search, lower-cased";
  ASSERT_EQ(pending.size(), 1);
  pending[0](reply({"ABC_105", "NOSUFFIX"}));
  drainEvents();
  ASSERT_EQ(lists.size(), 1);
  // The displayed code is the inner code without its market suffix: "ABC_105" becomes "ABC", while
  // a code with no underscore is taken whole.
  ASSERT_EQ(codes(lists[0]), QStringList({"ABC", "NOSUFFIX"}));
  EXPECT_EQ(lists[0][0]->innerCode, QStringLiteral("ABC_105"));
  EXPECT_EQ(lists[0][0]->marketNo, QStringLiteral("105"));
  EXPECT_EQ(lists[0][0]->tradeState, 0) << "server hits carry no pool badge";
  ASSERT_TRUE(cardShown());
  EXPECT_TRUE(view->list()->isVisible());

  // The field now reads "Farx", which starts a second search.
  typeText("x");
  pause();
  ASSERT_EQ(pending.size(), 2);
  pending[1](std::nullopt);  // the search failed
  drainEvents();
  ASSERT_EQ(lists.size(), 2);
  // A failed search is reported as an empty list, so the form does not keep the hits of the text
  // before.
  EXPECT_TRUE(lists[1].isEmpty());
  ASSERT_TRUE(cardShown());
  EXPECT_TRUE(view->emptyLabel()->isVisible());
  EXPECT_EQ(view->emptyLabel()->text(), QStringLiteral("抱歉，未能找到相关结果"));
}

TEST_F(SearchCodePopViewTest, AReplyForAnEarlierTextNeverReplacesTheCurrentList) {
  build();
  typeText("fa");
  pause();
  typeText("r");
  pause();
  ASSERT_EQ(serverTexts, QStringList({"fa", "far"}));
  // The newer search is answered first and the older one afterwards; the late reply must neither
  // report a list nor change the model.
  pending[1](reply({"NEW_105"}));
  clock.advance(EntryMetrics::kSearchPauseMs);  // the earlier reply is held back
  pending[0](reply({"OLD_105"}));
  drainEvents();
  ASSERT_EQ(lists.size(), 1);
  EXPECT_EQ(codes(lists[0]), QStringList({"NEW"}));
  EXPECT_EQ(view->model()->stockAt(0)->code, QStringLiteral("NEW"));
}

TEST_F(SearchCodePopViewTest, AnEmptiedFieldReportsNothingAndClosesTheCard) {
  build();
  typeText("ab");
  pause();
  ASSERT_TRUE(cardShown());
  view->field()->selectAll();
  QTest::keyClick(view->field(), Qt::Key_Backspace);
  // Checked before any time passes: emptying the field closes the card at once, not after the
  // pause.
  EXPECT_FALSE(cardShown());
  pause();
  EXPECT_EQ(lists.size(), 1) << "the form keeps its last list";
  EXPECT_TRUE(serverTexts.isEmpty());
  // Two typed letters and one deletion make three edits.
  EXPECT_EQ(changes, 3);
}

TEST_F(SearchCodePopViewTest, ATappedRowIsChosenAndTheCodeShowsUntilTheNextEdit) {
  build();
  typeText("ab");
  pause();
  ASSERT_TRUE(cardShown());
  const QRect second = view->list()->visualRect(view->model()->index(1));
  // The click goes to the viewport, because that is the widget in which an item view receives its
  // mouse events.
  QTest::mouseClick(view->list()->viewport(), Qt::LeftButton, {}, second.center());
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen[0]->code, QStringLiteral("zz9"));
  EXPECT_FALSE(cardShown());
  EXPECT_EQ(view->field()->text(), QStringLiteral("Alpha ab")) << "the form wrote the name";
  // The two edits are the letters "a" and "b"; a counted write of the name would make it three.
  EXPECT_EQ(changes, 2) << "the form's own writing is no edit";
  EXPECT_TRUE(view->suffixLabel()->isVisible());
  EXPECT_EQ(view->suffixLabel()->text(), QStringLiteral("zz9"));
  EXPECT_EQ(view->suffixLabel()->textFormat(), Qt::PlainText);
  const QRect suffix = view->suffixLabel()->geometry();
  // QRect::right() is left + width - 1, hence the extra 1 beside the margin.
  EXPECT_EQ(suffix.right(), view->field()->width() - EntryMetrics::kSuffixMargin - 1);
  EXPECT_EQ(suffix.width(), EntryMetrics::kSuffixWidth);
  look(view, QStringLiteral("search-suffix"));

  typeText("x");
  EXPECT_EQ(changes, 3);
  EXPECT_FALSE(view->suffixLabel()->isVisible());
}

TEST_F(SearchCodePopViewTest, EnterIsLeftToTheForm) {
  build();
  // Counts the Return presses that arrive at the window. It returns false so that it watches the
  // events without swallowing them.
  struct KeyWatch : QObject {
    int returns = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return) ++returns;
      return false;
    }
  } watch;
  window->installEventFilter(&watch);
  typeText("ab");
  pause();
  QTest::keyClick(view->field(), Qt::Key_Return);
  EXPECT_TRUE(chosen.isEmpty()) << "the field chooses nothing on Enter";
  EXPECT_EQ(watch.returns, 1) << "the key reaches the form";
}

// Return within the pause after an edit: the form, which takes the first
// entry of its last list when the key reaches it, holds the hits of the text
// the field shows, or none while that text has no hits yet.
TEST_F(SearchCodePopViewTest, ReturnRightAfterAnEditHandsTheFormTheHitsOfTheTextShown) {
  const struct {
    const char* what;
    const char* typed;  // over "ab"; empty: the field emptied
    QStringList hits;
    QStringList asked;  // of the server
  } cases[] = {
      {"a code the universe knows", "qq", {"qq1"}, {}},
      {"a text only the server knows", "Far", {}, {"far"}},
      {"the field emptied", "", {}, {}},
  };
  // One view serves all cases, so the lists pile up and the checks below look at the last one.
  build();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    serverTexts.clear();
    typeText("ab");
    pause();
    // Puts three known hits in the form first. If Return left this old list in place, the check
    // after it would fail in each case.
    ASSERT_EQ(codes(lists.last()), QStringList({"ab1", "zz9", "qq1"}));
    view->field()->selectAll();
    if (*c.typed)
      typeText(c.typed);
    else
      QTest::keyClick(view->field(), Qt::Key_Backspace);
    // The clock has not moved since the edit, so the key itself must bring the pending search
    // forward. For "Far" this also means one request for the whole text and none for "f" or "fa";
    // it stays unanswered, so the form holds an empty list.
    QTest::keyClick(view->field(), Qt::Key_Return);
    EXPECT_EQ(codes(lists.last()), c.hits);
    EXPECT_EQ(serverTexts, c.asked) << "asked at once, not after the pause";
    EXPECT_TRUE(chosen.isEmpty()) << "the form chooses, not the field";
    // Empties the field so that the next case starts from "ab" alone.
    view->field()->selectAll();
    QTest::keyClick(view->field(), Qt::Key_Backspace);
  }
}

TEST_F(SearchCodePopViewTest, AListComputedAfterTheFocusLeftOpensNoCard) {
  build();
  typeText("ab");
  focus->unfocus();
  ASSERT_FALSE(view->field()->hasFocus());
  pause();
  ASSERT_EQ(lists.size(), 1);
  // The list is still computed and reported without focus; it is the card alone that depends on
  // it.
  EXPECT_EQ(lists[0].size(), 3);
  EXPECT_FALSE(cardShown());
}
