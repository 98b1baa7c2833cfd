/*
 * Compares the texts a view shows after a live language switch with those of a fresh build, widget
 * by widget, and reports the differences on both sides. Memory splits the variant's name to tell
 * the two kinds of build apart: a fresh one is stored, a switched one is compared with the stored
 * one. The fresh build of a language must therefore be taken before a switch to it.
 */
#include "gallery/switched_view.h"

#include <QMap>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace {

// Differences named in one finding at most; the rest are counted.
constexpr qsizetype kNamed = 3;

QString placed(const LayoutCheck::Shown& shown) {
  return QStringLiteral("\"%1\" %2x%3 at %4,%5")
      .arg(shown.text)
      .arg(shown.at.width())
      .arg(shown.at.height())
      .arg(shown.at.x())
      .arg(shown.at.y());
}

bool sameShown(const LayoutCheck::Shown& a, const LayoutCheck::Shown& b) { return a.text == b.text && a.at == b.at; }

QMap<QString, QList<LayoutCheck::Shown>> byPath(const QList<LayoutCheck::Shown>& texts) {
  QMap<QString, QList<LayoutCheck::Shown>> paths;
  for (const LayoutCheck::Shown& shown : texts) paths[shown.path].append(shown);
  return paths;
}

// What only `from` holds, each text matched once.
QList<LayoutCheck::Shown> without(QList<LayoutCheck::Shown> from, QList<LayoutCheck::Shown> other) {
  // `other` is a copy that is used up, so repeated texts count: two equal texts against one leave
  // one over.
  QList<LayoutCheck::Shown> left;
  for (const LayoutCheck::Shown& shown : from) {
    const auto match =
        std::find_if(other.begin(), other.end(), [&shown](const LayoutCheck::Shown& o) { return sameShown(shown, o); });
    if (match == other.end())
      left.append(shown);
    else
      other.erase(match);
  }
  return left;
}

QString listed(const QList<LayoutCheck::Shown>& texts) {
  if (texts.isEmpty()) return QStringLiteral("nothing");
  QStringList named;
  for (qsizetype i = 0; i < std::min(texts.size(), kNamed); ++i) named << placed(texts[i]);
  // Five texts give three named and "2 more".
  if (texts.size() > kNamed) named << QStringLiteral("%1 more").arg(texts.size() - kNamed);
  return named.join(QStringLiteral(", "));
}

}  // namespace

namespace SwitchedView {

QList<LayoutCheck::Finding> compare(const QList<LayoutCheck::Shown>& fresh, const QList<LayoutCheck::Shown>& switched) {
  const QMap<QString, QList<LayoutCheck::Shown>> freshPaths = byPath(fresh);
  const QMap<QString, QList<LayoutCheck::Shown>> switchedPaths = byPath(switched);
  QStringList paths = freshPaths.keys() + switchedPaths.keys();
  paths.removeDuplicates();
  // Sorted so that findings come in the same order on every run, with paths that only one side has
  // among them.
  std::sort(paths.begin(), paths.end());
  QList<LayoutCheck::Finding> findings;
  for (const QString& path : paths) {
    const QList<LayoutCheck::Shown> shownOnly = without(switchedPaths.value(path), freshPaths.value(path));
    const QList<LayoutCheck::Shown> freshOnly = without(freshPaths.value(path), switchedPaths.value(path));
    if (shownOnly.isEmpty() && freshOnly.isEmpty()) continue;
    // The two-argument arg() fills both places in one pass, so a '%1' within a shown text is not
    // replaced. A side with nothing left over gives an invalid size.
    findings.append({LayoutCheck::Kind::Switched, path,
                     QStringLiteral("shows %1; built fresh: %2").arg(listed(shownOnly), listed(freshOnly)),
                     shownOnly.isEmpty() ? QSize() : shownOnly.first().at.size(),
                     freshOnly.isEmpty() ? QSize() : freshOnly.first().at.size()});
  }
  return findings;
}

QList<LayoutCheck::Finding> Memory::take(const QString& scene, const QString& variant, const QWidget* root,
                                         const QList<LayoutCheck::Shown>& shown) {
  static const QString kSwitch = QStringLiteral(" > ");
  const QStringList steps = variant.split(kSwitch);
  const QString theme = steps.first().section(u',', 0, 0);
  if (theme != QLatin1String("dark")) return {};
  // Both forms end in the language shown: "dark, zh" gives zh, and "dark, zh > en" gives en.
  const QString language = steps.last().section(u',', -1).trimmed();
  const QString key = QStringLiteral("%1|%2|%3").arg(scene, language, LayoutCheck::pathOf(root, root));
  if (steps.size() == 1) {
    fresh_.insert(key, shown);
    return {};
  }
  // With no fresh build under this key the stored list is empty, and each text shown is reported
  // as a difference.
  return compare(fresh_.value(key), shown);
}

}  // namespace SwitchedView
