// Starts the client as its entry point does (window, routes, splash against
// the configured servers), signs the demo customer in through the sign-in
// controller as a person would through its two panes, and prints:
// - the longest GUI-thread tasks (one event delivered by the event loop,
//   with everything it ran) of the start-up up to the settled sign-in window
//   and of the sign-in up to the settled main window, with the number of
//   tasks over one 60 Hz frame (16 ms), by wall time and by the GUI
//   thread's CPU time (on a loaded machine the two differ by the waits for
//   a core);
// - the same for QD_PROBE_LIVE_SECONDS (default 60) of live quotes at the
//   main window;
// - for each phase, the longest run of tasks back to back without a paint
//   among them (the window could not paint meanwhile);
// - for each phase, the outside meter's stretches: a 1 ms timer of the
//   probe's own on the GUI thread, which the client knows nothing of; the
//   time between two of its ticks is a stretch the thread spent on other
//   work, however that work was cut into events (a page build and the
//   hundreds of widget events it sets off are one stretch), by wall time and
//   by the GUI thread's CPU time, those over 16 ms (QD_PROBE_STRETCH_LIST_MS)
//   listed with their costliest tasks;
// - when the sign-in window was first painted, counted from the launch
//   (QD_PROBE_LAUNCHED_AT, nanoseconds of the real-time clock, set by
//   scripts/client_probe.sh just before it starts the probe) or else from
//   main();
// - the process's memory from /proc/self/status at both windows and after
//   the live quotes.
// Without a broker answering it gives up after two minutes beside the live
// quotes asked for (exit code 1).
#include "api_account/demo_account.h"
#include "customers/customer_config_manager.h"
#include "pages/login/login_logic.h"
#include "router/controller_registry.h"
#include "router/my_app.h"
#include "router/route_stack.h"
#include "utils/common/file_helpers.h"
#include "utils/common/worker_memory.h"
#include "widgets/window/qt_window_frame.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <time.h>
#include <memory>

namespace {

// Everything the start-up or the sign-in queued has run by then.
constexpr int kSettleMs = 4000;
// What the start-up and the sign-in may take, the live quotes aside.
constexpr qint64 kGiveUpMs = 120000;
constexpr qint64 kFrameNs = 16'000'000;

// CLOCK_MONOTONIC seconds, the clock `perf record -k CLOCK_MONOTONIC` stamps
// its samples with: a slow task's samples are `perf report --time <from>,<to>`.
double monotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The GUI thread's own CPU time: on a loaded machine a task's wall time is
// mostly waiting for a core, its CPU time what its code costs.
qint64 threadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The real-time clock in nanoseconds (the clock `date +%s%N` reads).
qint64 realTimeNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// When main() was reached, on the real-time clock.
qint64& mainReachedAt() {
  static qint64 at = 0;
  return at;
}

double mainReachedMs(qint64 launchedAt) { return double(mainReachedAt() - launchedAt) / 1e6; }

// The process's CPU time, every thread's: what the start-up cost when it
// had one core to itself.
qint64 processCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

QElapsedTimer& sinceStart() {
  static QElapsedTimer timer;
  if (!timer.isValid()) timer.start();
  return timer;
}

// The outside meter's stretches of one phase: the time between two ticks of
// its 1 ms timer, by wall time and by the GUI thread's CPU time.
struct StretchRecord {
  int stretches = 0;
  qint64 longestNs = 0;
  qint64 longestCpuNs = 0;
  int overOneFrame = 0;
  int cpuOverOneFrame = 0;
  QStringList slow;  // the first stretches over listedFromNs(), in their order
  static constexpr int kSlowListed = 24;

  // QD_PROBE_STRETCH_LIST_MS (default 16): stretches over it are listed.
  static qint64 listedFromNs() {
    static const qint64 from = [] {
      bool set = false;
      const double ms = qEnvironmentVariable("QD_PROBE_STRETCH_LIST_MS").toDouble(&set);
      return set ? qint64(ms * 1e6) : kFrameNs;
    }();
    return from;
  }

