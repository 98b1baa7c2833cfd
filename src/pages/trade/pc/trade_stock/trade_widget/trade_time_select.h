#pragma once

#include "pages/trade/pc/trade_stock/trade_widget/entry_metrics.h"

#include <QStaticText>
#include <QWidget>

#include <functional>

// The start and end time row of algorithmic orders: a label, the start box,
// a dash and the end box. A tap on a box reports 0 (start) or 1 (end); the
// form opens its time picker and writes the new text back with setTimes. A
// text too long for its box is cut with "…" and shows whole on hover.
class TradeTimeSelect final : public QWidget {
 public:
  struct Params {
    int boxWidth = EntryMetrics::kTimeBoxWidth;
    int labelWidth = EntryMetrics::kLabelWidth;
    int height = EntryMetrics::kRowHeight;
    int fontSize = EntryMetrics::kFontPx;
    int gap = EntryMetrics::kGap;
    QString startText;
    QString endText;
    QString label;  // already translated
    std::function<void(int)> onTap;
  };

  explicit TradeTimeSelect(Params params, QWidget* parent = nullptr);

  void setTimes(const QString& startText, const QString& endText);
  void setLabel(const QString& label);

  QRect startBox() const;
  QRect endBox() const;
  const QString& startText() const { return params_.startText; }
  const QString& endText() const { return params_.endText; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void layoutTexts();

  Params params_;
  QStaticText label_, start_, end_;
  QPointF labelPos_, startPos_, endPos_;
  QFont labelFont_;
};
