/*
 * Tests the lending-pool list from query to screen: sorting by the code title, cell texts, the
 * wrapped notice, row taps, failures and reloads on a push. open() registers the controller, whose
 * start sends the first query, and answer() then replies to the oldest query still waiting. Checks
 * read both the controller's rows and the page built over them. A test therefore calls open(),
 * answers, and only then taps or asks for another load.
 */
#include "pages/trade/pc/trade_stock/list_table/list_cell_roles.h"
#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"
#include "pages/trade/pc/trade_stock/list_table/sort_header_view.h"
#include "pages/trade/pc/trade_stock/list_table/trade_list_metrics.h"
#include "pages/trade/pc/trade_stock/trade_pool/trade_pool_logic.h"
#include "pages/trade/pc/trade_stock/trade_pool/trade_pool_model.h"
#include "pages/trade/pc/trade_stock/trade_pool/trade_pool_page.h"
#include "router/controller_registry.h"
#include "services/bean/common/base_response.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_toast.h"
#include "support/scoped_customer_config.h"
#include "support/socket_push.h"
#include "utils/eventbus/display_changes.h"
#include "utils/translation/texts.h"
#include "widgets/controls/qd_icon_button.h"

#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace LM = TradeListMetrics;

// The lending-pool list over a recording query: each query waits until the
// test answers it with a reply's JSON (read as the real wrapper reads it) or
// a failure; row taps are recorded.
class TradePoolTest : public ::testing::Test {
 protected:
  // The two callbacks of one poolList call, kept until a test runs one of them.
  struct Query {
    std::function<void(const RespTradePoolList&)> success;
    std::function<void(const BaseResponse&)> failure;
  };

  // The expected texts are Chinese, so the locale is fixed for each test; it is shared through
  // static calls and has to be cleared afterwards.
  void SetUp() override { Texts::setLocale(QStringLiteral("zh_CN")); }
  void TearDown() override {
    // The page goes before the controller it reads. Remaining events then run while the fixture
    // still exists, which matters because the recording services write into it through this.
    window.reset();
    ControllerRegistry::clear();
    drainEvents();
    Texts::clearLocale();
  }