  void note(qint64 ns, qint64 cpuNs, qint64 endedNs, int tasks, const QString& costliest) {
    ++stretches;
    longestNs = std::max(longestNs, ns);
    longestCpuNs = std::max(longestCpuNs, cpuNs);
    if (ns > kFrameNs) ++overOneFrame;
    if (cpuNs > kFrameNs) ++cpuOverOneFrame;
    if ((ns > listedFromNs() || cpuNs > listedFromNs()) && slow.size() < kSlowListed)
      slow << QStringLiteral("%1 ms (CPU %2 ms) ending %3 ms after main, %4 tasks: %5")
                  .arg(ns / 1e6, 0, 'f', 1)
                  .arg(cpuNs / 1e6, 0, 'f', 1)
                  .arg(endedNs / 1e6, 0, 'f', 0)
                  .arg(tasks)
                  .arg(costliest);
  }
  void print() const {
    std::printf(
        "  outside meter (1 ms timer): %d stretches, longest %.1f ms, %d over 16 ms; by CPU time longest %.1f ms, "
        "%d over 16 ms\n",
        stretches, longestNs / 1e6, overOneFrame, longestCpuNs / 1e6, cpuOverOneFrame);
    for (const QString& stretch : slow) std::printf("    stretch %s\n", qPrintable(stretch));
    if (slow.size() == kSlowListed) std::printf("    (only the first %d listed)\n", kSlowListed);
  }
};

// The longest tasks of one phase, by wall time and by the thread's CPU time.
struct TaskRecord {
  qint64 longestNs = 0;
  QString longestWhat;
  qint64 longestCpuNs = 0;
  QString longestCpuWhat;
  int overOneFrame = 0;
  int cpuOverOneFrame = 0;
  int tasks = 0;
  QStringList slow;     // the first tasks over one frame, in their order
  QStringList slowCpu;  // the same by CPU time
  static constexpr int kSlowListed = 24;
  // The longest run of tasks back to back (the loop never waited between
  // them) without a paint among them: the window could not paint meanwhile.
  qint64 longestUnpaintedNs = 0;
  qint64 longestUnpaintedCpuNs = 0;
  QString longestUnpaintedEnd;
  QStringList longestUnpaintedTasks;  // its tasks, the costliest first
  StretchRecord stretches;

