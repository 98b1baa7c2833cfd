#include "gallery/layout_check.h"

#include "gallery/painted_text_recorder.h"
#include "gallery/reach_check.h"
#include "gallery/text_room.h"
#include "pages/main/main_page.h"
#include "utils/common/grapheme_text.h"
#include "utils/translation/texts.h"
#include "widgets/style/eliding.h"
#include "widgets/style/sideways_scroll.h"
#include "widgets/style/thin_scroll_bars.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemDelegate>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <QWidget>

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

using Finding = LayoutCheck::Finding;
using Kind = LayoutCheck::Kind;

// Rows of an item view read at most: the rest lie below any view's height.
constexpr int kMaxRows = 400;
// The least room between a text and what stands beside it on its line.
constexpr int kLeastGap = 6;
// Painted texts stand where their advances put them, in 64ths of a pixel;
// what is off by less comes of mapping them into the window.
constexpr qreal kGapRounding = 1.0 / 64;
// Overflow of a scroll area's content that no design scrolls for.
constexpr int kSmallOverflow = 24;
// The least a text cut on purpose shows of itself, in characters as wide as
// a Latin letter (a Chinese one counts two): "订…", "O…" or "Under…" name
// nothing a customer can read, whatever hovering over them shows.
constexpr int kFewestShown = 6;
constexpr QChar kEllipsis(0x2026);

QString className(const QObject* object) {
  const char* mangled = typeid(*object).name();
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return QString::fromLatin1(status == 0 && name ? name.get() : mangled);
}

}  // namespace

QString LayoutCheck::pathOf(const QWidget* widget, const QWidget* root) {
  QStringList parts;
  for (const QWidget* at = widget; at && at != root; at = at->parentWidget()) {
    QString part = className(at);
    if (!at->objectName().isEmpty()) part += u'#' + at->objectName();
    parts.prepend(part);
  }
  parts.prepend(className(root) + (root->objectName().isEmpty() ? QString() : u'#' + root->objectName()));
  return parts.join(u'/');
}

namespace {

// Qt's own parts of composite widgets (a scroll area's bars and viewport, a
// calendar's navigation) are laid out by Qt, not by the view.
bool qtInternal(const QWidget* widget) { return widget->objectName().startsWith(QLatin1String("qt_")); }

bool isViewport(const QWidget* widget) {
  const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
  return area && area->viewport() == widget;
}

// A scroll bar over content that overflows its view by a few pixels is an
// accident of the layout (rows sized before the other bar took its room, a
// form a little taller than its box); content that scrolls on purpose
// overflows by more. Across a strip of fixed height (a tab row) any
// horizontal bar covers what the strip was made to show.
bool accidentalScrollBar(const QAbstractScrollArea* area, const QScrollBar* bar) {
  const bool across = bar->orientation() == Qt::Horizontal;
  // A dialog or a window's body larger than its window scrolls, by however
  // little; sideways only in a window narrower than the pages are laid out
  // for (a page that a wider window scrolls sideways hides its right side).
  if (ThinScrollBars::fitsWindow(area)) return across && area->window()->width() >= MainPage::kSmallestLaidOut.width();
  if (across && area->minimumHeight() == area->maximumHeight()) return true;
  // Rows wider than the view on purpose scroll by however little they overflow.
  if (across && SidewaysScroll::isMarked(area)) return false;
  const int extent = across ? area->viewport()->width() : area->viewport()->height();
  // In the bar's own units (items where a view scrolls per item): a page is the view's extent.
  const int overflow = (bar->maximum() - bar->minimum()) * extent / std::max(1, bar->pageStep());
  return overflow <= std::max(kSmallOverflow, extent / 10);
}

// A view that paints its own texts: a header that paints its sections, a
// view whose cells some delegate of its own paints. Its texts are read from
// what it paints, not from the model (the standard header and delegates lay
// the model's texts out as the style does, which the section and cell checks
// read).
bool paintsItself(const QAbstractItemView* view) {
  if (const auto* header = qobject_cast<const QHeaderView*>(view)) return typeid(*header) != typeid(QHeaderView);
  const auto custom = [](const QAbstractItemDelegate* delegate) {
    return delegate && typeid(*delegate) != typeid(QStyledItemDelegate) && typeid(*delegate) != typeid(QItemDelegate);
  };
  if (custom(view->itemDelegate())) return true;
  const int columns = view->model() ? view->model()->columnCount(view->rootIndex()) : 0;
  for (int column = 0; column < columns; ++column) {
    if (custom(view->itemDelegateForColumn(column))) return true;
  }
  return false;
}

// A run of glyphs reaching past `edge` sideways by more than a pixel of
// rounding.
bool reachesPast(const QRectF& box, const QRectF& edge) {
  constexpr qreal kRounding = 1.0;
  return box.left() < edge.left() - kRounding || box.right() > edge.right() + kRounding;
}

// A run whose ink `edge` cuts at its top or bottom (a third line of a title
// in a two-line row), beyond the anti-aliased edge no one sees.
bool inkPast(const PaintedText& text, const QRectF& edge) {
  constexpr qreal kUnseenEdge = 2.0;
  return !text.ink.isEmpty() &&
         (text.ink.top() < edge.top() - kUnseenEdge || text.ink.bottom() > edge.bottom() + kUnseenEdge);
}

bool cutBy(const PaintedText& text, const QRectF& edge) { return reachesPast(text.box, edge) || inkPast(text, edge); }

bool wideCharacter(char32_t c) {
  switch (QChar::script(c)) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul: return true;
    default: return (c >= 0x3000 && c <= 0x303f) || (c >= 0xff01 && c <= 0xff60);
  }
}

