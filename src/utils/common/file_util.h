#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The stock-universe cache file and the "updateUrl" hand-over file, both in
// the documents directory (looked up again on every call), and the shipped
// copy of the universe.
//
// Writes replace the whole content atomically (QSaveFile) and print
// "写入成功" only after they succeeded; they answer whether they did.
// The synchronous forms run on the caller's thread; the Async forms run on
// the file worker and answer on the context's thread (dropped if the context
// is gone).
class FileUtil {
 public:
  static QString cacheFilePath();      // <documents>/cache
  static QString updateUrlFilePath();  // <documents>/updateUrl
  // Puts the documents directory elsewhere (tests: the platform's test mode
  // does not cover it); empty restores the platform's.
  static void setDocumentsFolder(const QString& folder);

  static bool writeToFile(const QString& text);
  static void writeToFileAsync(const QString& text, QObject* context = nullptr, std::function<void(bool)> done = {});
  // Same, with the text made by `produce` on the file worker: a large cache
  // is written out without holding up the GUI thread. `produce` reads only
  // data of its own or data nobody changes; an empty text writes nothing.
  static void writeProducedToFileAsync(std::function<QByteArray()> produce);

  // The cache file's text; nothing when it is missing, unreadable or not
  // valid UTF-8 (its caller then falls back to the shipped asset). Never
  // creates the file.
  static std::optional<QString> getResultFromCache();
  // The same for a cache path taken earlier (workers read no settings).
  static std::optional<QString> getResultFromCache(const QString& path);
  // The same as UTF-8 bytes, without a UTF-16 copy (megabytes for the
  // universe, which is decoded straight from them).
  static std::optional<QByteArray> cacheBytes(const QString& path);
  static void getResultFromCacheAsync(QObject* context, std::function<void(std::optional<QString>)> done);

  // Text of a shipped asset: from the application's resources (":/" + name)
  // or else from the asset folder (default: next to the executable).
  static std::optional<QString> loadAsset(const QString& name = QStringLiteral("assets/cache"));
  static std::optional<QByteArray> loadAssetBytes(const QString& name = QStringLiteral("assets/cache"));
  static void setAssetRoot(const QString& folder);  // tests and packaging
  static QString assetRoot();

  // Where a shipped picture named by its relative path ("assets/pc/images/
  // x.png") is loaded from: the embedded resource ":/" + path when the client
  // carries it, else that path under assetRoot(). Empty, absolute and
  // resource paths come back unchanged, so wrapping twice is harmless.
  static QString assetPath(const QString& relative);

  // The download address, UTF-8, no line end, content replaced.
  static bool writeUpdateUrlToFile(const QString& url);
};