  void note(qint64 ns, qint64 cpuNs, const QString& what, double startedAt) {
    ++tasks;
    noteLongest(ns, cpuNs, QStringLiteral("%1, monotonic %2").arg(what).arg(startedAt, 0, 'f', 6));
    if (ns <= kFrameNs && cpuNs <= kFrameNs) return;
    const QString line = QStringLiteral("%1 ms (CPU %2 ms) %3 (ended %4 ms after the start; monotonic %5,%6)")
                             .arg(ns / 1e6, 0, 'f', 1)
                             .arg(cpuNs / 1e6, 0, 'f', 1)
                             .arg(what)
                             .arg(sinceStart().elapsed())
                             .arg(startedAt, 0, 'f', 6)
                             .arg(startedAt + ns / 1e9, 0, 'f', 6);
    if (ns > kFrameNs) {
      ++overOneFrame;
      if (slow.size() < kSlowListed) slow << line;
    }
    if (cpuNs > kFrameNs) {
      ++cpuOverOneFrame;
      if (slowCpu.size() < kSlowListed) slowCpu << line;
    }
  }
  void noteLongest(qint64 ns, qint64 cpuNs, const QString& what) {
    if (ns > longestNs) {
      longestNs = ns;
      longestWhat = what;
    }
    if (cpuNs > longestCpuNs) {
      longestCpuNs = cpuNs;
      longestCpuWhat = what;
    }
  }
  void noteUnpainted(qint64 ns, qint64 cpuNs, const QString& endedWith, const QStringList& tasks) {
    if (ns > longestUnpaintedNs) {
      longestUnpaintedNs = ns;
      longestUnpaintedEnd = endedWith;
      longestUnpaintedTasks = tasks;
    }
    longestUnpaintedCpuNs = std::max(longestUnpaintedCpuNs, cpuNs);
  }
  void print(const char* phase) const {
    std::printf(
        "%s: %d GUI-thread tasks, longest %.1f ms (%s), %d over 16 ms; by CPU time longest %.1f ms (%s), "
        "%d over 16 ms; longest time busy without a paint %.1f ms (ending with %s), by CPU %.1f ms\n",
        phase, tasks, longestNs / 1e6, qPrintable(longestWhat), overOneFrame, longestCpuNs / 1e6,
        qPrintable(longestCpuWhat), cpuOverOneFrame, longestUnpaintedNs / 1e6, qPrintable(longestUnpaintedEnd),
        longestUnpaintedCpuNs / 1e6);
    std::printf("  busy without a paint: %s\n", qPrintable(longestUnpaintedTasks.join(QStringLiteral("; "))));
    for (const QString& task : slow) std::printf("  %s\n", qPrintable(task));
    for (const QString& task : slowCpu) std::printf("  by CPU: %s\n", qPrintable(task));
    stretches.print();
  }
};

QString currentRoute() {
  RouteStack* routes = RouteStack::instance();
  return routes ? routes->current() : QString();
}

// Times each outermost event delivery: one task of the GUI thread.
class ProbeApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    // Every thread's event loop delivers through here (the network access
    // thread's socket reads among them): only the GUI thread's count.
    if (QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
    // The meter's ticks are nobody's task: they neither count nor end a run.
    if (receiver == meterTimer_ && depth_ == 0) {
      noteStretch();
      return QApplication::notify(receiver, event);
    }
    if (depth_++ > 0) {
      const bool handled = QApplication::notify(receiver, event);
      --depth_;
      return handled;
    }
    const double startedAt = monotonicSeconds();
    const qint64 cpuAtStart = threadCpuNs();
    QElapsedTimer timer;
    timer.start();
    const int type = event->type();
    const QString what = QStringLiteral("%1 to %2")
                             .arg(QString::fromLatin1(QMetaEnum::fromType<QEvent::Type>().valueToKey(type)),
                                  QString::fromLatin1(receiver ? receiver->metaObject()->className() : "nothing"));
    // A wait of the loop before this task, or a paint, ends the run of
    // unpainted work.
    const qint64 startNs = sinceStart().nsecsElapsed();
    if (startNs - lastEndNs_ > kIdleNs) {
      runStartNs_ = startNs;
      runCpuNs_ = 0;
      runTasks_.clear();
    }
    TaskRecord* record = receiver == driverTimer ? nullptr : phase;
    const bool own = receiver == driverTimer;
    const bool handled = QApplication::notify(receiver, event);
    --depth_;
    const qint64 ns = timer.nsecsElapsed();
    const qint64 cpuNs = threadCpuNs() - cpuAtStart;
    lastEndNs_ = sinceStart().nsecsElapsed();
    runCpuNs_ += cpuNs;
    const bool paint = type == QEvent::UpdateRequest || type == QEvent::Paint;
    if (!paint && (cpuNs > kListedInRunNs || ns > kListedInRunNs))
      runTasks_ << QStringLiteral("%1 (%2 ms, CPU %3)").arg(what).arg(ns / 1e6, 0, 'f', 1).arg(cpuNs / 1e6, 0, 'f', 1);
    ++stretchTasks_;
    if (cpuNs > kListedInRunNs) stretchCostliest_.append({cpuNs, what});
    if (paint && signInShownNs_ == 0 && currentRoute() == QLatin1String("/login")) {
      signInShownNs_ = lastEndNs_;
      signInShownCpuNs_ = processCpuNs();
    }
    if (record) {
      record->note(ns, cpuNs, what, startedAt);
      // A paint ends the run as it starts.
      if (paint)
        record->noteUnpainted(startNs - runStartNs_, runCpuNs_ - cpuNs, what, runTasks_);
      else
        record->noteUnpainted(lastEndNs_ - runStartNs_, runCpuNs_, what, runTasks_);
    }
    if (own) {
      ownNs_ += ns;
      ownCpuNs_ += cpuNs;
    }
    // After a paint, or a step of the probe's own, a new run starts.
    if (paint || own) {
      runStartNs_ = lastEndNs_;
      runCpuNs_ = 0;
      runTasks_.clear();
    }
    return handled;
  }

