#pragma once

#include <QList>

#include <functional>

class QObject;
class QString;

// The sign-in window's first texts start the font system: the font
// configuration is read, the font files listed, and each face and size the
// texts use is loaded, all inside the one task that builds that window.
// While the splash shows, that work is done ahead instead. The font database
// is one for the process and guarded by its own lock: it is filled on a
// worker. Faces and sizes are kept per thread: they are loaded on the
// interface thread, one step per event-loop turn, so that the splash keeps
// animating between them.
namespace TextFacePreload {

struct Plan {
  // Runs on a worker, first.
  std::function<void()> offThread;
  // Then each on the interface thread, in an event-loop turn of its own.
  QList<std::function<void()>> inTurns;
};

// The faces and sizes of the sign-in window's texts in `localeName`
// ("zh_CN": Chinese as well as Latin letters and digits).
Plan signInPlan(const QString& localeName);

// Runs `plan` for `owner`: once `owner` is gone, no further step runs on the
// interface thread (a worker step under way runs to its end).
void run(QObject* owner, Plan plan);

// Runs the sign-in window's plan; nothing without a GUI application.
void start(QObject* owner, const QString& localeName);

}  // namespace TextFacePreload
