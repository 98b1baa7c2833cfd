#pragma once

#include <QString>

class QWidget;

// Text entered into a widget (given the focus first) the three ways a window
// system delivers it: typed, one key event per code point the keyboard
// produces (an emoji's two UTF-16 units in one event, an accent after its
// letter in one of its own); composed, the whole text committed by an input
// method in one event; pasted from the clipboard with Ctrl+V.
namespace TextEntry {

enum class Way { Typed, Composed, Pasted };
inline constexpr Way kWays[] = {Way::Typed, Way::Composed, Way::Pasted};

const char* name(Way way);
void enter(QWidget* widget, const QString& text, Way way);

}  // namespace TextEntry
