#include "pages/stock/qd_stock_handicap_view.h"

#include "customers/customer_config_manager.h"
#include "services/bean/market/stock_info.h"
#include "utils/translation/texts.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// The quote statistics in English, whose labels are the longest: every label
// shows whole beside the values a quote usually has; beside a long value a
// label is cut with "…" and shows whole on hover. No label is ever drawn
// narrower than the text it shows (they were cut at their last letter).
class StockHandicapViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CustomerConfigManager::init();
    Texts::setLocale(QStringLiteral("en_US"));
    view.show();
  }
  void TearDown() override { Texts::clearLocale(); }

  static StockInfo quote(double entrustRate) {
    StockInfo s;
    s.lastPrice = s.averagePrice = s.preClosingPrice = s.highPrice = s.openingPrice = s.lowPrice = 1664.51;
    s.riseNum = -23.49;
    s.risePercent = -1.39;
    s.turnoverRatio = 12.37;
    s.totalTurnover = 5.19e9;
    s.volRatio = 11.07;
    s.entrustRate = entrustRate;
    s.amplitude = 3.38;
    s.totalQty = 3'120'450;
    s.circulationAmount = 1'800'000'000;
    return s;
  }

  // The quote shown and laid out, as the next turn of the event loop lays it.
  void show(double entrustRate) {
    const StockInfo s = quote(entrustRate);
    view.setStock(&s, 2);
    QCoreApplication::sendPostedEvents();
  }

  QList<QLabel*> labels() const {
    QList<QLabel*> out;
    for (QLabel* label : view.findChildren<QLabel*>())
      if (label->alignment() & Qt::AlignLeft) out.append(label);
    return out;
  }

  QString hoverOver(QLabel* label) const {
    const QPoint at = label->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, label->mapToGlobal(at));
    QApplication::sendEvent(label, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }

  QDStockHandicapView view;
};

TEST_F(StockHandicapViewTest, LabelsShowWholeBesideTheUsualValues) {
  show(-62.5);
  ASSERT_EQ(labels().size(), 15);
  for (QLabel* label : labels()) {
    EXPECT_FALSE(label->text().endsWith(u'…')) << label->text().toStdString();
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
        << label->text().toStdString();
  }
  EXPECT_EQ(view.valueOf(QStringLiteral("委比"))->text(), QStringLiteral("-62.50%"));
}

TEST_F(StockHandicapViewTest, BesideALongValueALabelIsCutAndWholeOnHover) {
  show(-100);
  QLabel* cut = nullptr;
  for (QLabel* label : labels()) {
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
        << label->text().toStdString();
    if (label->text().endsWith(u'…')) cut = label;
  }
  ASSERT_NE(cut, nullptr);
  EXPECT_TRUE(hoverOver(cut).startsWith(cut->text().chopped(1)));
  QToolTip::hideText();
  // The value itself shows whole.
  QLabel* value = view.valueOf(QStringLiteral("委比"));
  EXPECT_EQ(value->text(), QStringLiteral("-100.00%"));
  EXPECT_GE(value->width(), value->fontMetrics().horizontalAdvance(value->text()));
}

}  // namespace
