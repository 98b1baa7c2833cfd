#include "gallery/gallery_renderer.h"

#include "common/theme_utils.h"
#include "gallery/still_clock.h"
#include "utils/seams/random_source.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/translation/texts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QRandomGenerator>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

constexpr quint32 kPictureSeed = 58;

StillClock*& activeClock() {
  static StillClock* clock = nullptr;
  return clock;
}

void settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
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

void GalleryRenderer::add(const QString& name, Scene scene) { scenes_.append({name, std::move(scene)}); }

void GalleryRenderer::inspectInstead(Inspector inspector) { inspector_ = std::move(inspector); }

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
  IClock* const storedClock = Seams::setClock(&clock);
  QRandomGenerator* const storedRandom = Seams::setRandom(&random);
  activeClock() = &clock;
  const int storedFlashTime = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(0);
  const qint64 storedTheme = SharedPrefs::getInt(PrefKeys::kTopicColor, 2);
  const QString storedLocale = Texts::localeName();
  for (const auto& [theme, value] : {std::pair{"dark", 2}, std::pair{"light", 1}}) {
    SharedPrefs::setInt(PrefKeys::kTopicColor, value);
    ThemeUtils::changeTheme();
    for (const char* locale : {"zh_CN", "en_US"}) {
      Texts::setLocale(QString::fromLatin1(locale));
      for (qsizetype i = partIndex_; i < scenes_.size(); i += partCount_) {
        const auto& [name, scene] = scenes_[i];
        if (!wanted(name)) continue;
        if (reset_) reset_();
        clock.reset();
        random.seed(kPictureSeed);
        const QString file = QDir(folder_).filePath(
            QStringLiteral("%1_%2_%3.png").arg(name, QLatin1String(theme), QLatin1String(locale)));
        if (renderOne(name, QStringLiteral("%1, %2").arg(QLatin1String(theme), QLatin1String(locale)), scene, file,
                      result))
          result.written << file;
        else
          result.failed << QStringLiteral("%1 (%2, %3)").arg(name, QLatin1String(theme), QLatin1String(locale));
      }
    }
  }
  SharedPrefs::setInt(PrefKeys::kTopicColor, storedTheme);
  ThemeUtils::changeTheme();
  if (storedLocale.isEmpty())
    Texts::clearLocale();
  else
    Texts::setLocale(storedLocale);
  settle();
  QApplication::setCursorFlashTime(storedFlashTime);
  activeClock() = nullptr;
  Seams::setRandom(storedRandom);
  Seams::setClock(storedClock);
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

bool GalleryRenderer::renderOne(const QString& name, const QString& variant, const Scene& scene, const QString& file,
                                Result& result) {
  // A fresh window per view: views built for one theme never leak into the next.
  auto window = std::make_unique<QWidget>();
  window->setAutoFillBackground(true);
  window->resize(kWindowWidth, kWindowHeight);
  window->show();
  settle();
  QWidget* view = scene(window.get());
  if (!view) return false;
  view->ensurePolished();
  settle();
  QList<QWidget*> windows{window.get()};
  if (view->window() != window.get()) windows << view->window();
  bool saved = true;
  if (inspector_) {
    for (QWidget* shown : windows) inspector_(name, variant, shown, window.get());
  } else {
    const QImage image = view->grab().toImage();
    saved = !image.isNull() && image.save(file);
  }
  for (QWidget* shown : windows) collectMarkupLabels(name, shown, result.markupLabels);
  window.reset();
  settle();
  return saved;
}
