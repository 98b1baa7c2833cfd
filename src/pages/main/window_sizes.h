#pragma once

#include <QSize>

// The main window's first size, chosen from the primary screen: physical
// widths (logical width × scale) pick a fixed size for very large screens and
// for the 1366-pixel laptop screen; other screens get a share of their
// logical size, capped.
namespace WindowSizes {

// No screen, or one without a usable size or scale.
inline constexpr QSize kWithoutScreen{1366, 800};

// Physical widths above this take kOnLargeScreen.
inline constexpr double kLargeScreenPhysicalWidth = 2560;
inline constexpr QSize kOnLargeScreen{1440, 900};

// Physical widths within kLaptopTolerance of kLaptopPhysicalWidth take kOnLaptop.
inline constexpr double kLaptopPhysicalWidth = 1366;
inline constexpr double kLaptopTolerance = 2;
inline constexpr QSize kOnLaptop{1366, 720};

// Otherwise: this share of the logical width (more from kDenseScale on) and
// of the logical height, at most kMaxWidth × kMaxHeight.
inline constexpr double kDenseScale = 1.5;
inline constexpr double kWidthShareDense = 0.95;
inline constexpr double kWidthShare = 0.88;
inline constexpr double kHeightShare = 0.926;
inline constexpr double kMaxWidth = 2880;
inline constexpr double kMaxHeight = 1540;

}  // namespace WindowSizes
