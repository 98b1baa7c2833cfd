// The one benchmark program: every benchmark of the folder registers itself
// here, and --benchmark_filter chooses among them. The process is set up as
// the client's own is (an application with widgets, offscreen unless told
// otherwise, the customer configuration read, the Chinese texts), since some
// benchmarks draw or read texts.
#include "customers/customer_config_manager.h"
#include "utils/translation/texts.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  CustomerConfigManager::init();
  Texts::setLocale(QStringLiteral("zh_CN"));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
