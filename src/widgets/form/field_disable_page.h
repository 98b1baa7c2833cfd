#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// Settings of one read-only labelled row.
struct FieldDisableOptions {
  QString title;
  QString value;
  int titleWidth = 80;
  int fieldWidth = 260;
  int height = 28;
  bool showBorder = false;
  QColor borderColor, titleColor, valueColor;
};

// A read-only labelled field: a 20-pixel gap, the label in its column, then a
// box with rounded corners and a 1-pixel border (transparent when off)
// holding the value left-aligned after a 10-pixel gap, 5 before the box's
// end. It reacts to nothing.
class FieldDisablePage final : public QWidget {
 public:
  static constexpr int kLeading = 20;
  static constexpr int kRadius = 4;
  static constexpr int kTextLeading = 10;
  static constexpr int kTextTrailing = 5;
  static constexpr int kFontPixels = 14;

  explicit FieldDisablePage(FieldDisableOptions options, QWidget* parent = nullptr);

  const FieldDisableOptions& options() const { return options_; }
  QString title() const { return options_.title; }
  QString value() const { return options_.value; }
  void setValue(const QString& value);
  void setColors(const QColor& title, const QColor& value, const QColor& border);
  // The value box in the row's coordinates.
  QRect boxRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  FieldDisableOptions options_;
};
