#pragma once

#include <QWidget>

#include <functional>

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
  // A tap on a title reports its column (the watchlist sorts by it).
  void setOnTap(std::function<void(int column)> onTap);
  // The column under `x`, or -1.
  int columnAt(int x) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QScrollBar* horizontal_;
  bool showLimits_ = true;
  std::function<void(int column)> onTap_;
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
