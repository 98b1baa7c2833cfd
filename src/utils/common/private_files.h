#pragma once

#include <QFileDevice>
#include <QString>

// The application's files hold personal data (e-mail, phone, names, account
// numbers): its folders are for the user alone (0700) and its files too
// (0600).
namespace PrivateFiles {

inline constexpr QFileDevice::Permissions kFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions kFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Creates `path` with its missing parents; `path` itself ends up for the
// user alone, also when it existed before. False when it cannot be created.
bool makeFolder(const QString& path);
// Makes an existing file the user's alone; false when that failed.
bool restrict(const QString& path);

}  // namespace PrivateFiles
