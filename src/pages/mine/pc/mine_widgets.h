#pragma once

#include "common/style_text.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QWidget>

class QListView;

// Small pieces the mine page's views share.
namespace MineWidgets {

// The application font at `pixels` pixels.
inline QFont pixelFont(int pixels, bool bold = false) { return StyleText::pixelFont(pixels, bold); }
// A label of plain text at `pixels` pixels in `color`.
QLabel* label(const QString& text, int pixels, const QColor& color, QWidget* parent, bool bold = false);
// Sets the text only when it changed; answers whether it did.
bool setTextIfChanged(QLabel* label, const QString& text);
// Fills `widget` with the page ground of the theme in force (again after a
// theme switch).
void fillBackground(QWidget* widget);
// Sets the text colour only when it changed.
void setColor(QLabel* label, const QColor& color);
// Makes `list` a pop-up choice list: uniform rows painted by its delegate on
// `ground`, no frame, no sideways scrolling, nothing edited or selected.
void setUpChoiceList(QListView* list, const QColor& ground);

}  // namespace MineWidgets

// A straight line `thickness` pixels thick in the divider colour, horizontal
// or vertical.
class MineDivider final : public QWidget {
 public:
  MineDivider(Qt::Orientation orientation, QWidget* parent, int thickness = 1);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
