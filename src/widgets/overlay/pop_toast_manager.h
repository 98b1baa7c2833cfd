#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class PopupLayer;

// The one owner of the pop-up layer: drop-down lists and small panels shown
// over the whole window, closed by a tap outside them or on request.
class PopToastManager final {
 public:
  static PopToastManager& instance();

  // Shows `child` at (x + xOffset, y + yOffset), `width` × `height`, on a
  // transparent layer covering the window of `context`. The layer takes the
  // panel over and deletes it when it goes, and holds the keyboard focus
  // meanwhile. A tap outside the panel, or Escape, calls `dismissCallBack`
  // (when given) and then dismiss(). A layer still shown is dismissed first
  // (without its callback) so that none is left behind.
  void buildUI(QWidget* child, QWidget* context, double x, double y, double height, double xOffset, double yOffset,
               double width, std::function<void()> dismissCallBack = {});

  // Removes the layer if one is shown, the focus going back where it was;
  // never calls the callback.
  void dismiss();

  bool isShowing() const { return !currentEntry_.isNull(); }
  QWidget* currentEntry() const;

 private:
  PopToastManager() = default;

  QPointer<PopupLayer> currentEntry_;
};
