#pragma once

#include <QString>

// The version tab: the client's version name.
struct VersionInfoState {
  QString version = QStringLiteral("1.0.0");
};
