#include "gallery/gallery_renderer.h"

#include "common/theme_utils.h"
#include "gallery/still_clock.h"
#include "utils/seams/random_source.h"
#include "utils/seams/window_frame.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/translation/texts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

constexpr quint32 kPictureSeed = 58;

// The scenes' windows are the gallery's, sized by each scene: what a
// controller asks of the client's window (the sign-in window's size and
// place) is done to none.
class SceneWindowFrame final : public IWindowFrame {
 public:
  void setMinimumSize(const QSize&) override {}
  void setSize(const QSize&) override {}
  void center() override {}
  void setTitle(const QString&) override {}
  void show() override {}
};

StillClock*& activeClock() {
  static StillClock* clock = nullptr;
  return clock;
}

// Counts the events the application delivers while it stands.
class DeliveryCount final : public QObject {
 public:
  DeliveryCount() { QCoreApplication::instance()->installEventFilter(this); }
  ~DeliveryCount() override { QCoreApplication::instance()->removeEventFilter(this); }
  int count() const { return count_; }

 protected:
  bool eventFilter(QObject*, QEvent*) override {
    ++count_;
    return false;
  }

 private:
  int count_ = 0;
};

// Runs what is posted, and what that posts in turn, until a turn finds
// nothing posted left: a view is read as it stands once its layouts have
// settled. Layout requests climb one level of nested layouts a turn, and the
// main window's body grows for a row deep in its page some turns after the
// row changed (read three turns later, the body was still as high as before
// the option tab's rows went one under the other). Timers due meanwhile run
// too.
void settle() {
  constexpr int kLeastTurns = 3;
  // A view that posts to itself on every turn is read after these.
  constexpr int kMostTurns = 200;
  for (int turn = 1; turn <= kMostTurns; ++turn) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const DeliveryCount delivered;
    QCoreApplication::sendPostedEvents(nullptr, 0);
    if (turn >= kLeastTurns && delivered.count() == 0) return;
  }
}

}  // namespace

GalleryRenderer::GalleryRenderer(QString folder) : folder_(std::move(folder)) {}

void GalleryRenderer::advanceClock(qint64 ms) {
  if (activeClock()) activeClock()->advance(ms);
}

bool GalleryRenderer::settleUntil(const std::function<bool()>& done) {
  constexpr int kLimitMs = 5000;
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > kLimitMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
  }
  return true;
}

