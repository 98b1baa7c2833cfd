#pragma once

#include <QColor>
#include <QString>

class DialogButton;
class QFont;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QWidget;

// The label-and-value rows of the order dialogs: plain-text labels (names
// and codes come from the server) in the theme's colours.
namespace TradeDialogRows {

QLabel* label(QWidget* parent, const QString& text, const QColor& color, int fontSize);
// A caption in the secondary colour followed by a value; answers the value.
QLabel* addPair(QHBoxLayout* row, QWidget* parent, const QString& caption, const QString& value,
                const QColor& valueColor, int fontSize);
// "取消" and "确定" side by side, centred, at the foot of `column`; neither
// is a default button that Return would press. "取消" closes `dialog`.
struct Buttons {
  DialogButton* cancel;
  DialogButton* confirm;
};
Buttons addCancelAndConfirm(QVBoxLayout* column, QWidget* panel, QWidget* dialog, int spacing, int bottom);

// `text` laid out at `width`, cut after `lines` lines with "…" at the end
// of the last one kept.
QString elideToLines(const QString& text, const QFont& font, int width, int lines);

}  // namespace TradeDialogRows
