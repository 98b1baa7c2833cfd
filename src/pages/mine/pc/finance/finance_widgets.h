#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QLabel;
class QLayout;
class QPushButton;
class QWidget;

// Small pieces the financing dialogs share.
namespace FinanceWidgets {

// A flat button: `ground`, label `textColor` at 14 pixels, corners of
// radius 2, `width` × `height`; no focus, so Enter confirms nothing by accident.
QPushButton* filledButton(const QString& text, const QColor& ground, const QColor& textColor, int width, int height,
                          QWidget* parent);
// Gives a button made by filledButton another ground and label colour.
void setFilledLook(QPushButton* button, const QColor& ground, const QColor& textColor);
// A wrapped paragraph with its own line height (1.0 = the font's): the text
// of `templateText` with its "%s" filled by `values`. Both are escaped, so
// a server's value never reads as markup.
QLabel* paragraph(const QString& templateText, const QStringList& values, double lineHeight, int pixels,
                  const QColor& color, QWidget* parent);
// The rich text such a paragraph holds.
QString paragraphHtml(const QString& templateText, const QStringList& values, double lineHeight);
// `widget` in a column of its own with these margins: labels keep their
// text box as laid out, whatever their style does to contents margins.
QLayout* inset(QWidget* widget, int left, int top, int right, int bottom);
// A line under a dialog's title bar.
QWidget* divider(const QColor& color, QWidget* parent);
// An amount as the letters and estimates show it: two decimals with
// separators; a text that is no number as it stands.
QString money(double value);
QString money(const QString& text);

}  // namespace FinanceWidgets
