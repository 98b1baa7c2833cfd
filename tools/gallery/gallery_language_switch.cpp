#include "gallery/gallery_renderer.h"

#include "utils/translation/texts.h"

#include <QDir>
#include <QWidget>

bool GalleryRenderer::meetsLanguageSwitch(AtSwitch atSwitch, const QWidget* view, const QWidget* window) {
  switch (atSwitch) {
    case AtSwitch::ByWindow: return view->window() == window;
    case AtSwitch::Never: return false;
    case AtSwitch::Shown: return true;
  }
  return false;
}

// The language switch pass of the renderer (gallery_renderer.h): a view built
// in one language follows a live switch as a fresh build in the other shows it.
void GalleryRenderer::switchLanguages(Result& result, const std::function<bool(const QString&)>& wanted,
                                      const std::function<void()>& prepare) {
  const QString chinese = QStringLiteral("zh_CN");
  const QString english = QStringLiteral("en_US");
  for (const QString& built : {chinese, english}) {
    const QString other = built == chinese ? english : chinese;
    for (qsizetype i = partIndex_; i < scenes_.size(); i += partCount_) {
      const Entry& entry = scenes_[i];
      if (!wanted(entry.name) || entry.atSwitch == AtSwitch::Never) continue;
      // The switch announced for a scene before is long handled: each build
      // starts in its language as a fresh one does.
      switchTo_(built);
      prepare();
      const QString there = QStringLiteral("%1_dark_%2_to_%3").arg(entry.name, built, other);
      const QString back = QStringLiteral("%1_to_%2").arg(there, built);
      renderOne(entry,
                {{[this, other] {
                    switchTo_(other);
                    settleFrames();
                  },
                  QStringLiteral("dark, %1 > %2").arg(built, other),
                  QDir(folder_).filePath(there + QStringLiteral(".png")), true},
                 {[this, built] {
                    switchTo_(built);
                    settleFrames();
                  },
                  QStringLiteral("dark, %1 > %2 > %1").arg(built, other),
                  QDir(folder_).filePath(back + QStringLiteral(".png")), true}},
                result);
    }
  }
}
