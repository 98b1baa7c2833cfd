#pragma once

#include "widgets/form/chooser_box.h"

#include <QColor>
#include <QWidget>

#include <functional>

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
class MyAlertButtonPage final : public QWidget {
 public:
  static constexpr int kListOffsetY = 26;

  explicit MyAlertButtonPage(MyAlertButtonOptions options, QWidget* parent = nullptr);

  ChooserBox* box() const { return box_; }
  QWidget* titleLabel() const { return title_; }
  const MyAlertButtonOptions& options() const { return options_; }
  // Shows `value` ("请选择" while empty).
  void setValue(const QString& value);
  // Top-left corner of the box in the window's coordinates.
  QPoint boxWindowPos() const;

 private:
  MyAlertButtonOptions options_;
  QWidget* title_ = nullptr;
  ChooserBox* box_;
};
