#pragma once

#include "widgets/window/window_button_colors.h"

#include <QAbstractButton>

// A window button of a frameless title bar, painted in its colour set. The
// minimise, maximise and close buttons act on the top-level window unless
// the owner connects `clicked` itself (`acts` false).
class WindowButton final : public QAbstractButton {
 public:
  enum class Kind { Minimize, Maximize, Close };

  static constexpr int kWidth = 46;
  static constexpr int kHeight = 38;
  static constexpr int kGlyph = 10;
  static constexpr qreal kStroke = 1.0;

  WindowButton(Kind kind, WindowButtonColors colors, bool acts = true, QWidget* parent = nullptr);

  Kind kind() const { return kind_; }
  // The colours of the current state (for tests and the gallery).
  QColor currentIconColor() const;
  QColor currentBackground() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void act();

  Kind kind_;
  WindowButtonColors colors_;
  bool hovered_ = false;
};
