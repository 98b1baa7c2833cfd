#pragma once

#include <optional>

// Which candles a candlestick pane shows and where. The three panes apply the
// same rule to their own width, so they show the same candles at one zoom.
struct KLineWindow {
  static constexpr double kLeftMargin = 10;
  static constexpr double kRightMargin = 60;
  static constexpr double kSlotPerScale = 10;
  // The lower panes' cross-hair stops at this position of the window.
  static constexpr int kLowerCrossLimit = 780;

  double slot = 0;       // pixels per candle
  double plotWidth = 0;  // W: pane width less both margins
  int count = 0;         // candles in the list
  int n = 0;             // visible candles
  int skip = 0;          // candles hidden right of the window by the scroll
  int first = 0;         // list index of the leftmost visible candle

  static KLineWindow of(double paneWidth, int count, double scale, double scrollX);

  double centreX(int i) const { return i * slot + slot / 2 + kLeftMargin; }
  double slotLeft(int i) const { return i * slot + kLeftMargin; }
  // Window position of the candle pane's cross-hair; nothing when no candle
  // is visible.
  std::optional<int> candleCross(double hoverX) const;
  // Window position of the volume and indicator panes' cross-hair.
  std::optional<int> lowerCross(double hoverX) const;
};
