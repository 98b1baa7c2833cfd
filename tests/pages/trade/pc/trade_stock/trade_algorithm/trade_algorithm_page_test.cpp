#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_page.h"
#include "pages/trade/pc/trade_stock/list_table/list_cell_delegate.h"
#include "pages/trade/pc/trade_stock/list_table/list_cell_roles.h"
#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"
#include "pages/trade/pc/trade_stock/list_table/list_top_bar.h"
#include "pages/trade/pc/trade_stock/list_table/trade_list_metrics.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/algo_link_delegate.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_fixture.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_logic.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_model.h"
#include "utils/eventbus/display_changes.h"
#include "utils/eventbus/trade_changes.h"
#include "widgets/controls/qd_icon_button.h"
#include "widgets/controls/radio_list_tile_super.h"

#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QToolTip>

using Link = TradeAlgorithmLogic::Link;

// The list drawn offscreen over the recording controller: rows of each
// status, taps on radios, rows and links, and the arrow keys.
class TradeAlgorithmPageTest : public TradeAlgorithmFixture {
 protected:
  void open() {
    start();
    window = std::make_unique<QWidget>();
    window->resize(1280, 360);
    page = new TradeAlgorithmPage(logic, window.get());
    page->setGeometry(window->rect());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QJsonObject trigger = order(4, std::nullopt, "Trigger");
    trigger.insert(QStringLiteral("trigger_condition"), ">=");
    answer({order(1, QStringLiteral("1")), order(2, QStringLiteral("2")), order(3, QStringLiteral("3")), trigger});
  }
  void TearDown() override {
    window.reset();
    TradeAlgorithmFixture::TearDown();
  }
  QRect cellBox(int row, int column) const { return page->table()->visualRect(page->model()->index(row, column)); }
  // Taps the centre of link `link` in row `row`'s action cell.
  void tapLink(int row, Link link) {
    const QModelIndex index = page->model()->index(row, TradeAlgorithmModel::kActions);
    const QRect box = cellBox(row, TradeAlgorithmModel::kActions);
    for (int x = box.left(); x <= box.right(); ++x) {
      const QPoint at(x, box.center().y());
      if (page->linkDelegate()->linkAt(index, box, at, page->table()->font()) != int(link)) continue;
      // The middle of the link's run of pixels.
      int end = x;
      while (page->linkDelegate()->linkAt(index, box, QPoint(end + 1, at.y()), page->table()->font()) == int(link))
        ++end;
      QTest::mouseClick(page->table()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint((x + end) / 2, at.y()));
      return;
    }
    ADD_FAILURE() << "no such link in row " << row;
  }
  // The link kinds in drawing order with their left edges.
  QList<QPair<int, int>> linkEdges(int row) const {
    const QModelIndex index = page->model()->index(row, TradeAlgorithmModel::kActions);
    const QRect box = cellBox(row, TradeAlgorithmModel::kActions);
    QList<QPair<int, int>> out;
    int last = -1;
    for (int x = box.left(); x <= box.right(); ++x) {
      const int kind = page->linkDelegate()->linkAt(index, box, QPoint(x, box.center().y()), page->table()->font());
      if (kind >= 0 && kind != last) out.append({kind, x - box.left()});
      last = kind;
    }
    return out;
  }

  std::unique_ptr<QWidget> window;
  TradeAlgorithmPage* page = nullptr;
};

TEST_F(TradeAlgorithmPageTest, RadiosSendTheirTypeAndTheRefreshTheCurrentOne) {
  open();
  QTest::mouseClick(page->topBar()->tab(3), Qt::LeftButton);
  QTest::mouseClick(page->topBar()->tab(0), Qt::LeftButton);
  QTest::mouseClick(page->topBar()->tab(2), Qt::LeftButton);
  page->topBar()->refreshButton()->click();
  QStringList bodies;
  for (const Call& q : queries) bodies << QString::fromUtf8(q.params.toJson());
  EXPECT_EQ(bodies, (QStringList{R"({"algoType":3})", "{}", R"({"algoType":2})", R"({"algoType":2})"}));
  EXPECT_TRUE(page->topBar()->tab(2)->isChosen());
  // The refresh button sits at the bar's right end.
  EXPECT_GT(page->topBar()->refreshButton()->x(), page->width() / 2);
}