// What a cut text shows of itself beside its ellipsis, counted as kFewestShown counts.
int shownCharacters(const QString& cut) {
  const QString shown = QString(cut).remove(kEllipsis);
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, shown);
  int count = 0;
  for (qsizetype at = 0, next = graphemes.toNextBoundary(); next > 0; at = next, next = graphemes.toNextBoundary()) {
    const char32_t first = QStringView(shown).mid(at, next - at).toUcs4().value(0);
    if (!QChar::isSpace(first)) count += wideCharacter(first) ? 2 : 1;
  }
  return count;
}

// What `widget` shows on hover at `at`: the tooltip its help event there
// brings up, as plain text; empty where it shows none.
QString hoverText(QWidget* widget, QPoint at) {
  // A tip of the check's own stands until the widget shows its own; left
  // standing, the widget showed none (it hid the tip or let the event pass).
  static const QString kNoTip = QStringLiteral("(the layout check's own tip)");
  const QPoint global = widget->mapToGlobal(at);
  QToolTip::showText(global, kNoTip, widget);
  QHelpEvent help(QEvent::ToolTip, at, global);
  QCoreApplication::sendEvent(widget, &help);
  const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
  // Qt's tip would stand a while after hideText(), a window of the scene's.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QLatin1String("qtooltip_label")) delete window;
  }
  if (shown == kNoTip || !Qt::mightBeRichText(shown)) return shown == kNoTip ? QString() : shown;
  QTextDocument document;
  document.setHtml(shown);
  return document.toPlainText();
}

// Whether `hover` is the whole of `cut`, a text cut with an ellipsis (at its
// end, start or middle).
bool wholeOf(const QString& hover, const QString& cut) {
  const qsizetype ellipsis = cut.indexOf(QChar(0x2026));
  if (ellipsis < 0 || hover == cut || hover.size() < cut.size()) return false;
  return hover.startsWith(cut.left(ellipsis).trimmed()) && hover.endsWith(cut.mid(ellipsis + 1).trimmed());
}

// A view's cells scroll under its edges, and so do the titles of a strip
// that scrolls sideways with the view.
bool scrollsSideways(const QWidget* widget) { return isViewport(widget) || Eliding::isScrolledStrip(widget); }

struct ShownText {
  const QWidget* widget;
  QString text;
  QRect drawn;  // in the parent's coordinates (in the root's where said)
};

// A text or a field's edge that stands beside others on its line, in the
// root's coordinates; a painted text where its run's advance lies, to the
// fraction of a pixel it was painted at.
struct BesideText {
  const QWidget* widget;
  QString text;
  QRectF drawn;
};

class Walker {
 public:
  Walker(QWidget* root, const QWidget* stage, bool english, const QStringList& dataTexts, QList<Finding>& out,
         QList<LayoutCheck::Shown>* shown)
      : root_(root), stage_(stage), english_(english), dataTexts_(dataTexts), out_(out), shown_(shown) {}

