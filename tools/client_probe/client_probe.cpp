// Starts the client as its entry point does (window, routes, splash against
// the configured servers), signs the demo customer in through the sign-in
// controller as a person would through its two panes, and prints:
// - the longest GUI-thread tasks (one event delivered by the event loop,
//   with everything it ran) of the start-up up to the settled sign-in window
//   and of the sign-in up to the settled main window, with the number of
//   tasks over one 60 Hz frame (16 ms);
// - the process's memory from /proc/self/status at both windows.
// Without a broker answering it gives up after two minutes (exit code 1).
#include "api_account/demo_account.h"
#include "customers/customer_config_manager.h"
#include "pages/login/login_logic.h"
#include "router/controller_registry.h"
#include "router/my_app.h"
#include "router/route_stack.h"
#include "utils/common/file_helpers.h"
#include "widgets/window/qt_window_frame.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMetaEnum>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>

namespace {

// Everything the start-up or the sign-in queued has run by then.
constexpr int kSettleMs = 4000;
constexpr int kGiveUpMs = 120000;
constexpr qint64 kFrameNs = 16'000'000;

QElapsedTimer& sinceStart() {
  static QElapsedTimer timer;
  if (!timer.isValid()) timer.start();
  return timer;
}

// The longest tasks of one phase.
struct TaskRecord {
  qint64 longestNs = 0;
  QString longestWhat;
  int overOneFrame = 0;
  int tasks = 0;
  QStringList slow;  // the first tasks over one frame, in their order
  static constexpr int kSlowListed = 12;

  void note(qint64 ns, const QString& what) {
    ++tasks;
    if (ns > kFrameNs) {
      ++overOneFrame;
      if (slow.size() < kSlowListed)
        slow << QStringLiteral("%1 ms %2 (ended %3 ms after the start)")
                    .arg(ns / 1e6, 0, 'f', 1)
                    .arg(what)
                    .arg(sinceStart().elapsed());
    }
    if (ns > longestNs) {
      longestNs = ns;
      longestWhat = what;
    }
  }
  void print(const char* phase) const {
    std::printf("%s: %d GUI-thread tasks, longest %.1f ms (%s), %d over 16 ms\n", phase, tasks, longestNs / 1e6,
                qPrintable(longestWhat), overOneFrame);
    for (const QString& task : slow) std::printf("  %s\n", qPrintable(task));
  }
};

// Times each outermost event delivery: one task of the GUI thread.
class ProbeApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    if (depth_++ > 0) {
      const bool handled = QApplication::notify(receiver, event);
      --depth_;
      return handled;
    }
    QElapsedTimer timer;
    timer.start();
    const int type = event->type();
    const QString what = QStringLiteral("%1 to %2").arg(
        QString::fromLatin1(QMetaEnum::fromType<QEvent::Type>().valueToKey(type)),
        QString::fromLatin1(receiver ? receiver->metaObject()->className() : "nothing"));
    const bool handled = QApplication::notify(receiver, event);
    --depth_;
    if (phase) phase->note(timer.nsecsElapsed(), what);
    return handled;
  }

  TaskRecord* phase = nullptr;

 private:
  int depth_ = 0;
};

void printMemory(const char* where) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return;
  QStringList fields;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS") || line.startsWith("RssAnon") || line.startsWith("RssFile") || line.startsWith("VmHWM"))
      fields << QString::fromLatin1(line.simplified());
  }
  std::printf("%s: %s\n", where, qPrintable(fields.join(QStringLiteral(", "))));
#if defined(__GLIBC__)
  // The heap as the allocator sees it: what is in use, and what is free but
  // still held (fragments, or pages not given back).
  const struct mallinfo2 heap = mallinfo2();
  std::printf("  heap: %zu kB in use, %zu kB free in the arenas, %zu kB in large blocks of their own\n",
              heap.uordblks / 1024, heap.fordblks / 1024, heap.hblkhd / 1024);
#endif
  std::fflush(stdout);
}

QString currentRoute() {
  RouteStack* routes = RouteStack::instance();
  return routes ? routes->current() : QString();
}

