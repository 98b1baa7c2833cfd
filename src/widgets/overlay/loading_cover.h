#pragma once

#include <QWidget>

class CoverTracker;
class QTimer;

// The drawing of the loading indicator: a dimmed window with a turning arc,
// and no way for a tap or key to get through.
class LoadingCover final : public QWidget {
 public:
  static constexpr int kIndicatorSize = 36;
  static constexpr int kPenWidth = 3;
  static constexpr int kTickMs = 50;
  static constexpr int kStepDegrees = 30;
  static constexpr int kArcDegrees = 270;
  static constexpr int kDimAlpha = 60;

  explicit LoadingCover(QWidget* host);

  // The loading cover never closes on Escape or F6; only its owner removes it.
  bool dismissibleByShortcut() const { return false; }

  // The window a dialog opens over when `window` is the active one: the
  // window under a loading cover rather than the cover, which goes when its
  // call ends and would take a dialog opened over it along; any other window
  // itself.
  static QWidget* windowBelow(QWidget* window);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  CoverTracker* tracker_;
  QTimer* timer_;
  int angle_ = 0;
};
