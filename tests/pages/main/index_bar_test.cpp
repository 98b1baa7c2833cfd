#include "pages/main/index_bar.h"
#include "gallery/painted_text_recorder.h"
#include "widgets/widget_test_window.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

StockRef indexEntry(const char* name, double last, double change, double percent) {
  auto stock = std::make_shared<StockInfo>();
  stock->name = QString::fromUtf8(name);
  stock->lastPrice = last;
  stock->riseNum = change;
  stock->risePercent = percent;
  return stock;
}

}  // namespace

// Each figure of the bar keeps its gap from the next as painted, whatever
// fraction of a pixel its digits end at: laid out by widths rounded down,
// "-23.46" stood 5.9 px from "-0.24%", short of the gap.
TEST(IndexBarGaps, EachTextStandsItsWholeGapFromTheNextAsPainted) {
  auto window = makeTestWindow(1920, 30);
  auto* bar = new IndexBar(window.get());
  bar->setGeometry(0, 0, 1920, 30);
  bar->show();
  bar->setEntries({indexEntry("上证指数", 3050.13, 50.13, 1.67), indexEntry("深证成指", 9876.54, -23.46, -0.24),
                   indexEntry("沪深300", 3711.11, 0, 0), indexEntry("恒生指数", 17444.47, -111.17, -0.63),
                   indexEntry("纳斯达克", 14777.71, 4.14, 0.03)});
  drainEvents();
  QList<PaintedText> texts = PaintedTextRecorder::of(bar);
  ASSERT_EQ(texts.size(), 5 * 4) << "every entry shows its name and three figures";
  std::sort(texts.begin(), texts.end(),
            [](const PaintedText& a, const PaintedText& b) { return a.box.left() < b.box.left(); });
  for (qsizetype i = 0; i + 1 < texts.size(); ++i) {
    const qreal gap = texts[i + 1].box.left() - texts[i].box.right();
    // The least of the bar's gaps is the one between two figures.
    EXPECT_GE(gap, IndexBar::kNumberGap) << texts[i].text.toStdString() << " | " << texts[i + 1].text.toStdString();
  }
}
