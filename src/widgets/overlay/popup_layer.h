#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

// A transparent child of the window, as large as the window, that catches
// every tap; a tap outside its panel reports through `onTapOutside`. The
// panel lies whole inside the window, moved up and left where it would reach
// past it (a list under a field near the bottom, a window made smaller).
class PopupLayer final : public QWidget {
 public:
  PopupLayer(QWidget* window, QWidget* panel, const QRect& panelGeometry, std::function<void()> onTapOutside);

  QWidget* panel() const { return panel_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void keepPanelInside();

  QPointer<QWidget> panel_;
  std::function<void()> onTapOutside_;
};
