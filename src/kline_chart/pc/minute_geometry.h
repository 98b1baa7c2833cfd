#pragma once

#include <QList>

#include <optional>

// Where the time-sharing panels put each minute slot, and which point the
// pointer selects. The three panels share it, so their cross-hairs agree.
struct MinuteGeometry {
  static constexpr double kLeftMargin = 70;
  static constexpr double kRightMargin = 60;

  double panelWidth = 0;
  double plotWidth = 0;  // W′ = panel width - 130
  double slot = 0;       // W′ / total minutes

  static MinuteGeometry of(double panelWidth, int totalMinutes);

  double slotLeft(int s) const { return kLeftMargin + slot * s; }
  double slotCentre(int s) const { return slotLeft(s) + slot / 2; }
  double plotRight() const { return kLeftMargin + plotWidth; }

  // The point under x: one slot left of the slot under the pointer, else the
  // last point before the first one whose slot lies beyond it. Points without
  // a slot never end that walk. Nothing for an empty list.
  std::optional<int> pointIndex(const QList<std::optional<int>>& pointSlots, double x) const;

  struct Cross {
    int point = 0;  // the selected point (it has a slot)
    int slot = 0;   // where its cross-hair stands
  };
  // The cross-hair for the pointer at hoverX (clamped to the plot's right
  // edge). A selected point outside the sessions snaps to the nearest
  // earlier point that has a slot; with none there is no cross-hair.
  std::optional<Cross> cross(const QList<std::optional<int>>& pointSlots, double hoverX) const;
};