  void walk(QWidget* parent, const QRect& clip) {
    QList<ShownText> texts;
    for (QObject* object : parent->children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (!child || child->isWindow() || !child->isVisible()) continue;
      const QRect inRoot(child->mapTo(root_, QPoint(0, 0)), child->size());
      const QRect shown = clip & inRoot;
      if (shown.isEmpty()) continue;  // scrolled away or of no size
      checkPlacement(parent, child);
      if (const auto* area = qobject_cast<const QAbstractScrollArea*>(child)) noteScrollBars(area, shown);
      clip_ = shown;
      paintedOnly_ = false;
      const std::optional<ShownText> text = checkTexts(child);
      if (text) {
        texts.append(*text);
        beside(child, text->text, QRectF(text->drawn.translated(inRoot.topLeft() - child->pos())));
      }
      // A field's edge is drawn around its text; a widget that paints texts
      // and nothing around them (a figure) has no edge.
      if ((!text && !paintedOnly_ && drawsItsOwnBox(child)) || isFramedField(child))
        beside(child, QString(), QRectF(inRoot));
      walk(child, shown);
    }
    checkOverlaps(texts);
  }

  // Texts closer than kLeastGap to a text or a field beside them on their
  // line, once the walk is done: wherever each stands in the window (two
  // figures in cells of their own read as one as much as two labels of one
  // row do).
  void checkTouching() {
    // By their left edge, so that each text meets only those to its right.
    std::sort(beside_.begin(), beside_.end(),
              [](const BesideText& a, const BesideText& b) { return a.drawn.left() < b.drawn.left(); });
    for (qsizetype i = 0; i < beside_.size(); ++i) {
      const BesideText& left = beside_[i];
      for (qsizetype j = i + 1; j < beside_.size(); ++j) {
        const BesideText& right = beside_[j];
        const qreal gap = right.drawn.left() - left.drawn.right();
        if (gap >= kLeastGap - kGapRounding) break;
        if (gap >= 0) checkPair(left, right, gap);
      }
    }
  }

  // Each text read that a scroll bar of the scroll area around it lies over,
  // once the walk is done: the bar took the room the text was laid out in,
  // and no scrolling of the area brings the text out from under it (a row
  // half under the bar scrolls up, a tab row of fixed height does not). A
  // bar of another area over a text is that area laid over it (a pop-up).
  void checkUnderScrollBars() const {
    for (const ReadText& text : read_) {
      const QAbstractScrollArea* own = scrolledBy(text.widget);
      for (const ShownBar& bar : bars_) {
        if (bar.area != own) continue;
        const QRect under = (text.at & bar.areaClip).adjusted(1, 1, -1, -1) & bar.at;
        const QRect inView = text.at.translated(-own->viewport()->mapTo(root_, QPoint(0, 0)));
        if (under.isEmpty() || ReachCheck::scrollableView(own).contains(inView)) continue;
        const bool across = bar.bar->orientation() == Qt::Horizontal;
        out_.append({Kind::UnderScrollBar, LayoutCheck::pathOf(text.widget, root_),
                     QStringLiteral("%1 under the %2 scroll bar of %3")
                         .arg(text.text, across ? QStringLiteral("horizontal") : QStringLiteral("vertical"),
                              LayoutCheck::pathOf(own, root_).section(u'/', -1)),
                     text.at.size(), under.size()});
      }
    }
  }

 private:
  struct ReadText {
    const QWidget* widget;
    QString text;
    QRect at;  // where it is laid out, in the root's coordinates
  };
  struct ShownBar {
    const QAbstractScrollArea* area;
    const QScrollBar* bar;
    QRect at;        // the part shown, in the root's coordinates
    QRect areaClip;  // the part of its area in view
  };

