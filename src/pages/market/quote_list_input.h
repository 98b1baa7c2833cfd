#pragma once

#include <QPointF>

#include <functional>

// Where a quote list view sends the user's input and its geometry: the
// controller's steps, usually wrapped in QDLogic::forward. Empty functions
// are skipped.
struct QuoteListInput {
  std::function<void(QPointF windowPos)> pointerDown;
  std::function<void(QPointF windowPos)> pointerMove;
  std::function<void(int row)> pointerUp;
  // A key-down of the list (up, down, F5, Enter and the keypad's Enter).
  std::function<void(int key, bool autoRepeat)> keyDown;
  // The vertical offset moved (by the user or by a jump).
  std::function<void(double offset)> scrolled;
  std::function<void(double height)> heightChanged;
};
