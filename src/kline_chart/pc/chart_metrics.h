#pragma once

// Placement of the labels and marks that several chart panes share.
namespace ChartMetrics {

inline constexpr double kLabelGap = 5;             // axis labels stand this far from the plot
inline constexpr double kTopLabelY = 5;            // top axis label
inline constexpr double kMiddleLabelLift = 8;      // middle axis label above the middle
inline constexpr double kBottomLabelLift = 20;     // bottom axis label above the bottom
inline constexpr double kRightLabelFromEdge = 55;  // time-sharing right labels from the pane's right edge
inline constexpr double kDotRadius = 3;            // cross-hair dot
inline constexpr double kEmptyVolumeScale = 100;   // volume scale when every volume is 0

}  // namespace ChartMetrics
