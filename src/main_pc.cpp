#include "main_pc.h"

#include "customers/customer_config_manager.h"
#include "router/my_app.h"
#include "utils/common/file_helpers.h"
#include "utils/common/private_files.h"
#include "utils/common/worker_memory.h"
#include "utils/seams/qt_url_launcher.h"
#include "utils/seams/url_launcher.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "widgets/dialog/qt_file_dialog.h"
#include "widgets/window/qt_window_frame.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <stdexcept>

namespace {

bool hasArgument(int argc, char** argv, const char* name) {
  for (int i = 1; i < argc; ++i)
    if (argv[i] && std::strcmp(argv[i], name) == 0) return true;
  return false;
}

// The platform plugin Qt will load: "-platform <name>" wins over the
// environment.
QByteArray platformName(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (argv[i] && std::strcmp(argv[i], "-platform") == 0 && argv[i + 1]) return QByteArray(argv[i + 1]);
  return qgetenv("QT_QPA_PLATFORM");
}

// Without a display Qt aborts while creating the application; check first so
// that the user gets a plain message and an exit code instead of a crash.
bool displayAvailable(int argc, char** argv) {
#if defined(Q_OS_LINUX)
  const QByteArray platform = platformName(argc, argv).split(':').value(0);
  static const QList<QByteArray> headless = {"offscreen", "minimal", "vnc", "linuxfb", "eglfs", "minimalegl"};
  if (headless.contains(platform)) return true;
  if (platform == "xcb") return !qEnvironmentVariableIsEmpty("DISPLAY");
  if (platform.startsWith("wayland")) return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
  Q_UNUSED(argc);
  Q_UNUSED(argv);
  return true;
#endif
}

QtUrlLauncher& urlLauncher() {
  static QtUrlLauncher launcher;
  return launcher;
}

QtFileDialog& fileDialog() {
  static QtFileDialog dialog;
  return dialog;
}

// Each platform service is set up on its own: one that fails is named on the
// console and the start goes on without it.
void registerPlatformServices() {
  const std::pair<const char*, std::function<void()>> services[] = {
      {"application directories",
       [] {
         const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
         if (data.isEmpty() || !PrivateFiles::makeFolder(data)) throw std::runtime_error("no writable folder");
         const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
         if (documents.isEmpty() || !QDir().mkpath(documents)) throw std::runtime_error("no writable folder");
       }},
      {"preference store", [] { SharedPrefs::contains(QStringLiteral("topicColor")); }},
      {"URL launching", [] { Seams::setUrlLauncher(&urlLauncher()); }},
      {"file dialogs", [] { Seams::setFileDialog(&fileDialog()); }},
  };
  for (const auto& [name, registerService] : services) {
    try {
      registerService();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "platform service %s failed: %s\n", name, e.what());
    } catch (...) {
      std::fprintf(stderr, "platform service %s failed\n", name);
    }
  }
}

}  // namespace

int qd_client_main(int argc, char** argv) {
  WorkerMemory::setUpAllocator();
  CustomerConfigManager::init();

  if (!displayAvailable(argc, argv)) {
    std::fprintf(stderr,
                 "No display found: set DISPLAY or WAYLAND_DISPLAY (or run under xvfb-run) to open the client.\n");
    return 2;
  }
  // Smoke runs (tests, CI) open the window and leave at once.
  const bool quitWhenShown = hasArgument(argc, argv, "--quit-when-shown");

  QApplication app(argc, argv);
  registerPlatformServices();
  MyApp::applyThemeAndLocale();
  std::unique_ptr<QWidget> window = MyApp::createWindow();
  QtWindowFrame frame(window.get());
  IWindowFrame* previous = Seams::setWindowFrame(&frame);

  // The window is ready as soon as it exists; set it up from the event loop,
  // as the platform would report readiness.
  QTimer::singleShot(0, &app, [quitWhenShown, &app] {
    MyApp::setUpWindow(Seams::windowFrame());
    if (quitWhenShown) QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
  });

  const int code = app.exec();
  window.reset();
  Seams::setWindowFrame(previous);
  Seams::setUrlLauncher(nullptr);
  Seams::setFileDialog(nullptr);
  // The last log lines and preference changes reach their files before the process ends.
  FileHelpers::waitForPending();
  return code;
}
