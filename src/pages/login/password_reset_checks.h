#pragma once

#include <QString>

// The checks both reset dialogs run before sending, in their order. Answers
// the message of the first failing one, or an empty text.
namespace PasswordResetChecks {

QString firstFailure(const QString& code, const QString& password, const QString& confirm);

}  // namespace PasswordResetChecks
