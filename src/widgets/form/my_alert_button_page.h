#pragma once

#include "widgets/form/chooser_box.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QLabel;

// Settings of one labelled chooser row of the dialog forms.
struct MyAlertButtonOptions {
  int leadingWidth = 20;
  int titleWidth = 80;
  int fieldWidth = 260;
  int height = 30;
  int fontSize = 14;
  QString title;  // empty: no title column at all
  QString value;  // empty: nothing chosen yet
  QColor titleColor, valueColor, hintColor, borderColor;
  bool enabled = true;
  std::function<void()> onTap;
};

// A labelled chooser row: the caller opens its list under the box, whose
// window position `boxWindowPos` tells where (left edge, 26 below the top).
// The title keeps TextFitting::kLabelGap clear of the box and fits its column
// as MyAlertFieldPage::fitTitle fits it.
class MyAlertButtonPage final : public QWidget {
 public:
  static constexpr int kListOffsetY = 26;

  explicit MyAlertButtonPage(MyAlertButtonOptions options, QWidget* parent = nullptr);

  ChooserBox* box() const { return box_; }
  QWidget* titleLabel() const;
  const MyAlertButtonOptions& options() const { return options_; }
  // Shows `value` ("请选择" while empty).
  void setValue(const QString& value);
  // Takes the title, its width, the value, the font size and the colours of
  // `look` (after a theme or language change); a row built without a title
  // stays without.
  void setLook(const MyAlertButtonOptions& look);
  // Top-left corner of the box in the window's coordinates.
  QPoint boxWindowPos() const;

 private:
  void applyTitleLook();

  MyAlertButtonOptions options_;
  QLabel* title_ = nullptr;
  ChooserBox* box_;
};
