#pragma once

#include <QScrollArea>
#include <QStringList>

#include <functional>

class QWidget;

// The pop-up list of a drop-down chooser: one 30-px row per choice in the
// panel colour, scrolling when the overlay is lower than its rows. A tap
// reports the row's index; the caller stores the choice and closes the
// overlay (showBelow does both through the pop-up layer).
class AlgoSelectPop final : public QScrollArea {
  Q_OBJECT
 public:
  // `texts` are keys of the text tables.
  AlgoSelectPop(const QStringList& texts, std::function<void(int)> onSelect, QWidget* parent = nullptr);

  // Where the list stands, from the chooser's top-left corner.
  struct Placement {
    int xOffset = 0;
    int yOffset = 0;
    int width = 0;
    int height = 0;
  };
  // Shows a list for `anchor` on the pop-up layer of its window; a choice
  // calls `onSelect` and closes the layer, a tap outside closes it without a
  // choice. Nothing shows when the anchor is gone or not on the screen.
  static bool showBelow(QWidget* anchor, const QStringList& texts, std::function<void(int)> onSelect,
                        const Placement& placement);

  int rowCount() const { return rows_.size(); }
  QWidget* row(int index) const { return rows_.value(index); }

 private:
  QList<QWidget*> rows_;
};
