#pragma once

#include <QColor>
#include <QHash>
#include <QRgb>
#include <QString>

// A source of themed colours: one table per theme, looked up by key.
class AbsThemeColorConfig {
 public:
  virtual ~AbsThemeColorConfig() = default;

  virtual const QHash<QString, QRgb>& lightInfo() const = 0;
  virtual const QHash<QString, QRgb>& darkInfo() const = 0;

  // The key's colour in the active theme's table (ThemeUtils::isDark);
  // opaque black for a key that table lacks. Keys are case-sensitive.
  QColor configColor(const QString& key) const;
  // The same for a theme decided by the caller.
  QColor configColor(const QString& key, bool dark) const;
};
