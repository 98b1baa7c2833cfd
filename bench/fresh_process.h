#pragma once

#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace benchmark {
class State;
}

// Figures only a fresh process shows: a first run's page faults, the
// allocator's first growth, caches not warmed by the iterations before. A
// benchmark runs a named step in a new process of this program (pinned as
// this one is, set up as the client's own process is) and reads back what
// the step measured there.
namespace FreshProcess {

// What a step measured, by name (milliseconds, counts).
using Figures = QMap<QString, double>;
using Step = std::function<Figures()>;

// Registers `step` under `name`; meant for a namespace-scope initialiser.
bool add(const char* name, Step step);

// The step's figures from a fresh process of this program; nothing when the
// process failed or printed no figures (`error` says why).
std::optional<Figures> run(const char* name, QString* error);

// Runs `name` in a fresh process for each iteration of `state`: the
// iteration's time is the step's figure `timeFigure` (milliseconds, a manual
// time), the counters the averages of all its figures. A failed process
// ends the benchmark with its error.
void measure(benchmark::State& state, const char* name, const QString& timeFigure);

// The step the program was started for (--fresh_process_step=<name>), or
// nothing: the program then sets itself up as the client does and calls
// runStep instead of the benchmarks.
std::optional<QString> stepAsked(int argc, char** argv);
// Runs the registered step and prints its figures; the exit code.
int runStep(const QString& name);

}  // namespace FreshProcess
