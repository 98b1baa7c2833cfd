#pragma once

#include "utils/sharedprefs/shared_prefs.h"

#include <type_traits>

// Synchronous preference reads for code that cannot wait (building the
// theme, building a colour set), and the one write of the theme choice.
// The store is loaded synchronously on first use, so the first reading of
// "topicColor" already sees the stored value.
class SPUtil {
 public:
  static SPUtil& instance();

  // The stored value of the fallback's type, or the fallback when the key is
  // absent or stored with another type. Integral fallbacks read integers and
  // answer qint64; text fallbacks (QString or a literal) read text.
  template <typename T>
  auto get(const QString& key, const T& fallback) const {
    if constexpr (std::is_same_v<T, bool>)
      return SharedPrefs::getBool(key, fallback);
    else if constexpr (std::is_integral_v<T>)
      return SharedPrefs::getInt(key, qint64(fallback));
    else
      return SharedPrefs::getString(key, QString(fallback));
  }

  // Writes "topicColor" and no other key.
  void setInt(qint64 value);

 private:
  SPUtil() = default;
};