TEST_F(TradeAlgorithmPageTest, ColumnsFillTheWidthWithFixedProgressColumnsAndWiderActionsInEnglish) {
  open();
  QHeaderView* header = page->table()->horizontalHeader();
  EXPECT_EQ(header->sectionSize(TradeAlgorithmModel::kOrderRate), 75);
  EXPECT_EQ(header->sectionSize(TradeAlgorithmModel::kFillRate), 75);
  EXPECT_NEAR(header->length(), page->table()->viewport()->width(), 1);
  const double unit = header->sectionSize(TradeAlgorithmModel::kSide);
  EXPECT_NEAR(header->sectionSize(TradeAlgorithmModel::kActions) / unit, 5, 0.2);
  EXPECT_EQ(cellBox(0, TradeAlgorithmModel::kNum).isValid(), true);
  EXPECT_EQ(page->model()->index(0, TradeAlgorithmModel::kNum).data().toString(), "12,000");
  page->grab().save(QDir::temp().filePath(QStringLiteral("trade-algorithms-zh.png")));

  Texts::setLocale(QStringLiteral("en_US"));
  DisplayChanges::announceLanguage();
  drainEvents();
  // "Direction" takes more than its share: the times' share (3) measures the
  // actions' (6), which get more where their links need it at the smallest size.
  const double englishTimes = header->sectionSize(TradeAlgorithmModel::kStart);
  EXPECT_GE(header->sectionSize(TradeAlgorithmModel::kActions) / englishTimes, 1.9);
  EXPECT_GE(header->sectionSize(TradeAlgorithmModel::kActions),
            AlgoLinkDelegate::minimumWidth(page->table()->font(), false));
  QFont titleFont = header->font();
  titleFont.setPixelSize(13);  // as the titles are painted, 8 px in from each side
  for (int column = 0; column < TradeAlgorithmModel::kColumnCount; ++column) {
    const QString title = page->model()->headerData(column, Qt::Horizontal).toString();
    int widest = 0;
    for (const QString& line : title.split(QLatin1Char('\n')))
      widest = std::max(widest, QFontMetrics(titleFont).horizontalAdvance(line));
    EXPECT_GE(header->sectionSize(column), widest + 16) << title.toStdString();
  }
  EXPECT_EQ(page->model()->headerData(TradeAlgorithmModel::kActions, Qt::Horizontal).toString(), "Action");
  // The widest row's links shrink to stay apart inside the cell.
  const QList<QPair<int, int>> links = linkEdges(1);
  ASSERT_EQ(links.size(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(links[i].first, i);
  const QModelIndex actions = page->model()->index(1, TradeAlgorithmModel::kActions);
  const QRect box = cellBox(1, TradeAlgorithmModel::kActions);
  int rightmost = 0;
  for (int x = box.left(); x <= box.right(); ++x)
    if (page->linkDelegate()->linkAt(actions, box, QPoint(x, box.center().y()), page->table()->font()) >= 0)
      rightmost = x - box.left();
  EXPECT_LT(rightmost, box.width() - 1);
  page->grab().save(QDir::temp().filePath(QStringLiteral("trade-algorithms-en.png")));
}

TEST_F(TradeAlgorithmPageTest, TheActionLinksStayInsideTheirCellOnANarrowPage) {
  open();
  Texts::setLocale(QStringLiteral("en_US"));
  DisplayChanges::announceLanguage();
  page->resize(900, page->height());  // the actions' share alone leaves about 160 px for 230 of English links
  drainEvents();
  const QModelIndex actions = page->model()->index(1, TradeAlgorithmModel::kActions);
  const QRect box = cellBox(1, TradeAlgorithmModel::kActions);
  QSet<int> kinds;
  int leftmost = box.right();
  int rightmost = box.left();
  int endOfLast = 0;
  int narrowestGap = box.width();
  // Scanned beyond the cell on both sides: a link drawn past an edge shows there.
  for (int x = box.left() - box.width(); x <= box.right() + box.width(); ++x) {
    const int kind = page->linkDelegate()->linkAt(actions, box, QPoint(x, box.center().y()), page->table()->font());
    if (kind < 0) continue;
    if (!kinds.contains(kind) && !kinds.isEmpty()) narrowestGap = std::min(narrowestGap, x - endOfLast - 1);
    kinds.insert(kind);
    endOfLast = x;
    leftmost = std::min(leftmost, x);
    rightmost = std::max(rightmost, x);
  }
  EXPECT_EQ(kinds.size(), 4);
  // At the smallest size the links still stand apart (they ran into one another).
  EXPECT_GE(narrowestGap, AlgoLinkDelegate::kMinGap);
  EXPECT_GE(leftmost, box.left()) << "the first link starts inside the cell";
  EXPECT_LE(rightmost, box.right()) << "the last link ends inside the cell";
  EXPECT_GT(page->table()->horizontalScrollBar()->maximum(), 0) << "the narrow page scrolls sideways instead";
}

// At the smallest size each cell shows its value whole: its column takes at
// least the value's width and the rows scroll sideways (the columns' shares cut
// the times, prices and names to "2026-…" at 1024 px). A cell narrower than its
// value (a row past those measured) is cut with "…" and shows whole on hover;
// a text that fits shows none.
TEST_F(TradeAlgorithmPageTest, CellsShowTheirValuesWholeAndACutOneShowsWholeOnHover) {
  open();
  Texts::setLocale(QStringLiteral("en_US"));
  DisplayChanges::announceLanguage();
  page->resize(900, page->height());
  drainEvents();
  for (int row = 0; row < page->model()->rowCount(); ++row) {
    for (int column = 0; column < TradeAlgorithmModel::kColumnCount; ++column) {
      if (column == TradeAlgorithmModel::kActions || TradeAlgorithmModel::shareOf(column, false) == 0) continue;
      const QModelIndex index = page->model()->index(row, column);
      EXPECT_LE(ListCellDelegate::wholeWidth(index, page->table()->font()), cellBox(row, column).width())
          << index.data().toString().toStdString() << " cut";
    }
  }
  EXPECT_GT(page->table()->horizontalScrollBar()->maximum(), 0) << "the rows scroll sideways";

  const auto hover = [this](int row, int column) {
    const QPoint at = cellBox(row, column).center();
    QHelpEvent help(QEvent::ToolTip, at, page->table()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(page->table()->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  // The case without a tooltip first: a shown tooltip hides only after a delay.
  EXPECT_EQ(hover(0, TradeAlgorithmModel::kNum), QString());
  page->table()->horizontalHeader()->resizeSection(TradeAlgorithmModel::kStart, 60);
  const QString start = page->model()->index(0, TradeAlgorithmModel::kStart).data().toString();
  EXPECT_EQ(hover(0, TradeAlgorithmModel::kStart), start);
  QToolTip::hideText();
}

TEST_F(TradeAlgorithmPageTest, LinksAreLaidOutByStatusAndTapsRunThemInsteadOfSelectingTheRow) {
  open();
  const QList<QPair<int, int>> waiting = linkEdges(0);
  ASSERT_EQ(waiting.size(), 2);
  EXPECT_EQ(waiting[0].first, int(Link::Detail));
  EXPECT_EQ(waiting[1].first, int(Link::Stop));
  // Centred: as much room on the left of the first as on the right of the last.
  QFont font = page->table()->font();
  font.setPixelSize(TradeListMetrics::kFontSize);
  const QFontMetrics metrics(font);
  const int cell = cellBox(0, TradeAlgorithmModel::kActions).width();
  const int stopWidth = metrics.horizontalAdvance(AlgoLinkDelegate::textOf(int(Link::Stop)));
  EXPECT_NEAR(waiting[0].second, cell - (waiting[1].second + stopWidth), 2);
  EXPECT_EQ(linkEdges(1).size(), 4);
  EXPECT_EQ(linkEdges(3).size(), 2) << "no status: detail and orders";

  QList<qint64> jumps;
  QObject owner;
  TradeChanges::onSkipToOrderPage(&owner, [&](qint64 algorithmId) { jumps << algorithmId; });
  tapLink(1, Link::Orders);
  tapLink(2, Link::Detail);
  tapLink(1, Link::StopAndCancel);
  drainEvents();
  EXPECT_EQ(jumps, QList<qint64>{600002});
  ASSERT_EQ(details.size(), 1);
  EXPECT_EQ(details[0].id, 3);
  ASSERT_EQ(questions.size(), 1);
  EXPECT_EQ(questions[0].kind, TradeAlgorithmServices::Stop::StopAndCancel);
  EXPECT_TRUE(highlighted().isEmpty()) << "a link tap does not select the row";
  EXPECT_TRUE(handed.isEmpty());

  QTest::mouseClick(page->table()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    cellBox(2, TradeAlgorithmModel::kName).center());
  EXPECT_EQ(highlighted(), QList<int>{2});
  EXPECT_EQ(handed, QStringList{"00003_XHKG"});
  EXPECT_TRUE(page->table()->hasFocus());
  EXPECT_TRUE(page->model()->index(2, TradeAlgorithmModel::kStatus).data(ListCellRole::kSelected).toBool());
}

TEST_F(TradeAlgorithmPageTest, ArrowKeysMoveTheHighlightAndScroll) {
  open();
  page->table()->setFocus();
  QTest::keyClick(page->table(), Qt::Key_Up);
  EXPECT_EQ(highlighted(), QList<int>{0});
  QTest::keyClick(page->table(), Qt::Key_Up);
  EXPECT_EQ(highlighted(), QList<int>{3});
  EXPECT_EQ(page->table()->scrollTarget(), 3 * TradeListMetrics::kRowHeight);
  QTest::keyClick(page->table(), Qt::Key_Down);
  EXPECT_EQ(highlighted(), QList<int>{0});
  EXPECT_EQ(page->table()->scrollTarget(), 0);
  // A repeated key is ignored.
  QTest::keyPress(page->table(), Qt::Key_Down, Qt::NoModifier);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(page->table(), &repeat);
  EXPECT_EQ(highlighted(), QList<int>{1});
}

TEST_F(TradeAlgorithmPageTest, ThePushedReloadKeepsTheKeysOnTheSelectedOrder) {
  open();
  page->table()->setFocus();
  QTest::keyClick(page->table(), Qt::Key_Down);
  QTest::keyClick(page->table(), Qt::Key_Down);
  ASSERT_EQ(highlighted(), QList<int>{1});
  // The push reloads the list; a new order comes first and the rest move down.
  TradeChanges::announce(TradeChanges::Signal::kRefreshAlgorithmPage);
  ASSERT_TRUE(waitUntil([&] { return !queries.isEmpty(); }));
  answer({order(9), order(1), order(2), order(3)});
  EXPECT_EQ(highlighted(), QList<int>{2}) << "order 2 stays highlighted";
  EXPECT_TRUE(page->model()->index(2, TradeAlgorithmModel::kStatus).data(ListCellRole::kSelected).toBool());
  QTest::keyClick(page->table(), Qt::Key_Down);
  EXPECT_EQ(highlighted(), QList<int>{3});
  EXPECT_EQ(logic->state()->selectedOrder->id, 3);
  QTest::keyClick(page->table(), Qt::Key_Up);
  QTest::keyClick(page->table(), Qt::Key_Up);
  EXPECT_EQ(logic->state()->selectedOrder->id, 1);
}

TEST_F(TradeAlgorithmPageTest, TheControllerIsRegisteredOnceAndFoundByLaterBuilds) {
  open();
  TradeAlgorithmPage* again = TradeAlgorithmPage::create(window.get());
  EXPECT_EQ(again->logic(), logic);
  EXPECT_TRUE(queries.isEmpty()) << "a later build loads nothing";
}