  TaskRecord* phase = nullptr;
  // The probe's own steps (its prints, and the typing of a person) are no
  // task of the client's.
  QObject* driverTimer = nullptr;

  // Starts the outside meter.
  void startMeter() {
    meter_.setTimerType(Qt::PreciseTimer);
    meter_.setInterval(1);
    meterTimer_ = &meter_;
    meter_.start();
  }
  // When the sign-in window was first painted (ns after main; 0: not yet).
  qint64 signInShownNs() const { return signInShownNs_; }
  // The process's CPU time (every thread's) by then.
  qint64 signInShownCpuNs() const { return signInShownCpuNs_; }

 private:
  // One tick of the meter: the stretch since the last one goes to the phase.
  void noteStretch() {
    const qint64 now = sinceStart().nsecsElapsed();
    const qint64 cpu = threadCpuNs();
    if (phase && lastTickNs_ > 0) {
      std::sort(stretchCostliest_.begin(), stretchCostliest_.end(), std::greater<>());
      QStringList costliest;
      for (qsizetype i = 0; i < stretchCostliest_.size() && i < 4; ++i)
        costliest << QStringLiteral("%1 (CPU %2)")
                         .arg(stretchCostliest_[i].second)
                         .arg(stretchCostliest_[i].first / 1e6, 0, 'f', 1);
      // The probe's own steps in the stretch are not the client's.
      phase->stretches.note(now - lastTickNs_ - ownNs_, cpu - lastTickCpuNs_ - ownCpuNs_, now, stretchTasks_,
                            costliest.join(QStringLiteral("; ")));
    }
    lastTickNs_ = now;
    lastTickCpuNs_ = cpu;
    ownNs_ = 0;
    ownCpuNs_ = 0;
    stretchTasks_ = 0;
    stretchCostliest_.clear();
  }

  QTimer meter_;
  QObject* meterTimer_ = nullptr;
  qint64 lastTickNs_ = 0;
  qint64 lastTickCpuNs_ = 0;
  qint64 ownNs_ = 0;
  qint64 ownCpuNs_ = 0;
  int stretchTasks_ = 0;
  QList<QPair<qint64, QString>> stretchCostliest_;
  qint64 signInShownNs_ = 0;
  qint64 signInShownCpuNs_ = 0;

  // Less than this between two tasks is no wait of the loop for events.
  static constexpr qint64 kIdleNs = 1'000'000;
  // The tasks of a run named with the longest one: those over this.
  static constexpr qint64 kListedInRunNs = 1'000'000;
  QStringList runTasks_;
  int depth_ = 0;
  qint64 lastEndNs_ = 0;
  qint64 runStartNs_ = 0;
  qint64 runCpuNs_ = 0;
};

