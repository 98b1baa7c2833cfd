// The one benchmark program: every benchmark of the folder registers itself
// here, and --benchmark_filter chooses among them. The process is set up as
// the client's own is (an application with widgets, offscreen unless told
// otherwise, the customer configuration read, the Chinese texts), since some
// benchmarks draw or read texts. Each benchmark leaves nothing behind (the
// ones after it would feed it or pay for it): a controller (registered, or
// closed with its delete still queued), a widget or a subscription still
// there at the end fails the run. Started for a fresh-process step
// (fresh_process.h), it runs that step alone.
#include "customers/customer_config_manager.h"
#include "fresh_process.h"
#include "router/controller_registry.h"
#include "utils/common/worker_memory.h"
#include "utils/eventbus/event_bus.h"
#include "utils/translation/texts.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

int main(int argc, char** argv) {
  const std::optional<QString> freshStep = FreshProcess::stepAsked(argc, argv);
  // A fresh process measures what the client meets: its allocator is set
  // up as the client's entry point sets it, before any thread.
  if (freshStep) WorkerMemory::setUpAllocator();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  CustomerConfigManager::init();
  Texts::setLocale(QStringLiteral("zh_CN"));
  if (freshStep) return FreshProcess::runStep(*freshStep);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const int controllers = ControllerRegistry::liveCount();
  const qsizetype widgets = QApplication::allWidgets().size();
  const int subscriptions = EventBus::instance().subscriptionCount();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const int leftControllers = ControllerRegistry::liveCount() - controllers;
  const qsizetype leftWidgets = QApplication::allWidgets().size() - widgets;
  const int leftSubscriptions = EventBus::instance().subscriptionCount() - subscriptions;
  if (leftControllers == 0 && leftWidgets == 0 && leftSubscriptions == 0) return 0;
  std::fprintf(stderr, "benchmarks left %d controllers, %lld widgets and %d event subscriptions behind\n",
               leftControllers, static_cast<long long>(leftWidgets), leftSubscriptions);
  return 1;
}
