/*
 * Presses keys and sends hover events to the stock search field, then checks which suggestion
 * opens, when the card shows and when a tooltip appears. Text put in the field waits out the
 * search's pause on a fake clock, is matched against three stocks, and its hits become the rows of
 * the card's model. A chosen row comes back through the stockChosen signal and is noted by its
 * code. Rows are read only after the pause has been let through or Return has cut it short.
 */
#include "pages/main/stock_search_field.h"

#include "customers/customer_config_manager.h"
#include "pages/main/suggestion_list_model.h"
#include "services/bean/market/resp_stock_search.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_clock.h"
#include "utils/translation/texts.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFrame>
#include <QHelpEvent>
#include <QListView>
#include <QTest>
#include <QToolTip>

#include <memory>

namespace {

class StockSearchFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CustomerConfigManager::init();
    Texts::setLocale(QStringLiteral("zh_CN"));
    // Each code contains a "0", so that text lists all three in this order, while "6" fits 600000
    // alone.
    for (const char* code : {"00700", "00005", "600000"}) {
      auto s = std::make_shared<StockInfo>(QString::fromLatin1(code), universe.size() + 1,
                                           QString::fromLatin1(code) + QStringLiteral("_X"), QStringLiteral("103"),
                                           QStringLiteral("名称"), 1);
      s->entryKind = 1;
      universe.putIfAbsent(s->innerCode, s);
    }
    window = std::make_unique<QWidget>();
    window->resize(800, 400);
    // The server answers at once with nothing, so a text without a local hit ends on an empty
    // card.
    search = new StockSearch(
        &universe, [](QObject*, const QString&, auto done) { done(std::nullopt); }, window.get());
    field = new StockSearchField(search, nullptr, nullptr, window.get());
    QObject::connect(field, &StockSearchField::stockChosen, field,
                     [this](const StockRef& stock) { chosen << stock->code; });
    window->show();
    drainEvents();
  }
  void TearDown() override {
    // The window goes while the universe and the clock, which live until the fixture ends, can
    // still be used.
    window.reset();
    Texts::clearLocale();
  }

  void type(const QString& text) {
    field->setText(text);
    // Moving the clock by the whole pause makes the search run now, so the rows belong to this
    // text on return.
    clock.advance(StockSearch::kDebounceMs);
    drainEvents();
  }

  InsertionOrderedMap<StockRef> universe;
  FakeClock clock;
  std::unique_ptr<QWidget> window;
  StockSearch* search = nullptr;
  StockSearchField* field = nullptr;
  QStringList chosen;  // codes of the opened suggestions
};

