#pragma once

#include <QString>

class CodeCountdown;

// Sends an e-mail code to `address` for the code button of `countdown`
// (its owner bounds the reply): the button is off while the request runs,
// a success shows "验证码已发送至您的邮箱" and starts the countdown, a
// failure shows the reply's message.
void requestEmailCode(CodeCountdown* countdown, const QString& address);
