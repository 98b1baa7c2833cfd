#include "pages/splash/text_face_preload.h"

#include "support/event_loop_wait.h"
#include "utils/common/background_job.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QSemaphore>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

// A plan whose steps write down what ran. Each step on the interface thread
// also queues a marker: a marker between two steps shows that other events
// were handled between them, that is, each step had a turn of its own.
struct RecordingPlan {
  QStringList log;
  std::atomic<QThread*> offThreadRanOn{nullptr};
  std::atomic<bool> offThreadDone{false};

  TextFacePreload::Plan plan(int steps, const std::function<void(int)>& during = {}) {
    TextFacePreload::Plan plan;
    plan.offThread = [this] {
      offThreadRanOn = QThread::currentThread();
      offThreadDone = true;
    };
    for (int i = 0; i < steps; ++i) {
      plan.inTurns << [this, i, during] {
        log << (offThreadDone ? QStringLiteral("step %1").arg(i) : QStringLiteral("step %1 too early").arg(i));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this] { log << QStringLiteral("other"); }, Qt::QueuedConnection);
        if (during) during(i);
      };
    }
    return plan;
  }
};

TEST(TextFacePreloadTest, WorkerStepFirstThenOneStepPerTurn) {
  RecordingPlan recording;
  QObject owner;
  TextFacePreload::run(&owner, recording.plan(3));
  EXPECT_TRUE(recording.log.isEmpty()) << "a step ran inside run()";

  ASSERT_TRUE(waitUntil([&] { return recording.log.size() == 6; }));
  EXPECT_EQ(recording.log.join(", ").toStdString(), "step 0, other, step 1, other, step 2, other");
  EXPECT_NE(recording.offThreadRanOn.load(), nullptr);
  EXPECT_NE(recording.offThreadRanOn.load(), QCoreApplication::instance()->thread());
}

// The owner goes while the worker step runs, or between two turns: no step
// runs on the interface thread after that.
TEST(TextFacePreloadTest, NoStepRunsOnceTheOwnerIsGone) {
  struct Case {
    const char* name;
    bool duringWorkerStep;
    const char* expected;
  };
  const Case cases[] = {
      {"during the worker step", true, ""},
      {"after the first turn", false, "step 0, other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingPlan recording;
    auto owner = std::make_unique<QObject>();
    QSemaphore workerStarted;
    QSemaphore release;
    TextFacePreload::Plan plan = recording.plan(3, [&](int step) {
      if (step == 0)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { owner.reset(); }, Qt::QueuedConnection);
    });
    if (c.duringWorkerStep) {
      plan.offThread = [&, inner = plan.offThread] {
        workerStarted.release();
        release.acquire();
        inner();
      };
    }
    TextFacePreload::run(owner.get(), std::move(plan));
    if (c.duringWorkerStep) {
      workerStarted.acquire();
      owner.reset();
      release.release();
    }

    ASSERT_TRUE(BackgroundJob::waitForPending(5000));
    ASSERT_TRUE(waitUntil([&] { return !owner; }));
    drainEvents();
    EXPECT_EQ(recording.log.join(", ").toStdString(), c.expected);
  }
}

// The database is filled on a worker while the interface thread lays out
// texts: every layout gives the same widths as the ones made once all is
// loaded, in both languages.
TEST(TextFacePreloadTest, SignInPlanKeepsTheWidthsOfTextsLaidOutMeanwhile) {
  const QString sample = QStringLiteral("Sign in 0123456789 登录账号");
  for (const QString& locale : {QStringLiteral("zh_CN"), QStringLiteral("en_US")}) {
    SCOPED_TRACE(locale.toStdString());
    QFont bold = QGuiApplication::font();
    bold.setBold(true);
    const auto widths = [&] {
      return QList<qreal>{QFontMetricsF(QGuiApplication::font()).horizontalAdvance(sample),
                          QFontMetricsF(bold).horizontalAdvance(sample)};
    };
    QList<QList<qreal>> meanwhile;
    bool done = false;
    QObject owner;
    TextFacePreload::Plan plan = TextFacePreload::signInPlan(locale);
    plan.inTurns << [&] { done = true; };
    TextFacePreload::run(&owner, std::move(plan));
    ASSERT_TRUE(waitUntil([&] {
      meanwhile << widths();
      return done;
    }));
    const QList<qreal> settled = widths();
    for (const QList<qreal>& seen : meanwhile) EXPECT_EQ(seen, settled);
  }
}

}  // namespace
