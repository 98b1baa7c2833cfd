#include "gallery/gallery_renderer.h"

#include "common/theme_utils.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/translation/texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

void settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

}  // namespace

GalleryRenderer::GalleryRenderer(QString folder) : folder_(std::move(folder)) {}

void GalleryRenderer::add(const QString& name, Scene scene) { scenes_.append({name, std::move(scene)}); }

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
        const QString file = QDir(folder_).filePath(
            QStringLiteral("%1_%2_%3.png").arg(name, QLatin1String(theme), QLatin1String(locale)));
        if (renderOne(name, scene, file, result.markupLabels))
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

bool GalleryRenderer::renderOne(const QString& name, const Scene& scene, const QString& file,
                                QStringList& markupLabels) {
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
  const QImage image = view->grab().toImage();
  const bool saved = !image.isNull() && image.save(file);
  collectMarkupLabels(name, window.get(), markupLabels);
  if (view->window() != window.get()) collectMarkupLabels(name, view->window(), markupLabels);
  window.reset();
  settle();
  return saved;
}