void GalleryRenderer::settleFrames() {
  constexpr int kFramesMs = 40;
  constexpr int kLimitMs = 5000;
  QElapsedTimer waited;
  waited.start();
  // Wakes the wait below when nothing else does.
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  // A few frames, and then until no frame's work is left: a busy machine runs
  // a frame late, and a frame's work may defer more by a frame (a list area
  // rebuilt, then filled). Slept through between events, not spun: the check
  // runs beside other tests.
  for (;;) {
    const qint64 left = kFramesMs - waited.elapsed();
    const bool due = activeClock() && activeClock()->frameDue();
    if ((left <= 0 && !due) || waited.elapsed() > kLimitMs) {
      // What the last frame changed settles; a frame that asks for another
      // on the way is waited for too.
      settle();
      if (waited.elapsed() > kLimitMs || !activeClock() || !activeClock()->frameDue()) return;
      continue;
    }
    wake.start(int(std::max(left, StillClock::kFrameMs)));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
}

void GalleryRenderer::add(const QString& name, Scene scene, AtSwitch atSwitch) {
  scenes_.append({name, std::move(scene), atSwitch});
}

void GalleryRenderer::inspectInstead(Inspector inspector) { inspector_ = std::move(inspector); }

void GalleryRenderer::dialogsAlsoAt(QList<QSize> sizes, Inspector inspector) {
  dialogSizes_ = std::move(sizes);
  dialogInspector_ = std::move(inspector);
}

bool GalleryRenderer::setPart(int index, int count) {
  if (count < 1 || index < 0 || index >= count) return false;
  partIndex_ = index;
  partCount_ = count;
  return true;
}

GalleryRenderer::Result GalleryRenderer::renderAll() {
  Result result;
  if (!QDir().mkpath(folder_)) {
    result.failed << QStringLiteral("folder ") + folder_;
    return result;
  }
  // QD_GALLERY_ONLY=<part>[,<part>...] renders only the scenes whose name holds a part.
  const QStringList only = qEnvironmentVariable("QD_GALLERY_ONLY").split(u',', Qt::SkipEmptyParts);
  const auto wanted = [&only](const QString& name) {
    return only.isEmpty() ||
           std::any_of(only.begin(), only.end(), [&name](const QString& part) { return name.contains(part); });
  };
  StillClock clock;
  QRandomGenerator random;
  SceneWindowFrame frame;
  IWindowFrame* const storedFrame = Seams::setWindowFrame(&frame);
  IClock* const storedClock = Seams::setClock(&clock);
  QRandomGenerator* const storedRandom = Seams::setRandom(&random);
  activeClock() = &clock;
  const int storedFlashTime = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(0);
  const qint64 storedTheme = SharedPrefs::getInt(PrefKeys::kTopicColor, 2);
  const QString storedLocale = Texts::localeName();
  const QLocale storedDefault;
  // Each build starts from the same process-wide state, whatever ran before it.
  const auto prepare = [this, &clock, &random] {
    if (reset_) reset_();
    clock.reset();
    random.seed(kPictureSeed);
  };
  for (const auto& [theme, value] : {std::pair{"dark", 2}, std::pair{"light", 1}}) {
    SharedPrefs::setInt(PrefKeys::kTopicColor, value);
    ThemeUtils::changeTheme();
    for (const char* locale : {"zh_CN", "en_US"}) {
      Texts::setLocale(QString::fromLatin1(locale));
      for (qsizetype i = partIndex_; i < scenes_.size(); i += partCount_) {
        const Entry& entry = scenes_[i];
        if (!wanted(entry.name)) continue;
        prepare();
        const QString file = QDir(folder_).filePath(
            QStringLiteral("%1_%2_%3.png").arg(entry.name, QLatin1String(theme), QLatin1String(locale)));
        renderOne(entry, {{{}, QStringLiteral("%1, %2").arg(QLatin1String(theme), QLatin1String(locale)), file}},
                  result);
      }
    }
  }
  if (switchTo_) {
    SharedPrefs::setInt(PrefKeys::kTopicColor, 2);
    ThemeUtils::changeTheme();
    switchLanguages(result, wanted, prepare);
  }
  SharedPrefs::setInt(PrefKeys::kTopicColor, storedTheme);
  ThemeUtils::changeTheme();
  if (storedLocale.isEmpty())
    Texts::clearLocale();
  else
    Texts::setLocale(storedLocale);
  QLocale::setDefault(storedDefault);
  settle();
  QApplication::setCursorFlashTime(storedFlashTime);
  activeClock() = nullptr;
  Seams::setRandom(storedRandom);
  Seams::setClock(storedClock);
  Seams::setWindowFrame(storedFrame);
  return result;
}

// Every label of `root` showing text in the automatic format, which reads
// anything that looks like markup as rich text.
void collectMarkupLabels(const QString& scene, QWidget* root, QStringList& out) {
  QList<QLabel*> labels = root->findChildren<QLabel*>();
  if (auto* self = qobject_cast<QLabel*>(root)) labels.prepend(self);
  for (QLabel* label : labels) {
    if (label->textFormat() != Qt::AutoText || label->text().isEmpty()) continue;
    const QString entry = QStringLiteral("%1: %2 \"%3\"").arg(scene, label->objectName(), label->text().left(40));
    if (!out.contains(entry)) out << entry;
  }
}

void GalleryRenderer::renderOne(const Entry& entry, const QList<Shot>& shots, Result& result) {
  const QString& name = entry.name;
  // A fresh window per view: views built for one theme never leak into the next.
  auto window = std::make_unique<QWidget>();
  window->setAutoFillBackground(true);
  window->resize(kWindowWidth, kWindowHeight);
  window->show();
  settle();
  const QPointer<QWidget> view = entry.scene(window.get());
  if (!view) {
    for (const Shot& shot : shots) result.failed << QStringLiteral("%1 (%2)").arg(name, shot.variant);
    return;
  }
  view->ensurePolished();
  settle();
  // The size the scene gave the window: what its view's minimum widened (the
  // window stands at that minimum) counts as the size it had before.
  const auto asked = [&window, before = QSize(kWindowWidth, kWindowHeight)] {
    const QSize now = window->size();
    const QSize least = window->minimumSize();
    return QSize(now.width() > least.width() ? now.width() : before.width(),
                 now.height() > least.height() ? now.height() : before.height());
  }();
  for (const Shot& shot : shots) {
    if (shot.switchesLanguage && !meetsLanguageSwitch(entry.atSwitch, view, window.get())) break;
    if (shot.before) {
      shot.before();
      settle();
    }
    // A window a view's minimum widened in one language does not narrow by
    // itself in the other: asked again, it takes the size a build in this
    // language gets.
    if (shot.switchesLanguage && window->size() != asked) {
      window->resize(asked);
      settle();
    }
    // A view must live through a language switch (a route's pages do).
    if (!view) {
      result.failed << QStringLiteral("%1 (%2: the view is gone)").arg(name, shot.variant);
      break;
    }
    QList<QWidget*> windows{window.get()};
    if (view->window() != window.get()) windows << view->window();
    if (inspector_) {
      for (QWidget* shown : windows) inspector_(name, shot.variant, shown, window.get());
      result.written << shot.file;
    } else if (const QImage image = view->grab().toImage(); !image.isNull() && image.save(shot.file)) {
      result.written << shot.file;
    } else {
      result.failed << QStringLiteral("%1 (%2)").arg(name, shot.variant);
    }
    for (QWidget* shown : windows) collectMarkupLabels(name, shown, result.markupLabels);
  }
  // A dialog's sizes are seen as built, not again in the switch pass (no switch meets it).
  if (view && view->window() != window.get() && !shots.isEmpty() && !shots.front().switchesLanguage)
    seeDialogAtSizes(name, shots.front(), view->window(), window.get(), result);
  window.reset();
  settle();
}

void GalleryRenderer::seeDialogAtSizes(const QString& name, const Shot& shot, QWidget* dialog, QWidget* window,
                                       Result& result) {
  for (const QSize& size : dialogSizes_) {
    // Fixed, so that no layout of the scene's keeps the window larger.
    window->setFixedSize(size);
    settle();
    const QString sizeName = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    if (inspector_) {
      if (dialogInspector_) dialogInspector_(name, shot.variant + QStringLiteral(", ") + sizeName, dialog, window);
      continue;
    }
    const QFileInfo file(shot.file);
    const QString sized = file.dir().filePath(file.fileName().replace(name + u'_', name + u'_' + sizeName + u'_'));
    if (const QImage image = dialog->grab().toImage(); image.isNull() || !image.save(sized))
      result.failed << QStringLiteral("%1 (%2, %3)").arg(name, shot.variant, sizeName);
  }
}
