#pragma once

#include "widgets/check_code/jw_check_code_painter.h"

#include <QWidget>

// The picture of a code. Every build (construction or rebuild()) draws new
// weights, sizes, heights and dots for the same code.
class JWCheckCode final : public QWidget {
 public:
  static constexpr int kDotCount = 5;
  static constexpr int kWidth = 58;
  static constexpr int kHeight = 28;
  static constexpr int kMeasureSize = 25;

  explicit JWCheckCode(const QString& code, int dotCount = kDotCount, int width = kWidth, int height = kHeight,
                       QWidget* parent = nullptr);

  void rebuild();
  const JWCheckCodeLayout& layout() const { return painter_.layout(); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString code_;
  int dotCount_;
  int areaWidth_;
  int areaHeight_;
  JWCheckCodePainter painter_;
};