// Where the resident memory is, from /proc/self/smaps: the main heap, the
// other anonymous mappings (thread arenas, large blocks, stacks) in two
// sizes, and the files that take most.
void printMappings() {
  QFile smaps(QStringLiteral("/proc/self/smaps"));
  if (!smaps.open(QIODevice::ReadOnly)) return;
  struct Group {
    qint64 rssKb = 0;
    int mappings = 0;
  };
  Group heap, bigAnon, smallAnon, stacks;
  QMap<QString, qint64> files;
  QString name;
  qint64 sizeKb = 0;
  for (const QByteArray& line : smaps.readAll().split('\n')) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() >= 5 && fields[0].contains('-') && !fields[0].endsWith(':')) {
      name = fields.size() >= 6 ? QString::fromLocal8Bit(fields[5]) : QString();
      const QList<QByteArray> range = fields[0].split('-');
      sizeKb = (range[1].toULongLong(nullptr, 16) - range[0].toULongLong(nullptr, 16)) / 1024;
      continue;
    }
    if (fields.size() < 2 || fields[0] != "Rss:") continue;
    const qint64 rss = fields[1].toLongLong();
    Group* group = nullptr;
    if (name == QLatin1String("[heap]"))
      group = &heap;
    else if (name.startsWith(QLatin1String("[stack")))
      group = &stacks;
    else if (name.isEmpty())
      group = sizeKb >= 8 * 1024 ? &bigAnon : &smallAnon;
    if (group == &bigAnon && rss > 1024 && qEnvironmentVariableIsSet("QD_PROBE_LIST_ANON"))
      std::printf("    anonymous %lld kB: %lld kB resident\n", sizeKb, rss);
    if (group) {
      group->rssKb += rss;
      ++group->mappings;
    } else {
      files[name.section(QLatin1Char('/'), -1)] += rss;
    }
  }
  std::printf(
      "  mappings: [heap] %lld kB; anonymous >= 8 MB (thread arenas) %lld kB in %d; smaller anonymous "
      "%lld kB in %d; stacks %lld kB\n",
      heap.rssKb, bigAnon.rssKb, bigAnon.mappings, smallAnon.rssKb, smallAnon.mappings, stacks.rssKb);
  QList<QPair<qint64, QString>> byRss;
  for (auto it = files.cbegin(); it != files.cend(); ++it) byRss.append({it.value(), it.key()});
  std::sort(byRss.begin(), byRss.end(), std::greater<>());
  QStringList top;
  for (qsizetype i = 0; i < byRss.size() && i < 8; ++i)
    top << QStringLiteral("%1 %2 kB").arg(byRss[i].second).arg(byRss[i].first);
  std::printf("  largest files: %s\n", qPrintable(top.join(QStringLiteral(", "))));
}

#if defined(__GLIBC__)
// Each allocator arena (the main one, then one per thread that allocated
// first while the others were busy): what it holds from the system and how
// much of that is free.
void printArenas() {
  char* text = nullptr;
  size_t length = 0;
  FILE* stream = open_memstream(&text, &length);
  if (!stream) return;
  malloc_info(0, stream);
  std::fclose(stream);
  const QString xml = QString::fromLatin1(text, qsizetype(length));
  std::free(text);
  static const QRegularExpression heapPattern(QStringLiteral("<heap nr=\"(\\d+)\">(.*?)</heap>"),
                                              QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression freePattern(QStringLiteral("<total type=\"\\w+\" count=\"\\d+\" size=\"(\\d+)\"/>"));
  static const QRegularExpression systemPattern(QStringLiteral("<system type=\"current\" size=\"(\\d+)\"/>"));
  QStringList arenas;
  for (auto heaps = heapPattern.globalMatch(xml); heaps.hasNext();) {
    const QRegularExpressionMatch heap = heaps.next();
    const QString body = heap.captured(2);
    qint64 freeBytes = 0;
    for (auto totals = freePattern.globalMatch(body); totals.hasNext();)
      freeBytes += totals.next().captured(1).toLongLong();
    const qint64 system = systemPattern.match(body).captured(1).toLongLong();
    arenas << QStringLiteral("#%1 %2/%3 kB free").arg(heap.captured(1)).arg(freeBytes / 1024).arg(system / 1024);
  }
  std::printf("  arenas (free/held): %s\n", qPrintable(arenas.join(QStringLiteral(", "))));
}
#endif

void printMemory(const char* where) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return;
  QStringList fields;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS") || line.startsWith("RssAnon") || line.startsWith("RssFile") ||
        line.startsWith("VmHWM"))
      fields << QString::fromLatin1(line.simplified());
  }
  std::printf("%s: %s\n", where, qPrintable(fields.join(QStringLiteral(", "))));