TEST_F(StockSearchFieldTest, ArrowsMarkASuggestionAndEnterOpensIt) {
  struct Case {
    const char* name;
    QList<Qt::Key> keys;
    QString chosen;  // empty: nothing chosen
    bool cardStays;
  };
  // The first Down marks row 0 and the second row 1, so two Downs and Enter open 00005; five Downs
  // stop at row 2, 600000.
  const QList<Case> cases{
      {"enter alone opens the first", {Qt::Key_Return}, "00700", false},
      {"down twice", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter}, "00005", false},
      {"up stops at the first", {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Return}, "00700", false},
      {"down stops at the last",
       {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
       "600000",
       false},
      {"escape closes without opening", {Qt::Key_Down, Qt::Key_Escape}, "", false},
      {"arrows alone open nothing", {Qt::Key_Down}, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before leaves "0" in the field, so it is emptied first to make the next "0" a real
    // change.
    type(QString());
    type(QStringLiteral("0"));
    ASSERT_TRUE(field->card()->isVisible());
    ASSERT_EQ(field->model()->rowCount(), 3);
    chosen.clear();
    for (Qt::Key key : c.keys) QTest::keyClick(field, key);
    EXPECT_EQ(chosen, c.chosen.isEmpty() ? QStringList() : QStringList{c.chosen});
    EXPECT_EQ(field->card()->isVisible(), c.cardStays);
    EXPECT_EQ(field->text(), QStringLiteral("0")) << "keys never edit the text";
  }
}

TEST_F(StockSearchFieldTest, EnterOnTheEmptyCardClosesItAndKeysEditWithoutACard) {
  type(QStringLiteral("zz"));
  ASSERT_TRUE(field->card()->isVisible());
  ASSERT_EQ(field->model()->rowCount(), 0);
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_FALSE(field->card()->isVisible());
  EXPECT_TRUE(chosen.isEmpty());
  // Without the card the keys are the field's own.
  QTest::keyClick(field, Qt::Key_Left);
  QTest::keyClick(field, Qt::Key_A);
  // The cursor stood at the end of "zz"; Left put it between the two letters, where the "a" went
  // in.
  EXPECT_EQ(field->text(), QStringLiteral("zaz"));
}

// Return within the pause after an edit opens a hit of the text shown; none
// while the server is still asked for it.
TEST_F(StockSearchFieldTest, EnterRightAfterAnEditOpensAHitOfTheTextShown) {
  type(QStringLiteral("0"));
  ASSERT_EQ(field->model()->rowCount(), 3);
  field->selectAll();
  QTest::keyClicks(field, QStringLiteral("6"));
  // The clock has not moved since the edit, so Return must search for "6" itself; the old list
  // would have opened its first row, 00700.
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(chosen, QStringList{"600000"});

  std::function<void(std::optional<RespStockSearch>)> answer;
  search->setServerSearch([&answer](QObject*, const QString&, auto done) { answer = std::move(done); });
  type(QStringLiteral("0"));
  ASSERT_TRUE(field->card()->isVisible());
  chosen.clear();
  field->selectAll();
  QTest::keyClicks(field, QStringLiteral("zz"));
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(chosen.isEmpty()) << "no hit of \"zz\" yet";
  EXPECT_FALSE(field->card()->isVisible());
  // Return alone sent "zz" to the server, again without the clock moving.
  ASSERT_TRUE(answer);
  answer(std::nullopt);
  EXPECT_TRUE(field->card()->isVisible()) << "the server's answer shows";
  EXPECT_EQ(field->model()->rowCount(), 0);
}

// A name longer than its room between code and market is cut with an
// ellipsis; hovering it shows the whole name, hovering a whole name nothing.
TEST_F(StockSearchFieldTest, ACutNameShowsWholeOnHover) {
  const QString longName = QStringLiteral("宁德时代新能源科技股份有限公司");
  // The universe shares its entries by pointer to const, so the cast renames the very stock that
  // the search will list.
  std::const_pointer_cast<StockInfo>(*universe.find(QStringLiteral("00005_X")))->name = longName;
  type(QStringLiteral("0"));
  ASSERT_TRUE(field->card()->isVisible());
  QListView* list = field->list();
  int longRow = -1, shortRow = -1;
  // The conditional picks the variable to assign: the long name is in row 1, and shortRow ends as
  // 2, the last of the others.
  for (int row = 0; row < field->model()->rowCount(); ++row)
    (field->model()->stockAt(row)->name == longName ? longRow : shortRow) = row;
  ASSERT_GE(longRow, 0);
  ASSERT_GE(shortRow, 0);
  struct Case {
    int row;
    int x;
    QString tip;
  };
  // The cases without a tooltip come first: a shown tooltip hides only after a delay.
  const int nameX = list->viewport()->width() / 2;
  const Case cases[] = {
      {shortRow, nameX, QString()},
      {longRow, 12, QString()},  // its code
      {longRow, nameX, longName},
  };
  for (const Case& c : cases) {
    const QPoint at(c.x, list->visualRect(field->model()->index(c.row)).center().y());
    // Sending the event directly spares the test the hover delay; it needs the point in both
    // viewport and screen coordinates.
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
    EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.tip) << c.row << " at x " << c.x;
  }
  // The tooltip belongs to the application, not to the window, so closing the window is not relied
  // on to remove it.
  QToolTip::hideText();
}

}  // namespace
