#pragma once

#include "common/fixed_colors.h"

#include <QColor>
#include <QVariant>
#include <QWidget>

#include <functional>

// One row of a single-choice list: a radio and a title. A tap anywhere on
// the row chooses its value unless it is already the chosen one (or, for a
// choice that acts each time it is made, reports it again:
// setReportsChosenTap).
class RadioListTileSuper final : public QWidget {
 public:
  enum class ControlAffinity { Leading, Trailing, Platform };

  static constexpr QRgb kChosenColor = FixedColors::kAccent;
  static constexpr int kRadioSize = 16;
  static constexpr int kRingWidth = 2;
  static constexpr int kDotInset = 4;
  static constexpr int kRowHeight = 32;
  static constexpr int kFontSize = 14;

  RadioListTileSuper(QVariant value, QVariant groupValue, QString title, QColor titleColor,
                     std::function<void(const QVariant&)> onChanged,
                     ControlAffinity affinity = ControlAffinity::Platform, QWidget* parent = nullptr);

  bool isChosen() const { return value_ == groupValue_; }
  const QString& title() const { return title_; }
  // Updates in place (a choice made, a language or theme switch, a row
  // that now offers another value).
  void setGroupValue(const QVariant& groupValue);
  void setValue(const QVariant& value);
  void setTitle(const QString& title);
  void setTitleColor(const QColor& color);
  // A tap on the row while it is the chosen one reports it too.
  void setReportsChosenTap(bool on) { reportsChosenTap_ = on; }
  // Where the radio is drawn in the row.
  QRect radioRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QVariant value_;
  QVariant groupValue_;
  QString title_;
  QColor titleColor_;
  std::function<void(const QVariant&)> onChanged_;
  ControlAffinity affinity_;
  bool reportsChosenTap_ = false;
};
