#pragma once

#include "common/fixed_colors.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class InputFilterLineEdit;
class FieldText;
class QToolButton;

// Settings of one underlined input of the sign-in panes.
struct QDLoginTextFieldOptions {
  QString hint;
  bool isPassword = false;
  bool obscure = false;
  bool enabled = true;
  bool isError = false;
  bool showClear = false;
  std::function<void()> onSubmit;  // Enter; none: Enter does nothing
  std::function<void()> onEyeTap;
  std::function<void(bool)> onFocusChanged;
  QWidget* trailing = nullptr;  // a control at the right end (code link, picture code)
};

// An input 220 wide over a one-pixel line: grey, the accent while focused,
// red in error. At its right end the clear icon while focused (when asked),
// else the eye of a password input. White space cannot be typed or pasted.
// The text is mirrored with the controller both ways.
class QDLoginTextField final : public QWidget {
 public:
  static constexpr int kWidth = 220;
  static constexpr int kHeight = 36;
  static constexpr int kIconSize = 16;
  static constexpr int kFontSize = 14;
  static constexpr QRgb kLine = FixedColors::kSignInHint;
  static constexpr QRgb kLineFocused = FixedColors::kBrand;
  static constexpr QRgb kLineError = FixedColors::kSignInError;
  static constexpr QRgb kText = FixedColors::kSignInTitle;
  static constexpr char kClearIcon[] = "assets/pc/images/input_icon_close.png";
  static constexpr char kHiddenIcon[] = "assets/pc/images/input_icon_notshow@2x.png";
  static constexpr char kShownIcon[] = "assets/pc/images/input_icon_show@2x.png";

  QDLoginTextField(FieldText* controller, QDLoginTextFieldOptions options, QWidget* parent = nullptr);

  InputFilterLineEdit* edit() const { return edit_; }
  QToolButton* icon() const { return icon_; }
  // Which icon shows: "clear", "hidden", "shown" or "" (none).
  QString iconKind() const { return iconKind_; }
  QRgb lineColor() const;
  void setError(bool isError);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refreshIcon();
  void refreshIcon(bool focused);
  void onIconTap();

  QPointer<FieldText> controller_;
  QDLoginTextFieldOptions options_;
  InputFilterLineEdit* edit_;
  QToolButton* icon_;
  QString iconKind_;
};
