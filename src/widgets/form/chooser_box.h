#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

// The framed box of a chooser row: the chosen text (or the hint) cut with an
// ellipsis, the whole text as the tooltip while it is cut, and an expand
// chevron while enabled. A tap calls `onTap` only while enabled.
class ChooserBox final : public QWidget {
 public:
  static constexpr int kBorderWidth = 1;
  static constexpr int kRadius = 4;
  static constexpr int kLeading = 10;
  static constexpr int kChevronSize = 20;
  static constexpr int kTrailing = 5;
  static constexpr qreal kChevronStroke = 1.5;

  struct Look {
    QString text;
    QColor textColor;
    QColor chevronColor;
    QColor borderColor;
    int fontSize = 14;
  };

  explicit ChooserBox(Look look, QWidget* parent = nullptr);

  void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }
  const Look& look() const { return look_; }
  void setLook(Look look);
  bool showsChevron() const { return isEnabled(); }
  // The text as drawn in the current width.
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int textWidth() const;
  void applyFontSize();
  // The whole text as the tooltip while the width cuts it.
  void updateTip();

  Look look_;
  std::function<void()> onTap_;
};
