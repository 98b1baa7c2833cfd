/*
 * Hands the client over to a separate updater program. goToUpdate checks the address, writes it to
 * a file, starts the updater and then schedules the client's end, giving up at the first step that
 * fails. handOffStarted_ is set only after a successful start, so a failed attempt can be
 * repeated. The client folder and the exit function are process-wide and replaceable through
 * static setters, which therefore affect every instance.
 */
#include "pages/update/update_front_logic.h"

#include "customers/customer_config_manager.h"
#include "utils/common/file_util.h"
#include "utils/seams/clock.h"
#include "utils/seams/process_launcher.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"
#include "widgets/overlay/safe_call.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QUrl>

namespace {

// A function-local static is built on first use, so it is ready whenever a setter or getter first
// asks for it.
QString& clientFolderOverride() {
  static QString folder;
  return folder;
}

std::function<void(int)>& exitOverride() {
  static std::function<void(int)> exit;
  return exit;
}

void endClient(int code) {
  if (exitOverride()) {
    safeCall(exitOverride(), "client exit", code);
    return;
  }
  QCoreApplication::exit(code);
}

}  // namespace

UpdateFrontLogic::UpdateFrontLogic(QObject* parent) : QObject(parent) {}

void UpdateFrontLogic::setClientFolder(const QString& folder) { clientFolderOverride() = folder; }

QString UpdateFrontLogic::clientFolder() {
  return clientFolderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : clientFolderOverride();
}

void UpdateFrontLogic::setExitFunction(std::function<void(int)> exit) { exitOverride() = std::move(exit); }

QString UpdateFrontLogic::updaterPath() {
  // Our own install folder, never the current directory: the client may have
  // been started from anywhere.
  return QDir(clientFolder())
      .absoluteFilePath(QStringLiteral("update/") + CustomerConfigManager::customerConfig().updateExeName());
}

bool UpdateFrontLogic::isSafeAddress(const QString& url) {
  if (url.isEmpty()) return false;
  // Format characters, such as zero-width and direction marks, are refused too, because they
  // change the text without being visible.
  for (const QChar c : url)
    if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) return false;
  // StrictMode makes malformed text invalid, where QUrl's default mode would try to repair it. A
  // bare path such as "update/a" is relative and an "ftp" scheme is neither of the two accepted,
  // so both are refused.
  const QUrl address(url, QUrl::StrictMode);
  const QString scheme = address.scheme().toLower();
  return address.isValid() && !address.isRelative() && !address.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool UpdateFrontLogic::goToUpdate(const QString& url) {
  if (handOffStarted_) return false;
  if (!isSafeAddress(url)) {
    fail("the download address is not an absolute http(s) address");
    return false;
  }
  // Written before the start, so the address is already in the file when the updater begins to
  // run.
  if (!FileUtil::writeUpdateUrlToFile(url)) {
    fail("the download address could not be written");
    return false;
  }
  const QString program = updaterPath();
  if (!Seams::processLauncher().startDetached(program, {}, clientFolder())) {
    fail("the updater did not start");
    return false;
  }
  handOffStarted_ = true;
  qInfo().noquote() << "[update] updater started; the client ends in" << kExitDelayMs << "ms";
  // Preference writes are synchronous, so nothing is pending. The timer
  // hangs on the application: closing the prompt must not cancel the end.
  Seams::clock().singleShot(QCoreApplication::instance(), kExitDelayMs, [] { endClient(0); });
  return true;
}

void UpdateFrontLogic::getCancelUpdate() { safeCall(close_, "update prompt close"); }

void UpdateFrontLogic::fail(const char* why) {
  // The address is not logged: it is the server's text.
  qWarning().noquote() << "[update] hand-off failed:" << why;
  Seams::toast().toast(Texts::tr(QStringLiteral("更新程序启动失败")));
}
