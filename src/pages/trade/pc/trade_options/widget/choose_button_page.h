#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// The tick chip of the request-for-quote form: the themed tick picture and a
// text in a 90 × 35 box. A tap anywhere reports; the owner decides the tick
// and sets it (the chip never changes its own).
class ChooseButtonPage final : public QWidget {
 public:
  static constexpr int kWidth = 90;
  static constexpr int kHeight = 35;
  static constexpr int kImageSize = 16;
  static constexpr int kGap = 6;
  static constexpr int kFontSize = 15;

  ChooseButtonPage(const QString& text, bool ticked, std::function<void()> onTap, QWidget* parent = nullptr);

  void setTicked(bool ticked);
  bool ticked() const { return ticked_; }
  QString text() const { return text_; }
  // The themed picture the chip shows now ("icon_select" or "icon_unselect").
  QString imagePath() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QString text_;
  bool ticked_;
  std::function<void()> onTap_;
};