// Signs in step by step, one check per timer tick.
class SignInDriver : public QObject {
 public:
  explicit SignInDriver(ProbeApplication& app) : app_(app) {
    clock_.start();
    app_.phase = &startUp_;
    connect(&tick_, &QTimer::timeout, this, [this] { step(); });
    tick_.start(50);
  }

 private:
  enum class Stage { AwaitLogin, SettleLogin, AwaitAccountPane, AwaitMain, SettleMain };

  void step() {
    if (clock_.elapsed() > kGiveUpMs) {
      std::fprintf(stderr, "gave up at stage %d (route %s)\n", int(stage_), qPrintable(currentRoute()));
      QCoreApplication::exit(1);
      return;
    }
    LoginLogic* login = ControllerRegistry::find<LoginLogic>();
    switch (stage_) {
      case Stage::AwaitLogin:
        if (currentRoute() == QLatin1String("/login") && login) enter(Stage::SettleLogin);
        break;
      case Stage::SettleLogin:
        if (stageClock_.elapsed() < kSettleMs || !login) break;
        startUp_.print("start-up to the sign-in window");
        printMemory("sign-in window");
        app_.phase = &signIn_;
        fillEmailPane(*login);
        enter(Stage::AwaitAccountPane);
        break;
      case Stage::AwaitAccountPane:
        if (login && login->state()->pageIndex == LoginState::kAccountPane) {
          LoginState& s = *login->state();
          s.accountPwdController.setText(QString::fromLatin1(DemoAccount::kTradePassword));
          s.accountCaptchaController.setText(s.accountImageCaptcha);
          login->accountLogin(false);
          enter(Stage::AwaitMain);
        }
        break;
      case Stage::AwaitMain:
        if (currentRoute() == QLatin1String("/main")) enter(Stage::SettleMain);
        break;
      case Stage::SettleMain:
        if (stageClock_.elapsed() < kSettleMs) break;
        app_.phase = nullptr;
        signIn_.print("sign-in to the main window");
        printMemory("signed-in main window");
        // Under heaptrack: what is still allocated then is what the signed-in
        // window holds.
        if (qEnvironmentVariableIsSet("QD_PROBE_END_AT_MAIN")) std::_Exit(0);
        QCoreApplication::exit(0);
        break;
    }
  }

  static void fillEmailPane(LoginLogic& login) {
    if (login.state()->loginType != LoginState::kLoginByPassword) login.changeLoginType();
    LoginState& s = *login.state();
    s.emailController.setText(QString::fromLatin1(DemoAccount::kEmail));
    s.passwordController.setText(QString::fromLatin1(DemoAccount::kPassword));
    s.imageCaptchaController.setText(s.imageCaptcha);
    login.emailLogin();
  }

  void enter(Stage stage) {
    stage_ = stage;
    stageClock_.start();
  }

  ProbeApplication& app_;
  TaskRecord startUp_;
  TaskRecord signIn_;
  QTimer tick_;
  QElapsedTimer clock_;
  QElapsedTimer stageClock_;
  Stage stage_ = Stage::AwaitLogin;
};

}  // namespace

int main(int argc, char** argv) {
  sinceStart();
  CustomerConfigManager::init();
  ProbeApplication app(argc, argv);
  for (auto location : {QStandardPaths::AppDataLocation, QStandardPaths::DocumentsLocation})
    QDir().mkpath(QStandardPaths::writableLocation(location));
  QElapsedTimer creation;
  creation.start();
  MyApp::applyThemeAndLocale();
  std::unique_ptr<QWidget> window = MyApp::createWindow();
  std::printf("window created in %.1f ms (before the event loop)\n", creation.nsecsElapsed() / 1e6);
  QtWindowFrame frame(window.get());
  IWindowFrame* previous = Seams::setWindowFrame(&frame);
  QTimer::singleShot(0, &app, [] { MyApp::setUpWindow(Seams::windowFrame()); });
  SignInDriver driver(app);
  const int code = app.exec();
  window.reset();
  Seams::setWindowFrame(previous);
  FileHelpers::waitForPending();
  return code;
}
