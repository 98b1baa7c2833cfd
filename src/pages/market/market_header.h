#pragma once

#include <QWidget>

class QScrollBar;

// The column titles of the market list, 36 high, scrolled sideways with the
// rows. `showLimits` false leaves out 涨停 and 跌停.
class MarketHeader final : public QWidget {
 public:
  explicit MarketHeader(QScrollBar* horizontal, QWidget* parent = nullptr);

  void setShowLimits(bool show);
  bool showsLimits() const { return showLimits_; }
  // Titles as shown, in order (tests).
  QStringList titles() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QScrollBar* horizontal_;
  bool showLimits_ = true;
};

// The horizontal strip under the list: one empty cell per shown column and
// the shared scrollbar over them, its thumb always visible.
class MarketStrip final : public QWidget {
 public:
  explicit MarketStrip(QScrollBar* horizontal, QWidget* parent = nullptr);

  void setShowLimits(bool show);
  // Applies the thumb colour of the theme in force.
  void restyle();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QScrollBar* horizontal_;
  bool showLimits_ = true;
};