#if defined(__GLIBC__)
  if (qEnvironmentVariableIsSet("QD_PROBE_TRIM_FIRST")) {
    malloc_trim(0);
    status.seek(0);
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("VmRSS") || line.startsWith("RssAnon"))
        std::printf("  after trim: %s\n", line.simplified().constData());
  }
#endif
  printMappings();
#if defined(__GLIBC__)
  // The heap as the allocator sees it: what is in use, and what is free but
  // still held (fragments, or pages not given back).
  const struct mallinfo2 heap = mallinfo2();
  std::printf("  heap: %zu kB in use, %zu kB free in the arenas, %zu kB in large blocks of their own\n",
              heap.uordblks / 1024, heap.fordblks / 1024, heap.hblkhd / 1024);
  printArenas();
#endif
  std::fflush(stdout);
}

// Signs in step by step, one check per timer tick.
class SignInDriver : public QObject {
 public:
  explicit SignInDriver(ProbeApplication& app) : app_(app) {
    clock_.start();
    app_.phase = &startUp_;
    app_.driverTimer = &tick_;
    connect(&tick_, &QTimer::timeout, this, [this] { step(); });
    tick_.start(50);
  }

 private:
  enum class Stage { AwaitLogin, SettleLogin, AwaitAccountPane, AwaitMain, SettleMain, LiveQuotes };

  void step() {
    if (clock_.elapsed() > kGiveUpMs + liveMs()) {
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
        printShown();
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
        signIn_.print("sign-in to the main window");
        printMemory("signed-in main window");
        // Under heaptrack: what is still allocated then is what the signed-in
        // window holds.
        if (qEnvironmentVariableIsSet("QD_PROBE_END_AT_MAIN")) std::_Exit(0);
        app_.phase = &live_;
        enter(Stage::LiveQuotes);
        break;
      case Stage::LiveQuotes:
        if (stageClock_.elapsed() < liveMs()) break;
        app_.phase = nullptr;
        live_.print(qPrintable(QStringLiteral("%1 s of live quotes at the main window").arg(liveMs() / 1000)));
        printMemory("main window after the live quotes");
        QCoreApplication::exit(0);
        break;
    }
  }

  void printShown() const {
    const double afterMain = app_.signInShownNs() / 1e6;
    bool launched = false;
    const qint64 launchedAt = qEnvironmentVariable("QD_PROBE_LAUNCHED_AT").toLongLong(&launched);
    const double cpuMs = app_.signInShownCpuNs() / 1e6;
    if (launched && launchedAt > 0)
      std::printf(
          "sign-in window first painted %.0f ms after the launch (main() reached after %.0f ms); the process's CPU "
          "time by then %.0f ms\n",
          afterMain + mainReachedMs(launchedAt), mainReachedMs(launchedAt), cpuMs);
    else
      std::printf("sign-in window first painted %.0f ms after main(); the process's CPU time by then %.0f ms\n",
                  afterMain, cpuMs);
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

  // QD_PROBE_LIVE_SECONDS (default 60; 0 ends at the settled main window).
  static qint64 liveMs() {
    bool set = false;
    const int seconds = qEnvironmentVariableIntValue("QD_PROBE_LIVE_SECONDS", &set);
    return qint64(set ? qMax(0, seconds) : 60) * 1000;
  }

  ProbeApplication& app_;
  TaskRecord startUp_;
  TaskRecord signIn_;
  TaskRecord live_;
  QTimer tick_;
  QElapsedTimer clock_;
  QElapsedTimer stageClock_;
  Stage stage_ = Stage::AwaitLogin;
};

}  // namespace

int main(int argc, char** argv) {
  sinceStart();
  mainReachedAt() = realTimeNs();
  // As the client's entry point does.
  WorkerMemory::setUpAllocator();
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
  app.startMeter();
  const int code = app.exec();
  window.reset();
  Seams::setWindowFrame(previous);
  FileHelpers::waitForPending();
  return code;
}
