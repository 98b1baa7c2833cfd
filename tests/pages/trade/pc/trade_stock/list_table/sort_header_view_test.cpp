#include "pages/trade/pc/trade_stock/list_table/sort_header_view.h"

#include "gallery/layout_check.h"
#include "gallery/painted_text_recorder.h"
#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"
#include "pages/trade/pc/trade_stock/list_table/trade_list_metrics.h"
#include "support/event_loop_wait.h"

#include <QFontMetrics>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace LM = TradeListMetrics;

// The trade lists' title row in a shown window, read from what it paints.
class SortHeaderViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->resize(600, 200);
    table = new ListTableView(window.get());
    table->setGeometry(window->rect());
    model = new QStandardItemModel(1, 2, table);
    table->setModel(model);
  }

  // Shows the table with `title` in a first column `width` wide and answers
  // the runs of text its title row paints there.
  QList<PaintedText> paintTitle(const QString& title, int width) {
    model->setHorizontalHeaderLabels({title, QStringLiteral("Next")});
    table->setColumnWidth(0, width);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    drainEvents();
    QList<PaintedText> texts = PaintedTextRecorder::of(table->sortHeader()->viewport());
    texts.removeIf([width](const PaintedText& text) { return text.box.center().x() >= width; });
    return texts;
  }

  static int advanceAt(int pixels, const QString& text) {
    QFont font;
    font.setPixelSize(pixels);
    return QFontMetrics(font).horizontalAdvance(text);
  }

  std::unique_ptr<QWidget> window;
  ListTableView* table = nullptr;
  QStandardItemModel* model = nullptr;
};

TEST_F(SortHeaderViewTest, AWordTooWideAt11PxShowsWholeAt10) {
  const QString word = QStringLiteral("Lendable");
  const int room = advanceAt(LM::kMinFontSize, word) + 1;
  ASSERT_GT(advanceAt(LM::kMinFontSize + 1, word), room);
  const QList<PaintedText> texts = paintTitle(word, room + 2 * LM::kCellInset);
  ASSERT_EQ(texts.size(), 1);
  EXPECT_EQ(texts[0].text, word);
  EXPECT_EQ(texts[0].font.pixelSize(), LM::kMinFontSize);
  EXPECT_TRUE(LayoutCheck(false, {}).inspect(window.get()).isEmpty());
}

TEST_F(SortHeaderViewTest, ATitleWrapsBeforeItsSortMark) {
  // One line at 13 px fits the section less its insets, not less the mark too.
  const QString title = QStringLiteral("Total amount");
  const int width = advanceAt(LM::kFontSize, title) + 4 + 2 * LM::kCellInset;
  table->sortHeader()->setSortable(0, 1, 2, [] {});
  const QList<PaintedText> texts = paintTitle(title, width);
  ASSERT_EQ(texts.size(), 2) << "on two lines";
  const int markLeft = width - LM::kCellInset - LM::kSortMark;
  for (const PaintedText& text : texts)
    EXPECT_LE(text.box.right(), markLeft - LM::kSortMarkGap + 1) << text.text.toStdString();
}
