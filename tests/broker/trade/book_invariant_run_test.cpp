// The seeded invariant run of the broker's book: thousands of random steps
// over three customers (47 with his lending line on 00700, 42 with his
// seeded short of 600519, 45 left with little money) and three securities
// of different markets and lots, with every rule of the book checked after
// each step (BookRunModel, BookRunClaims). A fixed seed runs here; another runs by hand:
//
//   QD_BOOK_SEED=7 QD_BOOK_STEPS=20000 build/tests/tests_broker --gtest_filter='BookInvariantRunTest.*'
//
// A failure prints the seed, the step and the steps before it; the same
// seed and steps replay the run exactly. QD_BOOK_ALL=1 runs on past broken
// steps and sums up which rules broke, first at which step, with the last
// steps; QD_BOOK_LOG sets how many lines of steps a failure prints.
#include "broker/broker_rest_fixture.h"
#include "broker/trade/book_run_claims.h"
#include "broker/trade/book_run_driver.h"
#include "broker/trade/book_run_model.h"
#include "broker/trade/book_run_served.h"
#include "broker/trade/book_run_steps.h"

#include "api_trade/trading_rules.h"

#include <QStringList>

#include <deque>
#include <map>

namespace {

constexpr quint64 kFixedSeed = 20261215;
constexpr int kFixedSteps = 3000;
// Lines of the log a failure prints, the step's own included (QD_BOOK_LOG: more).
constexpr int kLogLines = 60;
// The open-orders list is read every few steps: it grows with the day's orders.
constexpr int kListEvery = 5;

struct RunSettings {
  quint64 seed = kFixedSeed;
  int steps = kFixedSteps;
  bool all = false;
  int logLines = kLogLines;

  static RunSettings fromEnvironment() {
    RunSettings run;
    bool ok = false;
    if (const quint64 seed = qEnvironmentVariable("QD_BOOK_SEED").toULongLong(&ok); ok) run.seed = seed;
    if (const int steps = qEnvironmentVariableIntValue("QD_BOOK_STEPS", &ok); ok && steps > 0) run.steps = steps;
    run.all = qEnvironmentVariableIntValue("QD_BOOK_ALL") == 1;
    if (const int lines = qEnvironmentVariableIntValue("QD_BOOK_LOG", &ok); ok && lines > 0) run.logLines = lines;
    return run;
  }
  QString replay(int step) const {
    return QStringLiteral(
               "QD_BOOK_SEED=%1 QD_BOOK_STEPS=%2 build/tests/tests_broker "
               "--gtest_filter='BookInvariantRunTest.*'")
        .arg(seed)
        .arg(step);
  }
};

// The name of a broken rule: its line's bracketed head.
QString ruleOf(const QString& line) { return line.section(u']', 0, 0) + u']'; }

class BookInvariantRunTest : public BrokerRestFixture {
 protected:
  void SetUp() override {
    BrokerRestFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Orders meet the market only within its sessions, so that clock moves matter.
    TradingRules::of(broker()).alwaysOpen = false;
  }
};

TEST_F(BookInvariantRunTest, EveryStepKeepsTheBooksRules) {
  const RunSettings run = RunSettings::fromEnvironment();
  BookRunDriver driver(broker(), [this](const QString& path, const OrderedJsonMap& params, qint64 uid) {
    return call(path, params, uid);
  });
  BookRunModel model(driver.securities(), driver.rates());
  BookRunClaims claims(driver.securities(), driver.rates());
  std::deque<QString> log;
  const auto remember = [&log, &run](const QStringList& lines) {
    for (const QString& line : lines) log.push_back(line);
    while (int(log.size()) > run.logLines) log.pop_front();
  };
  remember(driver.setUp(model));
  Served now = driver.read(true);
  model.start(now);
  claims.start(now);

  struct Broken {
    int count = 0;
    int firstStep = 0;
    QString first;
  };
  std::map<QString, Broken> tally;
  BookRunSteps::Generator steps(run.seed, int(driver.customers().size()), int(driver.securities().size()));
  for (int i = 1; i <= run.steps; ++i) {
    const BookRunSteps::Step step = steps.next();
    QStringList happened{QStringLiteral("%1: %2").arg(i).arg(driver.apply(step, now, model, claims))};
    QStringList broken = driver.takeFills(model, happened);
    now = driver.read(i % kListEvery == 0);
    broken << model.check(now);
    for (const auto& [uid, customer] : now) claims.check(customer, broken);
    const qint64 stockId = driver.securities().at(step.security).id;
    const auto tryOrder = [&driver](qint64 uid, qint64 id, int direction, int type, qint64 quantity, double price) {
      return driver.tryOrder(uid, id, direction, type, quantity, price);
    };
    broken << claims.checkLargest(now.at(driver.customers().at(step.customer)), stockId, driver.lastPrice(stockId),
                                  tryOrder);
    remember(happened);
    if (broken.isEmpty()) continue;
    for (const QString& line : broken) {
      Broken& b = tally[ruleOf(line)];
      if (b.count++ == 0) {
        b.firstStep = i;
        b.first = line;
      }
    }
    if (run.all) continue;
    QStringList steps(log.begin(), log.end());
    ADD_FAILURE() << "The book broke its rules at step " << i << " of seed " << run.seed << ":\n  "
                  << broken.join(QStringLiteral("\n  ")).toStdString() << "\nThe steps up to it:\n  "
                  << steps.join(QStringLiteral("\n  ")).toStdString() << "\nReplay: " << run.replay(i).toStdString();
    return;
  }
  if (tally.empty()) return;
  QStringList summary;
  for (const auto& [rule, b] : tally)
    summary << QStringLiteral("%1 broken at %2 steps, first at step %3: %4")
                   .arg(rule)
                   .arg(b.count)
                   .arg(b.firstStep)
                   .arg(b.first);
  QStringList last(log.begin(), log.end());
  ADD_FAILURE() << "Seed " << run.seed << ", " << run.steps << " steps:\n  "
                << summary.join(QStringLiteral("\n  ")).toStdString() << "\nThe last steps:\n  "
                << last.join(QStringLiteral("\n  ")).toStdString();
}

}  // namespace
