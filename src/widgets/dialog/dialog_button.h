#pragma once

#include "common/fixed_colors.h"

#include <QColor>
#include <QPushButton>

// A flat push button of the dialogs: one background colour, one text colour.
class DialogButton final : public QPushButton {
 public:
  static constexpr int kWidth = 80;
  static constexpr int kHeight = 30;
  static constexpr int kTextInset = 8;  // least room each side of a text wider than kWidth
  static constexpr int kRadius = 3;
  static constexpr int kFontSize = 14;

  static constexpr QRgb kAccent = FixedColors::kAccent;

  DialogButton(const QString& text, const QColor& background, const QColor& textColor, QWidget* parent = nullptr);

  // The translated "确定" on the accent colour.
  static DialogButton* confirm(QWidget* parent);

  QColor background() const { return background_; }

 private:
  QColor background_;
};
