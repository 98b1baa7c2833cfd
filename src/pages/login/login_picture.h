#pragma once

#include <QString>

// The sign-in window's art, beside its form: one picture per customer.
namespace LoginPicture {

// The picture's full path in the installed assets.
QString path();

}  // namespace LoginPicture
