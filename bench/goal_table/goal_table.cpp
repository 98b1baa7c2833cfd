// Prints every benchmark's figure beside its goal as one table:
//   bench_goal_table <goals.tsv> <results.json>...
// The results are Google Benchmark's JSON output, run with repetitions: the
// medians count. Benchmarks without a goal are listed with their CPU time.
// Exit code 0 when every goal is met, 1 when one is not (or did not run), 2
// when an input does not read.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

// One line of the goals file, with the limit already scaled so that it compares directly with what
// figureOf returns.
struct Goal {
  QString benchmark;
  QString figure;  // cpu, time, rate, counter:<name>, ratio:<benchmark>
  bool atMost = true;
  double value = 0;  // in the figure's base unit: seconds, per second or plain
  QString goalText;
  QString what;
};

// What the results say of one benchmark, gathered from several entries: the median comes from the
// aggregate entry, the error from whichever entry reports one.
struct Run {
  QJsonObject median;
  QString error;
};

// The empty unit stands for a plain number and has factor 1. An unknown unit gives nothing instead
// of 1, so that a misspelt one in the goals file is refused, not compared at the wrong scale.
std::optional<double> unitFactor(const QString& unit) {
  static const QMap<QString, double> factors = {{QStringLiteral("ns"), 1e-9}, {QStringLiteral("us"), 1e-6},
                                                {QStringLiteral("ms"), 1e-3}, {QStringLiteral("s"), 1},
                                                {QStringLiteral("/s"), 1},    {QStringLiteral("k/s"), 1e3},
                                                {QStringLiteral("M/s"), 1e6}, {QString(), 1}};
  const auto it = factors.constFind(unit);
  if (it == factors.cend()) return std::nullopt;
  return *it;
}

// Reads tab-separated lines of benchmark, figure, goal and an optional description; blank lines
// and lines starting with # are skipped. One malformed line refuses the whole file, so a goal
// cannot drop out unnoticed. The goal "<= 2.5 ms" becomes atMost with the value 0.0025.
std::optional<QList<Goal>> readGoals(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
  QList<Goal> goals;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
    if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
    const QStringList cells = line.split(u'\t');
    if (cells.size() < 3) return std::nullopt;
    const QStringList goal = cells[2].split(u' ', Qt::SkipEmptyParts);
    if (goal.size() < 2 || (goal[0] != QLatin1String("<=") && goal[0] != QLatin1String(">="))) return std::nullopt;
    bool number = false;
    const double value = goal[1].toDouble(&number);
    // A goal of two words, such as ">= 3", has no third part; value(2) is then empty and the
    // factor 1.
    const std::optional<double> factor = unitFactor(goal.value(2));
    if (!number || !factor) return std::nullopt;
    goals.append(Goal{cells[0], cells[1], goal[0] == QLatin1String("<="), value * *factor, cells[2], cells.value(3)});
  }
  return goals;
}

// Each benchmark's median and any error, by its run name, in the order run.
bool readRuns(const QString& path, QMap<QString, Run>& runs, QStringList& order) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // The spread of a constant counter is written NaN, which is no JSON.
  static const QRegularExpression notANumber(QStringLiteral(":\\s*-?(NaN|nan|inf|Infinity)\\b"));
  const QJsonDocument doc =
      QJsonDocument::fromJson(QString::fromUtf8(file.readAll()).replace(notANumber, QStringLiteral(": null")).toUtf8());
  if (!doc.isObject()) return false;
  for (const QJsonValue& value : doc.object().value(QStringLiteral("benchmarks")).toArray()) {
    const QJsonObject b = value.toObject();
    const QString aggregate = b.value(QStringLiteral("aggregate_name")).toString();
    // A complexity fit over a family is no figure of one benchmark.
    if (aggregate == QLatin1String("BigO") || aggregate == QLatin1String("RMS")) continue;
    // Repetitions and their aggregates share run_name, while name carries a suffix such as
    // _median; keying by run_name brings them together in one Run.
    const QString name = b.value(QStringLiteral("run_name")).toString(b.value(QStringLiteral("name")).toString());
    // Must be asked before runs[name] below, which inserts the missing entry; afterwards the name
    // would always be found and order would stay empty.
    if (!runs.contains(name)) order.append(name);
    Run& run = runs[name];
    if (b.value(QStringLiteral("error_occurred")).toBool())
      run.error = b.value(QStringLiteral("error_message")).toString();
    // The map is shared by all result files, so for a benchmark that occurs in two of them the
    // median read last counts.
    if (aggregate == QLatin1String("median")) run.median = b;
  }
  return true;
}

// Scales a time by the entry's own time_unit: 3.2 with "ms" gives 0.0032. A unit that unitFactor
// does not know is taken as nanoseconds.
double seconds(const QJsonObject& b, const char* key) {
  const QString unit = b.value(QStringLiteral("time_unit")).toString();
  return b.value(QLatin1String(key)).toDouble() * unitFactor(unit).value_or(1e-9);
}

// Milliseconds are the largest unit, so 2 s reads "2000.00 ms"; 0.0000025 s reads "2.50 us".
QString timeText(double s) {
  if (s >= 1e-3) return QString::number(s * 1e3, 'f', 2) + QStringLiteral(" ms");
  if (s >= 1e-6) return QString::number(s * 1e6, 'f', 2) + QStringLiteral(" us");
  return QString::number(s * 1e9, 'f', 1) + QStringLiteral(" ns");
}

QString rateText(double perSecond) {
  if (perSecond >= 1e6) return QString::number(perSecond / 1e6, 'f', 2) + QStringLiteral(" M/s");
  if (perSecond >= 1e3) return QString::number(perSecond / 1e3, 'f', 1) + QStringLiteral(" k/s");
  return QString::number(perSecond, 'f', 1) + QStringLiteral(" /s");
}

