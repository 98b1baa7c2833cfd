#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

// A framed field of the financing forms: a 1-pixel border of radius 2, one
// line of text from a 10-pixel inset (the hint colour while it shows a
// hint), and at its right end an arrow picture, a painted chevron or
// nothing. A tap calls `onTap` when one is given.
class FinanceDropField final : public QWidget {
 public:
  enum class Arrow { kNone, kPicture, kChevron };

  FinanceDropField(int width, int height, int textPx, std::function<void()> onTap, QWidget* parent);

  // `hint`: shown in the hint colour.
  void setText(const QString& text, bool hint = false);
  QString text() const { return text_; }
  bool showsHint() const { return hint_; }
  void setArrow(Arrow arrow, int rightInset);
  Arrow arrow() const { return arrow_; }
  void setTextColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
  QString text_;
  bool hint_ = false;
  Arrow arrow_ = Arrow::kNone;
  int rightInset_ = 5;
  QColor textColor_;
  int textPx_;
};
