#pragma once

#include "widgets/style/text_fitting.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QStyledItemDelegate>

// Draws the action cell of an algorithmic order: its links as underlined
// texts in their colours, centred 12 px apart or spread evenly over the
// cell, the text shrunk (down to the smallest size) where a narrow cell would
// bring them closer than kMinGap. The layout of a set of links in a cell
// size is worked out once and kept; `linkAt` hit-tests a tap against the
// same layout.
class AlgoLinkDelegate final : public QStyledItemDelegate {
 public:
  static constexpr int kGap = 12;
  // Around each link before the text shrinks: the gap a text keeps from the
  // next ("Orders" 4 px from "Terminate" read as one).
  static constexpr int kMinGap = TextFitting::kLabelGap;

  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The link kind under `pos` in the cell `cell` of `index`; -1 for none.
  int linkAt(const QModelIndex& index, const QRect& cell, const QPoint& pos, const QFont& font) const;
  // The narrowest cell that holds every link of a row (all four, or the two
  // without the stops) side by side at the smallest size, kMinGap apart.
  static int minimumWidth(const QFont& font, bool withoutStops);
  // The texts drawn for the link kinds, in the language in force.
  static QString textOf(int kind);
  static QColor colorOf(int kind);
  // Forgets the laid-out cells (a language change).
  void forgetLayouts() { layouts_.clear(); }

 private:
  struct Placed {
    int kind;
    QRect box;  // relative to the cell's top left
  };
  struct Layout {
    int pixelSize = 0;
    QList<Placed> links;
  };
  const Layout& layout(const QModelIndex& index, const QSize& cell, const QFont& font) const;

  mutable QHash<QString, Layout> layouts_;
};
