/*
 * Checks a shown dialog against the window it lies in and returns what falls outside. The panel is
 * tested first, then the title bar and close button found among its visible descendants, and the
 * findings of ReachCheck are added at the end. A widget that is not a Dialog, or a null pointer,
 * gives an empty list.
 */
#include "gallery/dialog_pass.h"

#include "gallery/reach_check.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/dialog/dialog.h"

#include <QAbstractScrollArea>
#include <QWidget>

namespace {

// Walks up the parents and stops before root, so a scroll area that is root itself does not count.
bool scrolls(const QWidget* widget, const QWidget* root) {
  for (const QWidget* at = widget->parentWidget(); at && at != root; at = at->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(at)) return true;
  return false;
}

}  // namespace

QList<LayoutCheck::Finding> DialogPass::inspect(QWidget* window) {
  auto* dialog = dynamic_cast<Dialog*>(window);
  if (!dialog) return {};
  QList<LayoutCheck::Finding> findings;
  const QRect inWindow = window->rect();
  const auto outside = [&](const QWidget* part, const QString& what) {
    // Mapped to window coordinates, since a part's own position is relative to its parent. A part
    // 40 wide at x 780 in a window 800 wide is reported.
    const QRect at(part->mapTo(window, QPoint(0, 0)), part->size());
    if (inWindow.contains(at) && !scrolls(part, window)) return;
    findings.append({LayoutCheck::Kind::Outside, LayoutCheck::pathOf(part, window),
                     QStringLiteral("%1 at %2,%3%4")
                         .arg(what)
                         .arg(at.x())
                         .arg(at.y())
                         .arg(scrolls(part, window) ? QStringLiteral(", scrolled with the content") : QString()),
                     part->size(), window->size()});
  };
  outside(dialog->panel(), QStringLiteral("the panel"));
  // The title bar and its cross stay in view, above anything that scrolls.
  // (Neither has a meta-object of its own for findChildren to pick it by.)
  for (const QWidget* part : dialog->panel()->findChildren<QWidget*>()) {
    if (!part->isVisible()) continue;
    if (dynamic_cast<const BaseDialogTitleBar*>(part)) outside(part, QStringLiteral("the title bar"));
    if (dynamic_cast<const CrossButton*>(part)) outside(part, QStringLiteral("the close button"));
  }
  findings += ReachCheck::inspect(window);
  return findings;
}