  TradePoolServices recording() {
    TradePoolServices s;
    s.poolList = [this](QObject*, auto success, auto failure) { queries.append({success, failure}); };
    s.clickOptionList = [this](const QString& innerCode) { handed << innerCode; };
    return s;
  }
  // Registers the controller (its start loads once) and builds the page over it.
  void open() {
    logic = ControllerRegistry::put(new TradePoolLogic(recording()));
    window = std::make_unique<QWidget>();
    window->resize(900, 360);
    page = new TradePoolPage(logic, window.get());
    page->setGeometry(window->rect());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  // Builds one row as reply JSON. The code also supplies the numeric id and the inner code:
  // "00700" gives 700 and "00700_XHKG". With withMarket false the market key is missing
  // altogether, not empty.
  static QJsonObject row(const char* code, qint64 available = 1000, bool withMarket = true) {
    QJsonObject r{{"stockname", QStringLiteral("名") + QLatin1String(code)},
                  {"stockcode", QLatin1String(code)},
                  {"stockid", QString::fromLatin1(code).toLongLong()},
                  {"currency", "HKD"},
                  {"totalCredit", 50000},
                  {"availableCredit", available},
                  {"startdate", "2026-12-01"},
                  {"enddate", "2027-03-15"},
                  {"marketcode", "103"},
                  {"innercode", QLatin1String(code) + QStringLiteral("_XHKG")}};
    if (!withMarket) r.remove(QStringLiteral("marketcode"));
    return r;
  }
  // Answers the oldest open query with a success reply holding `rows`.
  void answer(const QJsonArray& rows) {
    ASSERT_FALSE(queries.isEmpty());
    // Taken from the list, so a test can tell by an empty list that nothing more was asked.
    const Query q = queries.takeFirst();
    const QJsonObject reply{{"code", "0"}, {"msg", "ok"}, {"data", rows}};
    // No record comes back when a field has the wrong type, and the reply then goes down the
    // failure path.
    const std::optional<RespTradePoolList> record = RespTradePoolList::fromJson(reply);
    // As the catalogue does: a reply that makes no record is a failure.
    record ? q.success(*record) : q.failure(BaseResponse::failure());
  }
  QStringList shownCodes() const {
    QStringList out;
    for (const TradePoolInfo& r : logic->state()->rows) out << r.stockcode;
    return out;
  }
  QString cell(int row, int column) const { return page->model()->index(row, column).data().toString(); }
  void tapRow(int row) {
    // There is no scrolling here, so the row has to be visible already; the tests tap within the
    // first three rows.
    const QRect box = page->table()->visualRect(page->model()->index(row, TradePoolModel::kName));
    QTest::mouseClick(page->table()->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
  }
  void tapCodeTitle() {
    QHeaderView* header = page->table()->horizontalHeader();
    // Four pixels in from the title's left edge is inside the section whatever its width.
    const int x = header->sectionViewportPosition(TradePoolModel::kCode) + 4;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
  }

  ScopedCustomerConfig config;
  FakeToast toast;
  QList<Query> queries;
  QStringList handed;
  TradePoolLogic* logic = nullptr;
  std::unique_ptr<QWidget> window;
  TradePoolPage* page = nullptr;
};

TEST_F(TradePoolTest, ThreeCodeTapsSortDownUpAndUpAgainAndAReloadKeepsTheMark) {
  open();
  answer({row("00700"), row("00005"), row("00388")});
  // The third tap changes only the mark: the codes stay ascending while the title returns to its
  // default picture, and the fourth tap starts again with descending. The first mark means
  // descending here, whereas the order list uses it for ascending price.
  const struct {
    QStringList codes;
    QString mark;
  } steps[] = {
      {{"00700", "00388", "00005"}, LM::kSortFirst},
      {{"00005", "00388", "00700"}, LM::kSortSecond},
      {{"00005", "00388", "00700"}, LM::kSortDefault},
      {{"00700", "00388", "00005"}, LM::kSortFirst},
  };
  for (const auto& step : steps) {
    tapCodeTitle();
    EXPECT_EQ(shownCodes(), step.codes);
    EXPECT_EQ(page->table()->sortHeader()->markOf(TradePoolModel::kCode), step.mark);
    // The picture chosen from the sort state and the mark in the header have to agree after every
    // tap.
    EXPECT_EQ(TradePoolPage::getCodeSortImage(logic->state()->codeSort), step.mark);
  }
  // The picture is for looking at; no check depends on it or on whether it could be saved.
  page->grab().save(QDir::temp().filePath(QStringLiteral("trade-pool-sorted.png")));

  // A reload shows the server's order, the descending mark stays.
  logic->getPoolList();
  // Descending codes would be 00700, 00388, 00005, so this order shows that the reply is not
  // sorted again.
  answer({row("00388"), row("00005"), row("00700")});
  EXPECT_EQ(shownCodes(), (QStringList{"00388", "00005", "00700"}));
  EXPECT_EQ(cell(0, TradePoolModel::kCode), "00388");
  EXPECT_EQ(page->table()->sortHeader()->markOf(TradePoolModel::kCode), LM::kSortFirst);
}

TEST_F(TradePoolTest, RowsShowSeparatorsANegativeAvailableAsZeroAndTheValidity) {
  open();
  // Read before any answer, so the notice does not depend on the query.
  EXPECT_EQ(page->notice()->text(), "以下券池为融券可卖量，不包含自己融资持仓的可卖出数量。");
  // The second row has -10 available, which must show as 0, and no market code, which must read as
  // an empty string instead of failing the reply.
  answer({row("00700", 32000), row("00005", -10, false)});
  EXPECT_EQ(cell(0, TradePoolModel::kName), "名00700");
  EXPECT_EQ(cell(0, TradePoolModel::kTotal), "50,000");
  EXPECT_EQ(cell(0, TradePoolModel::kAvailable), "32,000");
  EXPECT_EQ(cell(1, TradePoolModel::kAvailable), "0");
  EXPECT_EQ(logic->state()->rows[1].marketcode, QString());
  EXPECT_EQ(cell(1, TradePoolModel::kValidity), "2026-12-01 ~ 2027-03-15");
  EXPECT_EQ(page->model()->headerData(TradePoolModel::kCurrency, Qt::Horizontal).toString(), "币种");
  // The shares 2:2:2:2:2:4 fill the width.
  QHeaderView* header = page->table()->horizontalHeader();
  // Validity has 4 of 14 shares and the name 2, so one is twice the other up to whole-pixel
  // rounding: at 900 px that is about 257 and 128, and 2 x 128 = 256.
  EXPECT_NEAR(header->sectionSize(TradePoolModel::kValidity), 2 * header->sectionSize(TradePoolModel::kName), 2);
  EXPECT_NEAR(header->length(), page->table()->viewport()->width(), 1);
  page->grab().save(QDir::temp().filePath(QStringLiteral("trade-pool-rows.png")));
}

// The notice states a rule: in a window of 1024 px (the lists about 670 px
// wide) the English line takes a second line rather than losing its end,
// and a switch back to Chinese gives the bar its one line again.
TEST_F(TradePoolTest, TheNoticeShowsItsWholeRuleInANarrowWindowInEitherLanguage) {
  open();
  page->setGeometry(0, 0, 660, 360);
  struct Case {
    const char* locale;
    const char* whole;
    int lines;
  };
  // English comes first, so the Chinese case also covers the way back from two lines to one.
  const Case cases[] = {
      {"en_US",
       "The following bond pools are the sellable amount of securities lending,excluding the sellable amount of your "
       "own financing positions.",
       2},
      {"zh_CN", "以下券池为融券可卖量，不包含自己融资持仓的可卖出数量。", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    Texts::setLocale(QString::fromLatin1(c.locale));
    DisplayChanges::announceLanguage();
    // The label is measured only after the events have run, because its size depends on the new
    // text being laid out.
    drainEvents();
    QLabel* notice = page->notice();
    EXPECT_EQ(notice->text().toStdString(), std::string(c.whole));
    // Measures the text wrapped at the label's real width; the height of 1000 just leaves room for
    // as many lines as it needs.
    const QRect needed =
        notice->fontMetrics().boundingRect(QRect(0, 0, notice->width(), 1000), Qt::TextWordWrap, notice->text());
    // The height divided by the line spacing gives the number of lines.
    EXPECT_EQ(needed.height() / notice->fontMetrics().lineSpacing(), c.lines);
    EXPECT_LE(needed.height(), notice->height()) << "every line shows";
    EXPECT_LE(needed.width(), notice->width());
    EXPECT_TRUE(notice->parentWidget()->geometry().contains(notice->geometry()));
    QImage picture(page->size(), QImage::Format_ARGB32);
    page->render(&picture);
    picture.save(QDir::temp().filePath(QStringLiteral("trade-pool-notice-%1.png").arg(QLatin1String(c.locale))));
  }
}

TEST_F(TradePoolTest, ARowTapHighlightsOnlyItAndHandsItsInnerCodeOn) {
  open();
  answer({row("00700"), row("00005"), row("00388")});
  // Two taps in a row: both inner codes are handed on in tap order, but the highlight moves from
  // row 2 to row 1 and does not stay on both.
  tapRow(2);
  tapRow(1);
  EXPECT_EQ(handed, (QStringList{"00388_XHKG", "00005_XHKG"}));
  for (int r = 0; r < 3; ++r) EXPECT_EQ(page->model()->index(r, 0).data(ListCellRole::kSelected).toBool(), r == 1) << r;
}

TEST_F(TradePoolTest, AnEmptyPoolToastsAndFailuresKeepTheRows) {
  open();
  answer({row("00700"), row("00005")});
  logic->getPoolList();
  // The first query was taken by answer(), so the one waiting is the reload.
  ASSERT_EQ(queries.size(), 1);
  queries.takeFirst().failure(BaseResponse::fromJson(QJsonObject{{"code", "500"}, {"msg", "服务繁忙"}}));
  // A row of the wrong type fails the whole reply the same way.
  logic->getPoolList();
  // The id is text here where the reader wants a number. One such row fails the whole reply, so
  // the good 00388 beside it is not shown either and the generic message is toasted.
  QJsonObject textId = row("00388");
  textId.insert(QStringLiteral("stockid"), QStringLiteral("388"));
  answer({row("00388"), textId});
  EXPECT_EQ(shownCodes(), (QStringList{"00700", "00005"}));
  EXPECT_EQ(toast.texts, (QStringList{"服务繁忙", "未知错误"}));

  logic->getPoolList();
  // An empty reply is a success, so unlike the two failures it clears the rows, and it toasts that
  // there is no data.
  answer({});
  EXPECT_TRUE(shownCodes().isEmpty());
  EXPECT_EQ(toast.texts.last(), "暂无数据");
}

TEST_F(TradePoolTest, ALendingPushReloadsWhileTheTabIsHiddenUntilTheControllerCloses) {
  open();
  ASSERT_EQ(queries.size(), 1) << "the controller's start loads";
  answer({row("00700")});
  // Hiding the page must not stop reloads, since the subscription belongs to the controller and
  // not to the page.
  page->hide();
  SocketPushes::announce(SocketPushes::Push::kRQChange);
  // The list was emptied by answer(), so one waiting query means the push caused it.
  ASSERT_TRUE(waitUntil([&] { return queries.size() == 1; }));
  answer({row("00700"), row("00005")});
  EXPECT_EQ(shownCodes(), (QStringList{"00700", "00005"}));
  // A second build finds the registered controller instead of starting another.
  TradePoolPage* again = TradePoolPage::create(window.get());
  EXPECT_EQ(again->logic(), logic);
  // Any query the second page might start gets the chance to run before the list is checked.
  drainEvents();
  EXPECT_TRUE(queries.isEmpty());

  // Clearing the registry closes the controller; the same push as before must then start no query.
  ControllerRegistry::clear();
  SocketPushes::announce(SocketPushes::Push::kRQChange);
  drainEvents();
  EXPECT_TRUE(queries.isEmpty()) << "onClose cancelled the subscription";
}
