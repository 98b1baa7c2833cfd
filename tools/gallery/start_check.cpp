#include "gallery/start_check.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char kOpensAtStart[] = "qdOpensAtStart";

}  // namespace

void StartCheck::mark(QWidget* window) { window->setProperty(kOpensAtStart, true); }

QList<LayoutCheck::Finding> StartCheck::inspect(const QWidget* root) {
  if (!root->property(kOpensAtStart).toBool()) return {};
  QList<LayoutCheck::Finding> findings;
  const auto check = [&](const QScrollBar* bar, const QWidget* view) {
    if (bar->value() == bar->minimum()) return;
    findings.append(
        {LayoutCheck::Kind::NotAtStart, LayoutCheck::pathOf(view, root),
         QStringLiteral("%1 scrolled to %2 of %3..%4")
             .arg(bar->orientation() == Qt::Horizontal ? QStringLiteral("sideways") : QStringLiteral("down"))
             .arg(bar->value())
             .arg(bar->minimum())
             .arg(bar->maximum()),
         QSize(0, 0), QSize(0, 0)});
  };
  // A scroll area's bars count while the area shows, whether or not a bar
  // does (one kept off still moves the view); a bar of its own (a list's
  // strip beneath its columns) while it shows.
  QSet<const QScrollBar*> ofAreas;
  for (const QAbstractScrollArea* area : root->findChildren<QAbstractScrollArea*>()) {
    ofAreas << area->horizontalScrollBar() << area->verticalScrollBar();
    if (!area->isVisible() || area->window() != root) continue;
    check(area->horizontalScrollBar(), area);
    check(area->verticalScrollBar(), area);
  }
  for (const QScrollBar* bar : root->findChildren<QScrollBar*>())
    if (!ofAreas.contains(bar) && bar->isVisible() && bar->window() == root) check(bar, bar);
  return findings;
}
