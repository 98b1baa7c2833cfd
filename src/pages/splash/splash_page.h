#pragma once

#include "common/fixed_colors.h"

#include <QPixmap>
#include <QSize>
#include <QWidget>

class QPainter;
class SplashLogic;
struct SplashState;

// The start-up screen: the customer's picture covering the box, and a white
// strip along the bottom carrying the progress bar from the left. No text,
// no controls. Building it registers the start-up controller.
class SplashPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr QSize kBoxSize{620, 420};
  static constexpr int kStripHeight = 4;
  static constexpr QRgb kStripColor = FixedColors::kSplashStrip;
  static constexpr QRgb kBarColor = FixedColors::kSplashBar;

  explicit SplashPage(QWidget* parent = nullptr);

  SplashState* state() const { return state_; }
  // Width of the bar for a progress in percent.
  static int barWidth(int progress) { return progress * kBoxSize.width() / 100; }
  // ":/assets/pc/<customer id>/splash_bg.png"
  static QString backgroundPath();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static void paintCover(QPainter& painter, const QPixmap& picture);
  // The picture as it covers the box, painted for `pixelRatio`.
  const QPixmap& cover(qreal pixelRatio);

  SplashState* state_ = nullptr;
  QPixmap background_;
  QPixmap cover_;
};
