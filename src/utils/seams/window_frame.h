#pragma once

#include <QSize>
#include <QString>

// The desktop window that hosts every route. Screens size, centre and title
// it through this seam, never through the widget, so controllers stay free of
// widget code and tests record the calls.
class IWindowFrame {
 public:
  virtual ~IWindowFrame() = default;
  // Sizes are logical pixels.
  virtual void setMinimumSize(const QSize& size) = 0;
  virtual void setSize(const QSize& size) = 0;
  // Centres the window on the available area of its screen (without the
  // task bar and docks).
  virtual void center() = 0;
  virtual void setTitle(const QString& title) = 0;
  virtual void show() = 0;
  // Whether the window fills the screen as maximised, and the way back to
  // its normal size (sign-outs restore it before the login window shows).
  virtual bool isMaximized() const { return false; }
  virtual void showNormal() {}
};

namespace Seams {
IWindowFrame& windowFrame();
IWindowFrame* setWindowFrame(IWindowFrame* instance);
}  // namespace Seams
