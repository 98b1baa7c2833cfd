#pragma once

#include <QHash>
#include <QRgb>
#include <QString>

#include <array>

// The two colour tables of the desktop views, one per theme, over the same
// 50 keys. A key names a colour; the values below are the binding ones.
struct ThemeColorEntry {
  const char* key;
  QRgb dark;
  QRgb light;
};

// The keys in QDColorConfig's member order.
const std::array<ThemeColorEntry, 50>& pcThemeColorEntries();

// Key → ARGB, built once on first use.
const QHash<QString, QRgb>& pcDarkColor();
const QHash<QString, QRgb>& pcLightColor();