// The goal's figure and its text, or nothing when it cannot be taken.
std::optional<std::pair<double, QString>> figureOf(const Goal& goal, const QMap<QString, Run>& runs) {
  // The reference is bound to a member of the temporary Run, which keeps that whole temporary
  // alive until the function returns.
  const QJsonObject& b = runs.value(goal.benchmark).median;
  if (goal.figure == QLatin1String("cpu") || goal.figure == QLatin1String("time")) {
    const double s = seconds(b, goal.figure == QLatin1String("cpu") ? "cpu_time" : "real_time");
    return std::pair{s, timeText(s)};
  }
  if (goal.figure == QLatin1String("rate")) {
    // A benchmark that reports no item count has no such key; giving nothing shows "no figure"
    // instead of a rate of 0.
    if (!b.contains(QStringLiteral("items_per_second"))) return std::nullopt;
    const double rate = b.value(QStringLiteral("items_per_second")).toDouble();
    return std::pair{rate, rateText(rate)};
  }
  if (goal.figure.startsWith(QLatin1String("counter:"))) {
    // Drops the 8 characters of "counter:". Google Benchmark writes counters as keys of the entry
    // itself, so the rest of the text is looked up there. The text below is rounded to four
    // digits, but the goal is checked against the unrounded value.
    const QString counter = goal.figure.mid(8);
    if (!b.contains(counter)) return std::nullopt;
    const double value = b.value(counter).toDouble();
    return std::pair{value, QString::number(value, 'g', 4)};
  }
  if (goal.figure.startsWith(QLatin1String("ratio:"))) {
    const QJsonObject other = runs.value(goal.figure.mid(6)).median;
    const double below = other.value(QStringLiteral("items_per_second")).toDouble();
    // A benchmark that did not run reads as a rate of 0, so this test also covers a missing
    // divisor. Rates of 3 M/s over 1.5 M/s give "2.00 x".
    if (below <= 0 || !b.contains(QStringLiteral("items_per_second"))) return std::nullopt;
    const double ratio = b.value(QStringLiteral("items_per_second")).toDouble() / below;
    return std::pair{ratio, QString::number(ratio, 'f', 2) + QStringLiteral(" x")};
  }
  // An unknown figure word ends here: its goal is shown as "no figure" and counts as missed, while
  // the other goals are still judged.
  return std::nullopt;
}

void printRow(const QString& benchmark, const QString& goal, const QString& figure, const QString& met,
              const QString& what) {
  // The widths are minimums: a longer name is printed whole and pushes the rest of its row to the
  // right.
  std::printf("%-52s %-10s %-12s %-5s %s\n", qPrintable(benchmark), qPrintable(goal), qPrintable(figure),
              qPrintable(met), qPrintable(what));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <goals.tsv> <results.json>...\n", argv[0]);
    return 2;
  }
  const std::optional<QList<Goal>> goals = readGoals(QString::fromLocal8Bit(argv[1]));
  if (!goals) {
    std::fprintf(stderr, "%s: a goal line does not read\n", argv[1]);
    return 2;
  }
  QMap<QString, Run> runs;
  QStringList order;
  for (int i = 2; i < argc; ++i) {
    if (!readRuns(QString::fromLocal8Bit(argv[i]), runs, order)) {
      std::fprintf(stderr, "%s: not benchmark results\n", argv[i]);
      return 2;
    }
  }
  printRow(QStringLiteral("benchmark"), QStringLiteral("goal"), QStringLiteral("figure"), QStringLiteral("met"),
           QStringLiteral("what"));
  int missed = 0;
  int failed = 0;  // benchmarks without a goal that stopped with an error
  QSet<QString> withGoal;
  for (const Goal& goal : *goals) {
    withGoal.insert(goal.benchmark);
    // value gives an empty Run for a benchmark that did not run, without adding it to the map. In
    // the tests below an error comes before the median, and figure stays empty unless figureOf is
    // reached and succeeds.
    const Run run = runs.value(goal.benchmark);
    std::optional<std::pair<double, QString>> figure;
    QString shown;
    if (!runs.contains(goal.benchmark))
      shown = QStringLiteral("not run");
    else if (!run.error.isEmpty())
      shown = QStringLiteral("error: ") + run.error;
    else if (!(figure = figureOf(goal, runs)))
      shown = QStringLiteral("no figure");
    else
      shown = figure->second;
    // A goal without a figure is never met, and a figure equal to the limit meets it.
    const bool met = figure && (goal.atMost ? figure->first <= goal.value : figure->first >= goal.value);
    if (!met) ++missed;
    printRow(goal.benchmark, goal.goalText, shown, met ? QStringLiteral("yes") : QStringLiteral("NO"), goal.what);
  }
  for (const QString& name : order) {
    if (withGoal.contains(name)) continue;
    // The key is sure to exist, since readRuns fills order and runs together.
    const Run& run = runs[name];
    const QString shown =
        !run.error.isEmpty() ? QStringLiteral("error: ") + run.error : timeText(seconds(run.median, "cpu_time"));
    printRow(name, QStringLiteral("-"), shown, run.error.isEmpty() ? QStringLiteral("-") : QStringLiteral("NO"),
             QString());
    // Counted apart from missed, so the summary speaks of goals alone, yet an error here still
    // makes the exit code 1.
    if (!run.error.isEmpty()) ++failed;
  }
  std::printf("%lld of %lld goals met\n", static_cast<long long>(goals->size() - missed),
              static_cast<long long>(goals->size()));
  return missed || failed ? 1 : 0;
}
