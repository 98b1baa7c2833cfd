#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

// Reads a built view the way a user sees it and names what is wrong with it:
// texts cut by their widget (labels, buttons, check boxes, line edits and
// their placeholders, combo boxes, header sections, item view cells), children
// sticking out of their parent, sibling texts over each other, texts too close
// to a text or field beside them, scroll bars (stray ones, and any lying over
// a text), and in English Chinese text that is not data.
//
// Only what shows is read: hidden widgets and those scrolled out of a scroll
// area's view are skipped. Texts a widget, a title row or a delegate paints
// itself are read from what it paints, at the size it paints them. A text cut
// on purpose passes where it is marked through Eliding
// (widgets/style/eliding.h) and hovering over it shows it whole; a
// placeholder never does, since it states what the field takes. Texts beside
// each other are compared wherever they stand in the window (a figure in a
// cell of its own against the next cell's) and whoever paints them (two
// figures of one bar, two cells of one row), a text another widget lies over
// (a pop-up) left out, and the letters of a word one widget paints one at a
// time (a picture code) taken as the word.
class LayoutCheck {
 public:
  // MissedKey: a text key that English tables lack, shown in Chinese
  // (Texts::missedKeys); its path is "Texts::tr" and it has no sizes.
  // Switched: after a live language switch a view shows a text, or puts it,
  // otherwise than a fresh build in that language (SwitchedView).
  // Unreachable: a control the window or a box around it cuts, that no
  // scroll area brings into view (ReachCheck).
  // ScrolledFrame: a control of a window's frame (WindowFramePart) that a
  // scroll area holds, so that it scrolls away with the content (ReachCheck).
  // NoRowShown: a list with rows of data whose view the boxes around it
  // leave lower than one row, however it is scrolled (ReachCheck).
  // UnderScrollBar: a text a scroll bar lies over, where no scrolling brings
  // it out from under the bar (a tab row's bar across its titles).
  // NotAtStart: a scroll bar away from its start in a window whose page
  // has just opened (StartCheck).
  // Touching: a text closer than a few pixels to a text or a field beside it
  // on its line, painted or not, in any widget of the window.
  // Contrast, SmallText: a text that reads too faintly or too small (TextLookCheck).
  enum class Kind {
    CutText,
    CutCell,
    Outside,
    Overlap,
    Touching,
    ScrollBar,
    UnderScrollBar,
    Chinese,
    MissedKey,
    Switched,
    Unreachable,
    ScrolledFrame,
    NoRowShown,
    NotAtStart,
    Contrast,
    SmallText
  };

  struct Finding {
    Kind kind;
    QString path;  // the widget's path from its window, "Class#objectName/..."
    QString text;
    QSize size;    // the room the text has (or the widget's size)
    QSize needed;  // the room it needs (or its parent's size)
  };

  // `dataTexts`: names the view shows as data (stocks, banks, customers),
  // which may be Chinese in English.
  LayoutCheck(bool english, QStringList dataTexts);

  // A text the check read and where it is drawn, in the root's coordinates.
  struct Shown {
    QString path;
    QString text;
    QRect at;
  };

  // Every finding under the window `root` (a window or a dialog over it).
  // `stage`: a window that holds views at any size they are given (the
  // gallery's), whose children are not held to its bounds. `shown`, where
  // given, gets every text read.
  QList<Finding> inspect(QWidget* root, const QWidget* stage = nullptr, QList<Shown>* shown = nullptr) const;

  static QString kindName(Kind kind);
  // "Class#objectName/..." from `root` down to `widget`.
  static QString pathOf(const QWidget* widget, const QWidget* root);
  // One line: "<kind> <scene>: <path> "<text>" <w>x<h>, needs <w>x<h>"
  // (no sizes where the finding has none).
  static QString describe(const QString& scene, const Finding& finding);
  // The same without the sizes: what an allow-list names.
  static QString key(const QString& scene, const Finding& finding);

 private:
  bool english_;
  QStringList dataTexts_;
};
