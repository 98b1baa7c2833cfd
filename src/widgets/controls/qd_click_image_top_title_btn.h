#pragma once

#include "common/fixed_colors.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

// Settings of a picture-over-title button.
struct QDClickImageTopTitleOptions {
  QString image;
  QString title;
  int gap = 5;
  int fontSize = 12;
  QColor titleColor = QColor::fromRgba(FixedColors::kToolTitle);
  int textWidth = 73;
  std::function<void()> onTap;
};

// A picture above its title in a narrow column (the picture links under the
// e-mail login).
class QDClickImageTopTitleBtn final : public QWidget {
 public:
  explicit QDClickImageTopTitleBtn(QDClickImageTopTitleOptions options, QWidget* parent = nullptr);

  QLabel* titleLabel() const { return title_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QDClickImageTopTitleOptions options_;
  QLabel* title_;
};
