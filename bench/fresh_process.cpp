/*
 * Keeps a table of named steps and runs one of them in a child process of the same executable. In
 * the parent, measure calls run for each iteration, and run starts the child with the step's name
 * behind kOption. In the child, stepAsked finds that name and runStep prints a line of name and
 * value for each figure. The parent parses those lines, so a change to the option or the line
 * format must keep both sides in step.
 */
#include "fresh_process.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace FreshProcess {
namespace {

constexpr char kOption[] = "--fresh_process_step=";
constexpr int kTimeoutMs = 120'000;

// A local static exists from the first call on, so add works from another file's initialiser
// whatever the order of initialisation.
QMap<QString, Step>& steps() {
  static QMap<QString, Step> all;
  return all;
}

}  // namespace

bool add(const char* name, Step step) {
  steps().insert(QString::fromLatin1(name), std::move(step));
  return true;
}

std::optional<QString> stepAsked(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], kOption, sizeof kOption - 1) == 0)
      return QString::fromLatin1(argv[i] + sizeof kOption - 1);
  return std::nullopt;
}

int runStep(const QString& name) {
  const auto step = steps().constFind(name);
  if (step == steps().cend()) {
    std::fprintf(stderr, "no fresh-process step named %s\n", qPrintable(name));
    return 2;
  }
  const Figures figures = (*step)();
  for (auto it = figures.cbegin(); it != figures.cend(); ++it)
    std::printf("%s %.6f\n", qPrintable(it.key()), it.value());
  return figures.isEmpty() ? 1 : 0;
}

std::optional<Figures> run(const char* name, QString* error) {
  QProcess child;
  // The child's figures on standard output; its messages pass through.
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), {QLatin1String(kOption) + QLatin1String(name)});
  if (!child.waitForFinished(kTimeoutMs) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
    *error = QStringLiteral("the fresh process of %1 failed: %2").arg(QLatin1String(name), child.errorString());
    // After a timeout the child still runs: it is killed and waited for before the QProcess is
    // destroyed.
    child.kill();
    child.waitForFinished();
    return std::nullopt;
  }
  Figures figures;
  for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> cells = line.split(' ');
    bool number = false;
    const double value = cells.value(1).toDouble(&number);
    // Takes lines of exactly a name and a number, so a figure's name must hold no space; other
    // output is skipped.
    if (cells.size() == 2 && number) figures.insert(QString::fromLatin1(cells[0]), value);
  }
  if (figures.isEmpty()) *error = QStringLiteral("the fresh process of %1 printed no figures").arg(QLatin1String(name));
  return figures.isEmpty() ? std::nullopt : std::optional<Figures>(figures);
}

void measure(benchmark::State& state, const char* name, const QString& timeFigure) {
  Figures sums;
  for (auto _ : state) {
    QString error;
    const std::optional<Figures> figures = run(name, &error);
    if (!figures) {
      state.SkipWithError(qPrintable(error));
      return;
    }
    state.SetIterationTime(figures->value(timeFigure) / 1e3);
    for (auto it = figures->cbegin(); it != figures->cend(); ++it) sums[it.key()] += it.value();
  }
  // kAvgIterations divides by the iteration count: 10, 12 and 14 sum to 36 and show as 12.
  for (auto it = sums.cbegin(); it != sums.cend(); ++it)
    state.counters[it.key().toStdString()] = benchmark::Counter(it.value(), benchmark::Counter::kAvgIterations);
}

}  // namespace FreshProcess