  // The scroll area nearest around `widget`'s texts: the widget itself (a
  // header reads its sections on itself) or the one whose view holds it.
  const QAbstractScrollArea* scrolledBy(const QWidget* widget) const {
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(widget)) return area;
    for (const QWidget* at = widget; at && at != root_; at = at->parentWidget()) {
      const auto* area = qobject_cast<const QAbstractScrollArea*>(at->parentWidget());
      if (area && area->viewport() == at) return area;
    }
    return nullptr;
  }

  // The bars `area` shows, as far as `clip` (the area's part in view) shows them.
  void noteScrollBars(const QAbstractScrollArea* area, const QRect& clip) {
    for (const QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
      if (!bar->isVisible()) continue;
      const QRect at = QRect(bar->mapTo(root_, QPoint(0, 0)), bar->size()) & clip;
      if (!at.isEmpty()) bars_.append({area, bar, at, clip});
    }
  }

  void add(Kind kind, const QWidget* widget, const QString& text, QSize size, QSize needed) {
    out_.append({kind, LayoutCheck::pathOf(widget, root_), text, size, needed});
  }

  // A text cut on purpose (`cut`, as it shows) still shows enough of itself to be read.
  void showsEnough(Kind kind, const QWidget* widget, const QString& cut, const QString& where, QSize size,
                   QSize needed) {
    if (shownCharacters(cut) < kFewestShown)
      add(kind, widget, cut + where + QStringLiteral(" (shows too little of itself)"), size, needed);
  }

  // `at`: in the widget's coordinates.
  void read(const QWidget* widget, const QString& text, const QRect& at) {
    const QRect inRoot = at.translated(widget->mapTo(root_, QPoint()));
    read_.append({widget, text, inRoot});
    if (shown_) shown_->append({LayoutCheck::pathOf(widget, root_), text, inRoot});
  }

  void checkPlacement(const QWidget* parent, const QWidget* child) {
    // A scroll area's content is larger than its view on purpose; a scene
    // gives its view the size it is pictured at, whatever the stage's.
    if (qtInternal(child) || isViewport(parent) || qobject_cast<const QAbstractScrollArea*>(parent) || parent == stage_)
      return;
    if (!parent->rect().contains(child->geometry()))
      add(Kind::Outside, child, QStringLiteral("at %1,%2").arg(child->geometry().x()).arg(child->geometry().y()),
          child->size(), parent->size());
  }

  // Checks the widget's own text and answers where it is drawn.
  std::optional<ShownText> checkTexts(QWidget* widget) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) checkScrollBars(area);
    if (auto* header = qobject_cast<QHeaderView*>(widget)) {
      if (!paintsItself(header)) checkHeader(header);
      return std::nullopt;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
      if (!paintsItself(view)) checkCells(view);
      return std::nullopt;
    }
    const std::optional<TextRoom> room = TextRoom::of(widget);
    if (!room) {
      checkPainted(widget);
      return std::nullopt;
    }
    checkChinese(widget, room->text, room->userText);
    const TextFit fit = room->fit();
    read(widget, room->text, fit.drawn);
    // A placeholder states what the field takes ("6-20 letters or digits"):
    // cut, its rule is lost, whatever hovering shows.
    if (!fit.fits && room->placeholder) {
      add(Kind::CutText, widget, room->text + QStringLiteral(" (placeholder)"), room->room.size(), fit.needed);
      return ShownText{widget, room->text, fit.drawn.translated(widget->pos()) & widget->geometry()};
    }
    if (!fit.fits && !elidesOnPurpose(widget, room->text))
      add(Kind::CutText, widget, room->text, room->room.size(), fit.needed);
    // Cut by Eliding (the text holds its ellipsis) or by Qt (a placeholder).
    if (elidesOnPurpose(widget, room->text) && (!fit.fits || room->text.contains(kEllipsis))) {
      const QString shown = room->text.contains(kEllipsis)
                                ? room->text
                                : QFontMetrics(room->font).elidedText(room->text, Qt::ElideRight, room->room.width());
      showsEnough(Kind::CutText, widget, shown, QString(), room->room.size(), fit.needed);
    }
    if (Eliding::isMarked(widget) && room->text.contains(QChar(0x2026)) && widget->toolTip().isEmpty())
      add(Kind::CutText, widget, room->text + QStringLiteral(" (cut without its whole text as tooltip)"),
          room->room.size(), fit.needed);
    return ShownText{widget, room->text, fit.drawn.translated(widget->pos()) & widget->geometry()};
  }

  static bool elidesOnPurpose(const QWidget* widget, const QString& text) {
    if (!Eliding::isMarked(widget) || widget->toolTip().isEmpty()) return false;
    // Typed text a field scrolls, it cuts nothing on purpose.
    if (qobject_cast<const QLineEdit*>(widget)) return false;
    return widget->toolTip() != text;
  }

  void checkHeader(QHeaderView* header) {
    const QAbstractItemModel* model = header->model();
    if (!model) return;
    for (int visual = 0; visual < header->count(); ++visual) {
      const int logical = header->logicalIndex(visual);
      if (header->isSectionHidden(logical)) continue;
      const std::optional<TextRoom> room = TextRoom::ofSection(header, logical);
      if (!room) continue;
      checkChinese(header, room->text, false, QStringLiteral(" (section %1)").arg(logical));
      const TextFit fit = room->fit();
      read(header, room->text, room->room);
      if (!fit.fits)
        add(Kind::CutText, header, room->text + QStringLiteral(" (section %1)").arg(logical), room->room.size(),
            fit.needed);
    }
  }

  void checkCells(QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    if (!model) return;
    const QModelIndex parent = view->rootIndex();
    const int rows = std::min(model->rowCount(parent), kMaxRows);
    const int columns = model->columnCount(parent);
    const QRect inView = view->viewport()->rect();
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        const QModelIndex index = model->index(row, column, parent);
        const QRect cell = view->visualRect(index);
        if (cell.isEmpty() || !cell.intersects(inView)) continue;
        const std::optional<TextRoom> room = TextRoom::ofCell(view, index, cell);
        if (!room) continue;
        const QString where = QStringLiteral(" (row %1, column %2)").arg(row).arg(column);
        checkChinese(view, room->text, false, where);
        const TextFit fit = room->fit();
        read(view->viewport(), room->text, cell);
        const bool onPurpose = Eliding::isColumnMarked(view, column) &&
                               index.data(Qt::ToolTipRole).toString() == index.data(Qt::DisplayRole).toString();
        if (!fit.fits && !onPurpose) add(Kind::CutCell, view, room->text + where, room->room.size(), fit.needed);
        if (!fit.fits && onPurpose)
          showsEnough(Kind::CutCell, view,
                      QFontMetrics(room->font).elidedText(room->text, view->textElideMode(), room->room.width()), where,
                      room->room.size(), fit.needed);
      }
    }
  }

  // Texts a widget paints itself (a custom widget, a header's sections, a
  // delegate's cells): cut where a run reaches past its clip, its cell or the
  // widget, or ends in an ellipsis without showing whole on hover; over each
  // other where two runs meet.
  void checkPainted(QWidget* widget) {
    const auto* view = isViewport(widget) ? qobject_cast<const QAbstractItemView*>(widget->parentWidget()) : nullptr;
    if (view && !paintsItself(view)) return;
    // A text edit's document is what the user typed or a server sent.
    const bool document = isViewport(widget) && qobject_cast<const QTextEdit*>(widget->parentWidget());
    QList<QRectF> pictures;
    QList<QRectF> shapes;
    const QList<PaintedText> texts = PaintedTextRecorder::of(widget, &pictures, &shapes);
    paintedOnly_ = !texts.isEmpty() && shapes.isEmpty();
    const QRectF bounds(widget->rect());
    const QPoint inRoot = widget->mapTo(root_, QPoint());
    checkPictures(widget, texts, pictures);
    for (const PaintedText& text : texts) {
      read(widget, text.text, text.box.toAlignedRect());
      beside(widget, text.text, text.box.translated(inRoot));
      const QSize size = text.box.size().toSize();
      const QRect cell = cellUnder(view, text);
      if (text.clip && cutBy(text, *text.clip)) {
        add(Kind::CutText, widget, text.text + QStringLiteral(" (painted past its clip)"), text.clip->size().toSize(),
            size);
      } else if (!cell.isEmpty() && cutBy(text, cell)) {
        add(Kind::CutText, widget, text.text + QStringLiteral(" (painted past its cell)"), cell.size(), size);
      } else if ((!scrollsSideways(widget) && reachesPast(text.box, bounds)) ||
                 (!isViewport(widget) && inkPast(text, bounds))) {
        add(Kind::CutText, widget, text.text + QStringLiteral(" (painted past the widget)"), widget->size(), size);
      } else if (text.text.contains(kEllipsis)) {
        if (paintedCutOnPurpose(widget, view, text))
          showsEnough(Kind::CutText, widget, text.text, QStringLiteral(" (painted)"), size, size);
        else
          add(Kind::CutText, widget, text.text + QStringLiteral(" (painted cut, not whole on hover)"), size, size);
      }
      if (!document) checkChinese(widget, text.text, false, QStringLiteral(" (painted)"));
    }
    if (const auto* header = qobject_cast<const QHeaderView*>(view)) checkPaintedTitles(header, texts);
    for (qsizetype i = 0; i < texts.size(); ++i) {
      for (qsizetype j = i + 1; j < texts.size(); ++j) {
        const QRectF both = texts[i].box.adjusted(1, 1, -1, -1) & texts[j].box.adjusted(1, 1, -1, -1);
        if (both.isEmpty()) continue;
        add(Kind::Overlap, widget, QStringLiteral("\"%1\" over \"%2\" (painted)").arg(texts[i].text, texts[j].text),
            texts[i].box.size().toSize(), both.size().toSize());
      }
    }
  }

  // A picture (a sort mark, an icon) whose ink meets a text's: over it or
  // under it, it hides part of it. A text wholly on a picture (a badge) is
  // read on it.
  void checkPictures(const QWidget* widget, const QList<PaintedText>& texts, const QList<QRectF>& pictures) {
    for (const PaintedText& text : texts) {
      for (const QRectF& picture : pictures) {
        const QRectF both = text.ink.adjusted(1, 1, -1, -1) & picture;
        if (both.isEmpty() || picture.contains(text.ink)) continue;
        add(Kind::Overlap, widget, QStringLiteral("a picture over \"%1\" (painted)").arg(text.text),
            text.ink.size().toSize(), both.size().toSize());
      }
    }
  }

  // Each title a header paints shows all its words: Qt lays out no line past
  // the bottom of a box the lines before fill, so the last words of a title
  // with more lines than its row holds are never painted (nor read above).
  void checkPaintedTitles(const QHeaderView* header, const QList<PaintedText>& texts) {
    const bool across = header->orientation() == Qt::Horizontal;
    const auto words = [](const QString& text) {
      return QString(text).remove(QChar(0x2026)).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    };
    for (int visual = 0; visual < header->count(); ++visual) {
      const int logical = header->logicalIndex(visual);
      if (header->isSectionHidden(logical)) continue;
      const QString title = header->model()->headerData(logical, header->orientation(), Qt::DisplayRole).toString();
      const int start = header->sectionViewportPosition(logical);
      const int end = start + header->sectionSize(logical);
      if (title.trimmed().isEmpty() || end <= 0 || start >= (across ? header->width() : header->height())) continue;
      QStringList shown;
      const PaintedText* first = nullptr;
      for (const PaintedText& text : texts) {
        const qreal at = across ? text.box.center().x() : text.box.center().y();
        if (at < start || at >= end) continue;
        shown << text.text;
        if (!first) first = &text;
      }
      const QStringList painted = words(shown.join(u' '));
      if (!first || painted.size() >= words(title).size() || shown.join(QString()).contains(QChar(0x2026))) continue;
      // The room: the box the title was drawn in (its clip), or the section.
      const QRect room = first->clip ? first->clip->toRect()
                                     : (across ? QRect(start, 0, end - start, header->height())
                                               : QRect(0, start, header->width(), end - start));
      const QSize needed =
          QFontMetrics(first->font).boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, title).size();
      add(Kind::CutText, header->viewport(),
          QStringLiteral("%1 (section %2, painted only \"%3\")").arg(title).arg(logical).arg(painted.join(u' ')),
          room.size(), needed);
    }
  }

  // The cell of an item view (not a header) a painted run lies in; a
  // delegate paints into its cell, whose edges cut as a clip would.
  static QRect cellUnder(const QAbstractItemView* view, const PaintedText& text) {
    if (!view || qobject_cast<const QHeaderView*>(view)) return {};
    const QModelIndex index = view->indexAt(text.box.center().toPoint());
    return index.isValid() ? view->visualRect(index) : QRect();
  }

  // A text cut with an ellipsis is cut on purpose where the widget (or the
  // view's column) is marked as eliding and hovering over the text shows it
  // whole: in a view whose whole row is one index, the cell's own text, not
  // some other tooltip of the row.
  static bool paintedCutOnPurpose(QWidget* widget, const QAbstractItemView* view, const PaintedText& text) {
    if (view) {
      const QModelIndex index = view->indexAt(text.box.center().toPoint());
      if (!index.isValid() || !Eliding::isColumnMarked(view, index.column())) return false;
    } else if (!Eliding::isMarked(widget) && !(isViewport(widget) && Eliding::isMarked(widget->parentWidget()))) {
      return false;
    }
    return wholeOf(hoverText(widget, text.box.center().toPoint()), text.text);
  }

  void checkScrollBars(QAbstractScrollArea* area) {
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
      if (!bar->isVisible() || bar->maximum() <= bar->minimum() || !accidentalScrollBar(area, bar)) continue;
      const bool across = bar->orientation() == Qt::Horizontal;
      const QSize view = area->viewport()->size();
      const int extent = across ? area->viewport()->width() : area->viewport()->height();
      const int whole = (bar->maximum() - bar->minimum() + bar->pageStep()) * extent / std::max(1, bar->pageStep());
      add(Kind::ScrollBar, area, across ? QStringLiteral("horizontal") : QStringLiteral("vertical"), view,
          across ? QSize(whole, view.height()) : QSize(view.width(), whole));
    }
  }

  void checkChinese(const QWidget* widget, const QString& text, bool userText, const QString& where = {}) {
    if (!english_ || userText) return;
    // A line of a wrapped data text is data too.
    const QString whole = QString(text.endsWith(QChar(0x2026)) ? text.chopped(1) : text).remove(u'\n');
    const auto holds = [&whole](const QString& data) { return data.contains(whole); };
    if (!whole.isEmpty() && std::any_of(dataTexts_.begin(), dataTexts_.end(), holds)) return;
    QString left = text;
    // A name cut with an ellipsis is still the name.
    if (left.endsWith(QChar(0x2026))) {
      const QString word = left.chopped(1).section(u' ', -1);
      const auto cutName = [&word](const QString& data) { return !word.isEmpty() && data.startsWith(word); };
      if (std::any_of(dataTexts_.begin(), dataTexts_.end(), cutName)) left.chop(word.size() + 1);
    }
    for (const QString& data : dataTexts_) left.remove(data);
    if (Texts::holdsChinese(left)) add(Kind::Chinese, widget, text + where, widget->size(), widget->size());
  }

  // A widget that paints what it holds (a field, a button, a chooser), not a
  // box of other widgets: its edge is drawn, a text beside it must keep off.
  static bool drawsItsOwnBox(const QWidget* widget) {
    // An icon, square, sits beside its text by design.
    if (qtInternal(widget) || widget->width() < 2 * widget->height()) return false;
    for (const QObject* object : widget->children())
      if (const auto* child = qobject_cast<const QWidget*>(object); child && !child->isWindow() && child->isVisible())
        return false;
    return true;
  }

  static bool isFramedField(const QWidget* widget) {
    const auto* edit = qobject_cast<const QLineEdit*>(widget);
    return edit && edit->hasFrame();
  }

  // `at`: in the root's coordinates; empty `text`: a field's edge.
  void beside(const QWidget* widget, const QString& text, const QRectF& at) {
    if (const QRectF shown = at & QRectF(clip_); !shown.isEmpty()) beside_.append({widget, text, shown});
  }

  // Whether another widget lies over the middle of `text` (a pop-up over a
  // page): what it covers does not show beside anything.
  bool coveredAt(const BesideText& text) const {
    const QWidget* top = root_->childAt(text.drawn.center().toPoint());
    if (!top || top == text.widget || top->isAncestorOf(text.widget)) return false;
    return !text.widget->isAncestorOf(top);
  }

  // A text beside another text or a field on its line, closer than
  // kLeastGap: the two read as one ("Financing ratio" against its field,
  // "1,274,259.99" against "547,400.00", and as much where one widget paints
  // both: "-23.46" against "-0.24%" in one bar, a row's cells or a title
  // row's sections). A label ending in a colon, or a text meeting a
  // full-width mark (which carries its own space), is set beside its value on
  // purpose.
  void checkPair(const BesideText& left, const BesideText& right, qreal gap) {
    if (left.text.isEmpty() && right.text.isEmpty()) return;
    if (lettersOfOneWord(left, right)) return;
    // On one line: sharing half the height of the text (of the shorter text).
    const qreal textHeight = left.text.isEmpty()    ? right.drawn.height()
                             : right.text.isEmpty() ? left.drawn.height()
                                                    : std::min(left.drawn.height(), right.drawn.height());
    const qreal shared =
        std::min(left.drawn.bottom(), right.drawn.bottom()) - std::max(left.drawn.top(), right.drawn.top());
    if (shared < textHeight / 2 || setApart(left.text.trimmed(), right.text.trimmed())) return;
    if (coveredAt(left) || coveredAt(right)) return;
    const auto name = [this](const BesideText& t) {
      return t.text.isEmpty() ? LayoutCheck::pathOf(t.widget, root_).section(u'/', -1)
                              : QStringLiteral("\"%1\"").arg(t.text);
    };
    const BesideText& text = left.text.isEmpty() ? right : left;
    const QSize size = text.drawn.toAlignedRect().size();
    // In whole pixels, as the gap short of kLeastGap shows: 5.6 px is "GAP5".
    const int shown = int(std::floor(gap + kGapRounding));
    add(Kind::Touching, text.widget, QStringLiteral("%1 beside %2 GAP%3").arg(name(left), name(right)).arg(shown), size,
        QSize(kLeastGap, size.height()));
  }

  // Two letters one widget paints one at a time are one word, read as one on
  // purpose: a picture code draws each of its letters in a size, a weight and
  // a height of its own, as close as the word needs.
  static bool lettersOfOneWord(const BesideText& left, const BesideText& right) {
    return left.widget == right.widget && GraphemeText::count(left.text.trimmed()) == 1 &&
           GraphemeText::count(right.text.trimmed()) == 1;
  }

  static bool setApart(const QString& left, const QString& right) {
    const auto fullWidth = [](QChar c) {
      return (c.unicode() >= 0x3000 && c.unicode() <= 0x303f) || c.unicode() >= 0xff00;
    };
    if (left.endsWith(u':') || (!left.isEmpty() && fullWidth(left.back()))) return true;
    return !right.isEmpty() && fullWidth(right.front());
  }

  void checkOverlaps(const QList<ShownText>& texts) {
    for (qsizetype i = 0; i < texts.size(); ++i) {
      for (qsizetype j = i + 1; j < texts.size(); ++j) {
        const QRect both = texts[i].drawn & texts[j].drawn;
        if (both.isEmpty()) continue;
        add(Kind::Overlap, texts[i].widget, QStringLiteral("\"%1\" over \"%2\"").arg(texts[i].text, texts[j].text),
            texts[i].drawn.size(), both.size());
      }
    }
  }

  QWidget* root_;
  const QWidget* stage_;
  bool english_;
  const QStringList& dataTexts_;
  QList<Finding>& out_;
  QList<LayoutCheck::Shown>* shown_;
  QList<ReadText> read_;
  QList<ShownBar> bars_;
  // Texts and fields' edges shown, in the root's coordinates.
  QList<BesideText> beside_;
  // The part of the widget being read that shows, in the root's coordinates.
  QRect clip_;
  // Whether the widget being read painted texts and nothing around them.
  bool paintedOnly_ = false;
};

}  // namespace

