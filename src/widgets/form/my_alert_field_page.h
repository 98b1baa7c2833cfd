#pragma once

#include "common/fixed_colors.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class InputFilterLineEdit;
class QLabel;

// Settings of one labelled text-entry row of the dialog forms.
struct MyAlertFieldOptions {
  int leadingWidth = 20;
  int titleWidth = 80;
  int fieldWidth = 240;
  int height = 30;
  int titleFontSize = 14;
  int textFontSize = 14;
  QString title;
  QString hintText;
  QColor titleColor, textColor, hintColor, borderColor;
  QString text;  // initial content
  bool enabled = true;
  std::function<void(const QString&)> onChanged;
  std::function<void()> onTap;
  bool isNumber = false;
  bool allowDecimal = true;
  int maxLength = 20;
  int decimalDigits = 2;
  // Numbers that are identifiers (card and account numbers): digits and one
  // point with at most decimalDigits after it, a leading "0" kept.
  bool keepsLeadingZero = false;
  // A title wider than titleWidth shrinks (on two lines if need be) to fit;
  // otherwise it keeps its size and is cut with "…", whole on hover.
  bool fitTitle = false;
  // A password: typed characters show as bullets (U+2022).
  bool obscured = false;
  bool showSuffix = false;
  QString suffixText = QStringLiteral("HKD");
  int suffixWidth = 40;
};

// A labelled text-entry row: title column (its text kept TextFitting::kLabelGap
// clear of the box), then a framed entry box whose edits pass the length
// limit, the numeric character filter and the decimal precision filter, in
// that order.
class MyAlertFieldPage final : public QWidget {
 public:
  static constexpr QRgb kFocusBorder = FixedColors::kInputFocusedBorder;
  static constexpr int kBorderWidth = 1;
  static constexpr int kRadius = 4;
  static constexpr int kPaddingH = 10;
  static constexpr int kPaddingV = 7;

  explicit MyAlertFieldPage(MyAlertFieldOptions options, QWidget* parent = nullptr);

  InputFilterLineEdit* field() const { return field_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* suffix() const { return suffix_; }
  QString text() const;
  const MyAlertFieldOptions& options() const { return options_; }
  // Takes the title, the hint and the colours of `look` (after a theme or
  // language change); the text, the filters and the sizes stay.
  void setLook(const MyAlertFieldOptions& look);

  // Shows `text` in `title`, a column `columnWidth` × `height` before a value
  // or a field, from `pixels` down as TextFitting::setWrappingLabel fits it:
  // kept TextFitting::kLabelGap clear of it, shrunk (onto more lines where
  // that keeps it larger) until it fits, but not below
  // TextFitting::kSmallestPx: there it is cut with "…", whole on hover.
  static void fitTitle(QLabel* title, const QString& text, int columnWidth, int height, int pixels);

 private:
  QString frameStyle() const;
  int verticalPadding() const;
  void applyLook();

  MyAlertFieldOptions options_;
  QLabel* title_;
  InputFilterLineEdit* field_;
  QLabel* suffix_ = nullptr;
};
