#include "utils/sharedprefs/shared_prefs.h"

#include "utils/common/file_worker.h"
#include "utils/common/ordered_json_map.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>

namespace {

constexpr auto kUserOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The loaded copy and its file. Values are kept as an ordered map holding
// only text, integer and flag values, so the file keeps the order in which
// keys were first written.
struct Store {
  QMutex mutex;
  QString path;
  bool loaded = false;
  bool unsaved = false;  // the last write failed: the file lags the loaded copy
  bool writeQueued = false;
  std::atomic<quint64> revision = 1;
  OrderedJsonMap values;

  void ensureLoaded() {
    if (loaded) return;
    loaded = true;
    if (path.isEmpty()) path = SharedPrefs::defaultFilePath();
    values = {};
    QFile file(path);
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly)) {
      qWarning().noquote() << "preferences: cannot read" << path << file.errorString();
      return;
    }
    std::optional<OrderedJsonMap> parsed = OrderedJsonMap::parse(file.readAll());
    if (!parsed) {
      qWarning().noquote() << "preferences: unreadable file, starting empty:" << path;
      return;
    }
    const auto supported = [](const OrderedJsonValue& value) {
      return value.isString() || value.isInteger() || value.isBool();
    };
    // The client writes nothing else: such a file is taken whole.
    if (std::all_of(parsed->begin(), parsed->end(), [&](const auto& entry) { return supported(entry.second); })) {
      values = std::move(*parsed);
      return;
    }
    for (const auto& [key, value] : *parsed) {
      if (supported(value))
        values.insert(key, value);
      else
        qWarning().noquote() << "preferences: ignoring stored value of unsupported type for" << key;
    }
  }

  // The file follows the loaded copy on the file worker: a commit waits for
  // the disk to confirm (tens of ms on a busy one), too long for the
  // interface thread. Changes made before the worker comes to the write are
  // one write of the latest copy. Called with the mutex held.
  void queueWrite() {
    if (writeQueued) return;
    writeQueued = true;
    FileWorker::post([this] { writeLatest(); });
  }

  void writeLatest() {
    QString target;
    QByteArray content;
    {
      QMutexLocker lock(&mutex);
      writeQueued = false;
      target = path;
      content = values.toJson();
    }
    const bool written = write(target, content);
    QMutexLocker lock(&mutex);
    // A change made meanwhile queued its own write, which decides.
    if (!writeQueued) unsaved = !written;
  }

  static bool write(const QString& target, const QByteArray& content) {
    const QFileInfo info(target);
    if (!QDir().mkpath(info.absolutePath())) {
      qWarning().noquote() << "preferences: cannot create" << info.absolutePath();
      return false;
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
      qWarning().noquote() << "preferences: cannot write" << target << file.errorString();
      return false;
    }
    // Set on the temporary file, so the content is never readable by others.
    file.setPermissions(kUserOnly);
    file.write(content);
    if (!file.commit()) {
      qWarning().noquote() << "preferences: cannot write" << target << file.errorString();
      return false;
    }
    QFile::setPermissions(target, kUserOnly);
    return true;
  }

  void store(const QString& key, const OrderedJsonValue& value) {
    QMutexLocker lock(&mutex);
    ensureLoaded();
    if (const OrderedJsonValue* old = values.find(key); old && *old == value && !unsaved) return;
    values.insert(key, value);
    ++revision;
    queueWrite();
  }

  OrderedJsonValue read(const QString& key) {
    QMutexLocker lock(&mutex);
    ensureLoaded();
    return values.value(key);
  }
};

// Never destroyed: a write the file worker is still making when the process
// ends locks this store after its own write, which must not meet a store
// already taken down by the exit handlers.
Store& store() {
  static Store* instance = new Store;
  return *instance;
}

void warnWrongType(const QString& key, const char* expected) {
  qWarning().noquote() << "preferences: stored" << key << "is not" << expected << "- answering the default";
}

}  // namespace

std::optional<SharedPrefs::Value> SharedPrefs::get(const QString& key) {
  const OrderedJsonValue v = store().read(key);
  if (v.isString()) return Value(v.toString());
  if (v.isInteger()) return Value(v.toInteger());
  if (v.isBool()) return Value(v.toBool());
  return std::nullopt;
}

QString SharedPrefs::getString(const QString& key, const QString& fallback) {
  const OrderedJsonValue v = store().read(key);
  if (v.isString()) return v.toString();
  if (!v.isNull()) warnWrongType(key, "text");
  return fallback;
}

qint64 SharedPrefs::getInt(const QString& key, qint64 fallback) {
  const OrderedJsonValue v = store().read(key);
  if (v.isInteger()) return v.toInteger();
  if (!v.isNull()) warnWrongType(key, "an integer");
  return fallback;
}

bool SharedPrefs::getBool(const QString& key, bool fallback) {
  const OrderedJsonValue v = store().read(key);
  if (v.isBool()) return v.toBool();
  if (!v.isNull()) warnWrongType(key, "a flag");
  return fallback;
}

bool SharedPrefs::contains(const QString& key) { return !store().read(key).isNull(); }

void SharedPrefs::setString(const QString& key, const QString& value) { store().store(key, value); }

void SharedPrefs::setInt(const QString& key, qint64 value) { store().store(key, value); }

void SharedPrefs::setBool(const QString& key, bool value) { store().store(key, value); }

bool SharedPrefs::set(const QString& key, const OrderedJsonValue& value) {
  if (!value.isString() && !value.isInteger() && !value.isBool()) return false;
  store().store(key, value);
  return true;
}

bool SharedPrefs::set(const QString& key, const QJsonValue& value) {
  return set(key, OrderedJsonValue::fromJsonValue(value));
}

bool SharedPrefs::set(const QString& key, const std::optional<QString>& value) {
  if (!value) return false;
  setString(key, *value);
  return true;
}

QString SharedPrefs::defaultFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/preferences.json";
}

void SharedPrefs::useFile(const QString& path) {
  // The file left gets its last write first, and none after.
  waitForWrites();
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  s.path = path.isEmpty() ? defaultFilePath() : path;
  s.loaded = false;
  s.unsaved = false;
  s.ensureLoaded();
  ++s.revision;
}

bool SharedPrefs::waitForWrites(int timeoutMs) { return FileWorker::waitForPending(timeoutMs); }

quint64 SharedPrefs::revision() { return store().revision.load(std::memory_order_relaxed); }

QString SharedPrefs::filePath() {
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  s.ensureLoaded();
  return s.path;
}