LayoutCheck::LayoutCheck(bool english, QStringList dataTexts) : english_(english), dataTexts_(std::move(dataTexts)) {
  // Longer names first, so that a name holding a shorter one is removed whole.
  std::sort(dataTexts_.begin(), dataTexts_.end(),
            [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

QList<LayoutCheck::Finding> LayoutCheck::inspect(QWidget* root, const QWidget* stage, QList<Shown>* shown) const {
  QList<Finding> findings;
  Walker walker(root, stage, english_, dataTexts_, findings, shown);
  walker.walk(root, root->rect());
  walker.checkUnderScrollBars();
  walker.checkTouching();
  return findings;
}

QString LayoutCheck::kindName(Kind kind) {
  switch (kind) {
    case Kind::CutText: return QStringLiteral("cut-text");
    case Kind::CutCell: return QStringLiteral("cut-cell");
    case Kind::Outside: return QStringLiteral("outside");
    case Kind::Overlap: return QStringLiteral("overlap");
    case Kind::Touching: return QStringLiteral("touching");
    case Kind::ScrollBar: return QStringLiteral("scroll-bar");
    case Kind::UnderScrollBar: return QStringLiteral("under-scroll-bar");
    case Kind::Chinese: return QStringLiteral("chinese");
    case Kind::MissedKey: return QStringLiteral("missed-key");
    case Kind::Switched: return QStringLiteral("switched");
    case Kind::Unreachable: return QStringLiteral("unreachable");
    case Kind::ScrolledFrame: return QStringLiteral("scrolled-frame");
    case Kind::NoRowShown: return QStringLiteral("no-row-shown");
    case Kind::NotAtStart: return QStringLiteral("not-at-start");
    case Kind::Contrast: return QStringLiteral("contrast");
    case Kind::SmallText: return QStringLiteral("small-text");
  }
  return {};
}

QString LayoutCheck::key(const QString& scene, const Finding& finding) {
  // One line per finding: breaks and tabs are written out.
  const QString text = QString(finding.text).replace(u'\n', QLatin1String("\\n")).replace(u'\t', QLatin1String("\\t"));
  return QStringLiteral("%1 %2: %3 \"%4\"").arg(kindName(finding.kind), scene, finding.path, text);
}

QString LayoutCheck::describe(const QString& scene, const Finding& finding) {
  if (finding.size.isNull() && finding.needed.isNull()) return key(scene, finding);
  return key(scene, finding) + QStringLiteral(" %1x%2, needs %3x%4")
                                   .arg(finding.size.width())
                                   .arg(finding.size.height())
                                   .arg(finding.needed.width())
                                   .arg(finding.needed.height());
}
