#pragma once

#include "gallery/layout_check.h"

#include <QHash>
#include <QList>
#include <QString>

class QWidget;

// A view switched live to a language against one built fresh in it: after the
// switch it shows the same texts at the same places, or the switch left
// something of the old language behind (a text, a width chosen for it).
namespace SwitchedView {

// A Switched finding for each widget whose texts differ in text or place,
// naming what it shows and what the fresh build shows there.
QList<LayoutCheck::Finding> compare(const QList<LayoutCheck::Shown>& fresh, const QList<LayoutCheck::Shown>& switched);

// The gallery's side: keeps what each scene's fresh builds in the dark theme
// show, and compares each switched build (a variant "dark, <built> > <shown>
// ...", see GalleryRenderer::switchLanguagesToo) with the fresh build of the
// language it shows.
class Memory {
 public:
  // The findings for the window `root` of a scene's build, read as `shown`;
  // none for a fresh build, which is kept.
  QList<LayoutCheck::Finding> take(const QString& scene, const QString& variant, const QWidget* root,
                                   const QList<LayoutCheck::Shown>& shown);

 private:
  QHash<QString, QList<LayoutCheck::Shown>> fresh_;
};

}  // namespace SwitchedView
