#pragma once

class CodeCountdown;
class QPushButton;
class QWidget;

// The code button of a form: shows the countdown's text and enabled state,
// and follows them as they change.
QPushButton* makeCodeButton(CodeCountdown* countdown, int width, int height, QWidget* parent);
