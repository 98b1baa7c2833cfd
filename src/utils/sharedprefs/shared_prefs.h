#pragma once

#include "utils/common/ordered_json_value.h"

#include <QJsonValue>
#include <QString>

#include <optional>
#include <variant>

// The preference store: small typed settings that survive restarts (keys in
// PrefKeys). Three value types only: text, integer (qint64) and flag. The
// store is a JSON file in the application-support directory, loaded once,
// synchronously, on first use; every write updates the loaded copy at once
// (a read after a write sees it), and the file worker then rewrites the file
// atomically with user-only permissions (a write that fails is named on the
// console and made again at the next change). Never on the interface thread:
// an atomic rewrite waits for the disk.
//
// Reads name the type they expect and give their own default: an absent key
// answers the default; a key stored with another type answers the default
// with a console warning and stays as stored.
//
// Use on the GUI thread.
class SharedPrefs {
 public:
  using Value = std::variant<QString, qint64, bool>;

  static std::optional<Value> get(const QString& key);
  static QString getString(const QString& key, const QString& fallback = {});
  static qint64 getInt(const QString& key, qint64 fallback = 0);
  static bool getBool(const QString& key, bool fallback = false);
  static bool contains(const QString& key);

  static void setString(const QString& key, const QString& value);
  static void setInt(const QString& key, qint64 value);
  static void setBool(const QString& key, bool value);
  // Stores text, integer or flag values as such and answers true; any other
  // value (null, absent, floating-point, map, array) stores nothing and
  // answers false.
  static bool set(const QString& key, const OrderedJsonValue& value);
  static bool set(const QString& key, const QJsonValue& value);
  static bool set(const QString& key, const std::optional<QString>& value);

  // Where the store lives: <application support>/preferences.json.
  static QString defaultFilePath();
  // Switches the store to `path` and loads it synchronously (start-up and
  // tests), after the writes queued for the file in use; an empty path means
  // the default.
  static void useFile(const QString& path);
  // Blocks until the file holds every change made so far (tests, and the
  // shell at exit through FileHelpers::waitForPending).
  static bool waitForWrites(int timeoutMs = 5000);
  static QString filePath();

  // Grows with every change of the loaded copy (a write that changed a
  // value, a switch of file), so a reader can cache what it derives from it.
  static quint64 revision();
};
