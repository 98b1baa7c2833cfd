#pragma once

#include <QString>

#include <functional>

class CodeCountdown;

// The get-code controls of the sign-in: a tap with an acceptable address
// starts the countdown and then asks for the code; taps are ignored while it
// runs. The countdown runs whatever the sending's outcome.
namespace EmailCodeRequest {

// The address check of the get-code controls (not the sign-in's check).
bool acceptsEmail(const QString& email);

// Ignored while the countdown is off. A refused address toasts and starts nothing.
void tap(CodeCountdown* countdown, const QString& email, const std::function<void()>& send);

}  // namespace EmailCodeRequest
