#pragma once

#include "common/fixed_colors.h"
#include "widgets/check_code/jw_check_code.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// The login panes' holder of the picture code: a beige rounded box of
// 58 × 28 that shows the code's picture while there is a code, and asks for
// a new code when tapped (also while it is empty).
class CheckCodeBox final : public QWidget {
 public:
  static constexpr int kWidth = 58;
  static constexpr int kHeight = 28;
  static constexpr int kRadius = 2;
  static constexpr QRgb kBackground = FixedColors::kCheckCodeBackground;

  explicit CheckCodeBox(std::function<void()> onTap, QWidget* parent = nullptr);

  // Shows a new picture of `code`; an empty code empties the box.
  void setCode(const QString& code);
  JWCheckCode* picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
  QPointer<JWCheckCode> picture_;
};
