#pragma once

#include <Qt>

// What the list models tell their delegates beside the text; the delegates
// turn it into colours and pictures, so the models hold no look.
namespace ListCellRole {

// How the text is coloured.
enum Tone { kNormal = 0, kRise, kFall, kPrice };

inline constexpr int kTone = Qt::UserRole + 1;      // Tone
inline constexpr int kShrink = Qt::UserRole + 2;    // bool: shrink the text to one line
inline constexpr int kSelected = Qt::UserRole + 3;  // bool: the row is the chosen one
inline constexpr int kChecked = Qt::UserRole + 4;   // bool: the check box of a check column
inline constexpr int kCheckBox = Qt::UserRole + 5;  // bool: the cell is a check box

// The tone of a profit or loss: red above 0, green below, normal at 0.
inline Tone toneOfSign(double value) { return value > 0 ? kRise : value < 0 ? kFall : kNormal; }

}  // namespace ListCellRole
