#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

// A transparent child of the window, as large as the window, that catches
// every tap; a tap outside its panel reports through `onTapOutside`. The
// panel lies whole inside the window, moved up and left where it would reach
// past it (a list under a field near the bottom, a window made smaller).
//
// Shown, it takes the keyboard focus, as a drop-down list does: Escape goes
// to it (or to its panel, and on to it) and closes it as a tap outside does,
// rather than to the dialog or window under it, which would close itself.
// Other keys go on to the window as before. Leaving, it gives the focus back
// to where it was, never on through the window's chain of focus (which
// scrolls a page or a dialog's form to wherever it lands).
class PopupLayer final : public QWidget {
 public:
  PopupLayer(QWidget* window, QWidget* panel, const QRect& panelGeometry, std::function<void()> onTapOutside);

  QWidget* panel() const { return panel_; }
  // Takes the focus from what holds it.
  void takeFocus();
  // Gives the focus back, if the layer or its panel still holds it.
  void giveFocusBack();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void keepPanelInside();

  QPointer<QWidget> panel_;
  std::function<void()> onTapOutside_;
  QPointer<QWidget> focusBefore_;
};
