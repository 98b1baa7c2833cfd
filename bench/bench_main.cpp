// The one benchmark program: every benchmark of the folder registers itself
// here, and --benchmark_filter chooses among them. The process is set up as
// the client's own is (an application with widgets, offscreen unless told
// otherwise, the customer configuration read, the Chinese texts), since some
// benchmarks draw or read texts. Each benchmark leaves nothing behind (the
// ones after it would feed it): a controller or a subscription still there at
// the end fails the run.
#include "customers/customer_config_manager.h"
#include "router/controller_registry.h"
#include "utils/eventbus/event_bus.h"
#include "utils/translation/texts.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  CustomerConfigManager::init();
  Texts::setLocale(QStringLiteral("zh_CN"));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const int controllers = ControllerRegistry::count();
  const int subscriptions = EventBus::instance().subscriptionCount();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const int leftControllers = ControllerRegistry::count() - controllers;
  const int leftSubscriptions = EventBus::instance().subscriptionCount() - subscriptions;
  if (leftControllers == 0 && leftSubscriptions == 0) return 0;
  std::fprintf(stderr, "benchmarks left %d controllers and %d event subscriptions behind\n", leftControllers,
               leftSubscriptions);
  return 1;
}
