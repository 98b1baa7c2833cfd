#include "pages/main/stock_search_field.h"

#include "customers/customer_config_manager.h"
#include "pages/main/suggestion_list_model.h"
#include "services/bean/market/resp_stock_search.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_clock.h"
#include "utils/translation/texts.h"

#include <gtest/gtest.h>
#include <QFrame>
#include <QTest>

#include <memory>

namespace {

class StockSearchFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CustomerConfigManager::init();
    Texts::setLocale(QStringLiteral("zh_CN"));
    for (const char* code : {"00700", "00005", "600000"}) {
      auto s = std::make_shared<StockInfo>(QString::fromLatin1(code), universe.size() + 1,
                                           QString::fromLatin1(code) + QStringLiteral("_X"), QStringLiteral("103"),
                                           QStringLiteral("名称"), 1);
      s->entryKind = 1;
      universe.putIfAbsent(s->innerCode, s);
    }
    window = std::make_unique<QWidget>();
    window->resize(800, 400);
    search = new StockSearch(
        &universe, [](QObject*, const QString&, auto done) { done(std::nullopt); }, window.get());
    field = new StockSearchField(search, nullptr, nullptr, window.get());
    QObject::connect(field, &StockSearchField::stockChosen, field,
                     [this](const StockRef& stock) { chosen << stock->code; });
    window->show();
    drainEvents();
  }
  void TearDown() override {
    window.reset();
    Texts::clearLocale();
  }

  void type(const QString& text) {
    field->setText(text);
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
  EXPECT_EQ(field->text(), QStringLiteral("zaz"));
}

}  // namespace
