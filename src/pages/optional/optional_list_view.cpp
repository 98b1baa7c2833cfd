/*
 * Draws the narrow watchlist: a painted title and sortable header above a scrolling list of rows,
 * or the empty state in place of the rows. OptionalLogic holds the stocks, the selection and the
 * tap rules; OptionalSideModel turns them into cell texts, and TextChangeAnimation tells how far a
 * price flash has run. Mouse and key input goes to the logic first, and the row it answers with
 * leads to the click callbacks. Painting and tooltips share leftPart, so they agree on what was
 * cut.
 */
#include "pages/optional/optional_list_view.h"

#include "common/fixed_colors.h"
#include "common/style_text.h"
#include "common/theme_colors.h"
#include "pages/market/list_pointer.h"
#include "pages/optional/optional_empty_state.h"
#include "pages/optional/optional_logic.h"
#include "pages/optional/optional_side_model.h"
#include "router/controller_registry.h"
#include "utils/translation/texts.h"
#include "widgets/market/text_change_animation.h"
#include "widgets/style/eliding.h"
#include "widgets/style/text_fitting.h"

#include <QEasingCurve>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <array>
#include <cmath>

// Sizes of the side list, kept together.
namespace SideM {

inline constexpr int kDivider = 1;  // right edge
inline constexpr int kTitleHeight = 32;
inline constexpr double kRule = 0.4;  // under the title and the header
inline constexpr int kHeaderHeight = 32;
inline constexpr int kInset = 10;
inline constexpr int kTitleBarWidth = 3;
inline constexpr int kTitleBarHeight = 14;
inline constexpr int kTitleFontSize = 14;
inline constexpr int kHeaderFontSize = 12;
inline constexpr double kRowHeight = OptionalState::kSideRowHeight;
inline constexpr double kRowBorder = 0.4;
inline constexpr int kNameFontSize = 14;
inline constexpr int kSmallFontSize = 11;
inline constexpr int kNumberFontSize = 14;
inline constexpr int kBadgeFontSize = 10;
inline constexpr int kMarketBadgeWidth = 17;
inline constexpr int kHeldBadgeWidth = 25;
inline constexpr int kBadgeHeight = 12;
// After a badge: what follows keeps the gap a text keeps from the next
// ("HK" 4 px from "00700" read as one code).
inline constexpr int kBadgeGap = TextFitting::kLabelGap;
inline constexpr int kHeldTextPadding = 4;  // a "持仓" text wider than its badge widens it by this
inline constexpr int kPoolBadgeSize = 14;
inline constexpr int kPoolGap = 5;
inline constexpr int kBadgeRadius = 2;
// Shares of the header (10 : 6 : 6) and of the rows (8 : 6 : 6).
inline constexpr double kHeaderShares[3] = {10, 6, 6};
// The two sets differ, so header cells and row cells do not share their edges; at a width of 220
// the second one starts at 100 in the header and at 88 in the rows.
inline constexpr double kRowShares[3] = {8, 6, 6};
// The name may take width · 0.4 − 11, 19 less beside the pool badge.
inline constexpr double kNameShare = 0.4;
inline constexpr int kNameSlack = 11;
inline constexpr int kPoolNameSlack = 19;
// 32 + 32 + 1 = 65. The extra pixel leaves room for the thin rule under the header.
inline constexpr int kListTop = kTitleHeight + kHeaderHeight + 1;

// The three parts of `width` at `shares`: left edges and widths.
inline std::array<QRectF, 3> parts(double width, const double (&shares)[3], double top, double height) {
  const double total = shares[0] + shares[1] + shares[2];
  std::array<QRectF, 3> out;
  double x = 0;
  for (int i = 0; i < 3; ++i) {
    // For a width of 220 and shares 10 : 6 : 6 this gives widths of 100, 60 and 60 with left edges
    // at 0, 100 and 160.
    const double w = width * shares[i] / total;
    out[size_t(i)] = QRectF(x, top, w, height);
    x += w;
  }
  return out;
}

}  // namespace SideM

namespace {

QColor sideTone(const ThemeColors& colors, OptionalSideCells::Tone tone) {
  switch (tone) {
    case OptionalSideCells::Up: return colors.rise;
    case OptionalSideCells::Down: return colors.fall;
    // Flat leaves the switch and shares the neutral colour at the end.
    case OptionalSideCells::Flat: break;
  }
  return colors.quoteUnchanged;
}

void paintSideBadge(QPainter& painter, const QRectF& box, const QColor& ground, const QString& text,
                    const QFont& font) {
  // Smoothing is on for the rounded corners only and goes off again, as the painter is used for
  // the rest of the row afterwards.
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ground);
  painter.drawRoundedRect(box, SideM::kBadgeRadius, SideM::kBadgeRadius);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(FixedColors::kTextOnBadge));
  painter.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

OptionalListView::OptionalListView(int width, StockCallback onClick, StockCallback onDoubleClick, QWidget* parent,
                                   OptionalLogic* logic)
    : QWidget(parent), logic_(logic ? logic : ControllerRegistry::find<OptionalLogic>()) {
  // logic_ may still be null here, when none was passed in and the registry has none. The list
  // then shows the empty state and ignores input, which is why the uses of logic_ are guarded.
  setObjectName(QStringLiteral("watchlistSideList"));
  setFixedWidth(width);
  // Must exist before the model and the rows, which both receive it; the rows also need the model.
  flash_ = new TextChangeAnimation(this);
  model_ = new OptionalSideModel(logic_, flash_, this);
  rows_ = new OptionalSideRows(logic_, model_, flash_, std::move(onClick), std::move(onDoubleClick), this);
  empty_ = new OptionalEmptyState(this);
  refreshEmptyState();
  if (OptionalLogic* l = logic_) {
    // A reset can change the number of stocks, so the choice between rows and empty state is made
    // again after the model has reloaded.
    connect(l, &OptionalLogic::listsReset, this, [this] {
      model_->reload();
      refreshEmptyState();
    });
    connect(l, &OptionalLogic::allRowsChanged, model_, &OptionalSideModel::rowsChanged);
    connect(l, &OptionalLogic::themeChanged, this, &OptionalListView::restyle);
    connect(l, &OptionalLogic::languageChanged, this, [this] {
      // The title and header are translated while painting, so update() is enough for them; the
      // empty state and the model's texts have to be renewed explicitly.
      empty_->refresh();
      model_->forgetTexts();
      update();
    });
  }
}

// isVisibleTo() reports what refreshEmptyState chose even while this list itself is not on screen.
bool OptionalListView::showsEmptyState() const { return empty_->isVisibleTo(this); }

void OptionalListView::refreshEmptyState() {
  // Exactly one of the two widgets shows, since they share the same place.
  const bool empty = !logic_ || logic_->state()->totalCount == 0;
  empty_->setVisible(empty);
  rows_->setVisible(!empty);
}

void OptionalListView::restyle() {
  empty_->refresh();
  update();
  // Colours are looked up at each paint, so repainting is enough. The viewport is a widget of its
  // own and is asked separately.
  rows_->viewport()->update();
}

void OptionalListView::resizeEvent(QResizeEvent*) {
  // Leaves the right pixel to the divider: at 220 × 600 the list is 219 wide, starts at 65 and is
  // 535 high. qMax keeps the height from going negative in a very low widget.
  const QRect list(0, SideM::kListTop, width() - SideM::kDivider, qMax(0, height() - SideM::kListTop));
  rows_->setGeometry(list);
  empty_->setGeometry(list);
}

int OptionalListView::headerCellAt(QPointF pos) const {
  // The header band runs from y = 32 up to, but not including, 64; the title and the list give -1.
  if (pos.y() < SideM::kTitleHeight || pos.y() >= SideM::kTitleHeight + SideM::kHeaderHeight) return -1;
  const auto cells =
      SideM::parts(width() - SideM::kDivider, SideM::kHeaderShares, SideM::kTitleHeight, SideM::kHeaderHeight);
  // contains() includes the edges, so a point on the border of two cells counts for the left one.
  for (int i = 0; i < 3; ++i)
    if (cells[size_t(i)].contains(pos)) return i;
  return -1;
}

void OptionalListView::mouseReleaseEvent(QMouseEvent* event) {
  // Sort keys in the order of the painted columns. They stay untranslated, because they go to
  // sort() and are not shown; the first is "代码" although its title reads "名称代码".
  static const char16_t* const keys[3] = {u"代码", u"最新价", u"涨跌幅"};
  const int cell = headerCellAt(event->position());
  if (cell >= 0 && logic_ && !logic_->isClosed()) logic_->sort(QString::fromUtf16(keys[cell]));
  event->accept();
}

void OptionalListView::paintEvent(QPaintEvent*) {
  const ThemeColors& colors = ThemeColors::current();
  QPainter painter(this);
  const double inner = width() - SideM::kDivider;
  painter.fillRect(QRectF(0, 0, inner, height()), colors.background);
  painter.fillRect(QRectF(inner, 0, SideM::kDivider, height()), colors.rowBorder);

  // Title bar: a short accent bar and "自选列表".
  painter.fillRect(QRectF(SideM::kInset, (SideM::kTitleHeight - SideM::kTitleBarHeight) / 2.0, SideM::kTitleBarWidth,
                          SideM::kTitleBarHeight),
                   QColor::fromRgba(FixedColors::kAccent));
  painter.setFont(StyleText::pixelFont(SideM::kTitleFontSize, true));
  painter.setPen(colors.textPrimary);
  // The text starts at 10 + 3 + 6 = 19, six pixels after the accent bar.
  painter.drawText(QRectF(SideM::kInset + SideM::kTitleBarWidth + 6, 0, inner, SideM::kTitleHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, Texts::tr(QStringLiteral("自选列表")));
  painter.fillRect(QRectF(0, SideM::kTitleHeight - SideM::kRule, inner, SideM::kRule), colors.rowBorder);

  // Header: 名称代码 left, 最新价 and 涨跌幅 right.
  static const char16_t* const titles[3] = {u"名称代码", u"最新价", u"涨跌幅"};
  const auto cells = SideM::parts(inner, SideM::kHeaderShares, SideM::kTitleHeight, SideM::kHeaderHeight);
  painter.setFont(StyleText::pixelFont(SideM::kHeaderFontSize));
  painter.setPen(colors.textColumnTitle);
  for (int i = 0; i < 3; ++i) {
    // The first column is inset on the left and the others on the right, matching their alignment.
    // Cells at 0–100 and 100–160 become 10–100 and 100–150.
    const QRectF box = cells[size_t(i)].adjusted(i == 0 ? SideM::kInset : 0, 0, i == 0 ? 0 : -SideM::kInset, 0);
    painter.drawText(
        box, (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
        painter.fontMetrics().elidedText(Texts::tr(QString::fromUtf16(titles[i])), Qt::ElideRight, int(box.width())));
  }
  painter.fillRect(QRectF(0, SideM::kTitleHeight + SideM::kHeaderHeight, inner, SideM::kRule), colors.rowBorder);
}

OptionalSideRows::OptionalSideRows(OptionalLogic* logic, OptionalSideModel* model, TextChangeAnimation* flash,
                                   OptionalListView::StockCallback onClick,
                                   OptionalListView::StockCallback onDoubleClick, QWidget* parent)
    : QAbstractScrollArea(parent),
      logic_(logic),
      model_(model),
      flash_(flash),
      onClick_(std::move(onClick)),
      onDoubleClick_(std::move(onDoubleClick)) {
  setObjectName(QStringLiteral("watchlistSideRows"));
  // Long names are cut to their room; the whole name shows on hover.
  Eliding::mark(this);
  // The code line and the badges under a name are smaller than any shrunk text.
  StyleText::markSmallByDesign(this);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Clicking or tabbing can give the rows the focus, without which the arrow keys would not
  // arrive.
  setFocusPolicy(Qt::StrongFocus);
  // Qt no longer clears the viewport before a paint, so paintEvent has to cover the whole exposed
  // area itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Kept as members because leftPart measures with the same fonts paintRow draws with; a
  // difference would cut texts at the wrong place.
  nameFont_ = StyleText::pixelFont(SideM::kNameFontSize);
  smallFont_ = StyleText::pixelFont(SideM::kSmallFontSize);
  badgeFont_ = StyleText::pixelFont(SideM::kBadgeFontSize);
  numberFont_ = StyleText::pixelFont(SideM::kNumberFontSize);
  animation_.setDuration(ListPointer::kScrollMs);
  animation_.setEasingCurve(ListPointer::scrollCurve());
  // The animation moves the scroll bar and not the rows, so painting and hit tests follow from the
  // bar's value.
  connect(&animation_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { verticalScrollBar()->setValue(qRound(v.toDouble())); });
  connect(model_, &QAbstractItemModel::dataChanged, viewport(), qOverload<>(&QWidget::update));
  // The row count may have changed, so the scroll range is set before the repaint.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    updateRange();
    viewport()->update();
  });
  connect(flash_, &TextChangeAnimation::frame, viewport(), qOverload<>(&QWidget::update));
  updateRange();
}

int OptionalSideRows::rowAt(double y) const {
  // With rows 50 high and the bar at 120, y = 40 gives 160 / 50, row 3. floor() matters for a y
  // just above the list: a plain cast would turn -0.2 into row 0. The space below the last row
  // gives -1.
  const int row = int(std::floor((y + verticalScrollBar()->value()) / SideM::kRowHeight));
  return row >= 0 && row < model_->rowCount() ? row : -1;
}

// The inverse of rowAt; negative for a row that begins above the visible part.
double OptionalSideRows::rowTop(int row) const { return row * SideM::kRowHeight - verticalScrollBar()->value(); }

void OptionalSideRows::updateRange() {
  const int h = viewport()->height();
  // Ten rows of 50 in a viewport of 320 give a maximum of 180. The height is rounded up so the
  // last row can be scrolled fully into view; a list that fits gets 0.
  verticalScrollBar()->setRange(0, qMax(0, int(std::ceil(model_->rowCount() * SideM::kRowHeight)) - h));
  verticalScrollBar()->setPageStep(h);
  verticalScrollBar()->setSingleStep(int(SideM::kRowHeight));
}

void OptionalSideRows::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The range depends on the viewport's height, which the base class has settled by now.
  updateRange();
}

void OptionalSideRows::scrollToRow(int row) {
  const double o = verticalScrollBar()->value();
  const std::optional<double> target = ListPointer::scrollTarget(row, SideM::kRowHeight, viewport()->height(), o);
  // No target means the list stays where it is.
  if (!target) return;
  // A quick second key press may find the last run still going; it stops, and the new one starts
  // from the position reached so far.
  animation_.stop();
  animation_.setStartValue(o);
  // The target is held within the bar's range, so the animation does not spend its time beyond the
  // end of the list.
  animation_.setEndValue(qBound(0.0, *target, double(verticalScrollBar()->maximum())));
  animation_.start();
}

StockRef OptionalSideRows::entry(int row) const {
  // Reads the logic's list, not the model, and gives an empty StockRef for a row it does not have.
  if (!logic_ || row < 0 || row >= logic_->state()->stockAllListMaps.size()) return {};
  return logic_->state()->stockAllListMaps[row];
}

void OptionalSideRows::paintRow(QPainter& painter, int row, double top) {
  const ThemeColors& colors = ThemeColors::current();
  const OptionalSideCells& c = model_->cells(row);
  const double width = viewport()->width();
  // The ground comes first, since texts, badges and flash bands lie on top of it.
  painter.fillRect(QRectF(0, top, width, SideM::kRowHeight), c.selected ? colors.quoteRowSelected : colors.background);
  const QColor border = c.selected ? colors.quoteRowSelectedBorder : colors.rowBorder;
  painter.fillRect(QRectF(0, top, width, SideM::kRowBorder), border);
  painter.fillRect(QRectF(0, top + SideM::kRowHeight - SideM::kRowBorder, width, SideM::kRowBorder), border);

  const auto parts = SideM::parts(width, SideM::kRowShares, top, SideM::kRowHeight);
  const double lineHeight = SideM::kRowHeight / 2 - 4;
  const double line1 = top + 4;

  // Name (and pool badge) over market badge, holding badge and code.
  const LeftPart left = leftPart(row, top);
  painter.setFont(nameFont_);
  painter.setPen(colors.quoteName);
  painter.drawText(left.nameBox, Qt::AlignLeft | Qt::AlignVCenter, left.name);
  if (c.pool) {
    // The badge follows the name as drawn, after cutting, so it sits right behind a short name.
    const double x = SideM::kInset + QFontMetricsF(nameFont_).horizontalAdvance(left.name) + SideM::kPoolGap;
    paintSideBadge(
        painter,
        QRectF(x, line1 + (lineHeight - SideM::kPoolBadgeSize) / 2, SideM::kPoolBadgeSize, SideM::kPoolBadgeSize),
        QColor::fromRgba(FixedColors::kAccent), Texts::tr(QStringLiteral("池")), badgeFont_);
  }
  const double badgeTop = left.codeBox.top() + (lineHeight - SideM::kBadgeHeight) / 2;
  // A market without a colour of its own, a value of 0, takes the column title colour.
  paintSideBadge(painter, QRectF(SideM::kInset, badgeTop, SideM::kMarketBadgeWidth, SideM::kBadgeHeight),
                 c.marketBadge ? QColor::fromRgba(c.marketBadge) : colors.textColumnTitle, c.market, badgeFont_);
  if (c.held)
    paintSideBadge(painter, left.heldBox, QColor::fromRgba(FixedColors::kBadgeHeld),
                   Texts::tr(QStringLiteral("持仓角标")), badgeFont_);
  painter.setFont(smallFont_);
  painter.setPen(colors.textSecondary);
  painter.drawText(left.codeBox, Qt::AlignLeft | Qt::AlignVCenter, left.code);

  // Price and change rate, upper right of their parts, flashing on change.
  const QColor tone = sideTone(colors, c.tone);
  // Flashes are kept per stock code and column, not per row, so one stays with its stock when the
  // order changes.
  const QString code = model_->codeOf(row);
  painter.setFont(numberFont_);
  const std::pair<int, const QString*> numbers[2] = {{OptionalSideModel::kPriceColumn, &c.price},
                                                     {OptionalSideModel::kPercentColumn, &c.percent}};
  for (int i = 0; i < 2; ++i) {
    // Part 0 is the left part, so price and rate use parts 1 and 2.
    const QRectF cell = parts[size_t(i + 1)];
    const double t = flash_->value(code, numbers[i].first);
    // 0 means no flash is running. The band is painted before the number, so the number stays on
    // top, and it keeps clear of the row's two border lines.
    if (t > 0)
      TextChangeAnimation::paintBand(painter, cell.adjusted(0, SideM::kRowBorder, 0, -SideM::kRowBorder), t,
                                     TextChangeAnimation::highlight(tone, FixedColors::kRise, FixedColors::kFall));
    painter.setPen(tone);
    painter.drawText(QRectF(cell.left(), line1, cell.width() - SideM::kInset, lineHeight),
                     Qt::AlignRight | Qt::AlignVCenter, *numbers[i].second);
  }
}

// Works out the texts and boxes of the left part without painting. `top` moves the boxes down, so
// the caller passes rowTop(row) to get viewport positions.
OptionalSideRows::LeftPart OptionalSideRows::leftPart(int row, double top) const {
  const OptionalSideCells& c = model_->cells(row);
  const double width = viewport()->width();
  const double lineHeight = SideM::kRowHeight / 2 - 4;
  const double line1 = top + 4, line2 = top + SideM::kRowHeight / 2;
  LeftPart out;
  // At a width of 220 the name gets 88 - 11 = 77 pixels, or 69 beside the pool badge; a very
  // narrow list gives 0.
  const double nameRoom = qMax(0.0, width * SideM::kNameShare - (c.pool ? SideM::kPoolNameSlack : SideM::kNameSlack));
  out.name = QFontMetrics(nameFont_).elidedText(c.name, Qt::ElideRight, int(nameRoom));
  out.nameBox = QRectF(SideM::kInset, line1, nameRoom, lineHeight);
  // x runs along the second line: past the market badge, then past the holding badge if there is
  // one, to where the code begins.
  double x = SideM::kInset + SideM::kMarketBadgeWidth + SideM::kBadgeGap;
  if (c.held) {
    // The tag keeps its small size in every language (the English text is a short word); a text wider than the
    // tag would widen it rather than run over its edges.
    const QString heldText = Texts::tr(QStringLiteral("持仓角标"));
    const double textWidth = QFontMetricsF(badgeFont_).horizontalAdvance(heldText);
    // A text 20 wide keeps the badge at 25; one of 30 makes it 34.
    const double heldWidth =
        textWidth <= SideM::kHeldBadgeWidth ? SideM::kHeldBadgeWidth : textWidth + SideM::kHeldTextPadding;
    out.heldBox = QRectF(x, line2 + (lineHeight - SideM::kBadgeHeight) / 2, heldWidth, SideM::kBadgeHeight);
    x += heldWidth + SideM::kBadgeGap;
  }
  const double codeRight = SideM::parts(width, SideM::kRowShares, top, SideM::kRowHeight)[0].right();
  // The code gets what the badges leave of the left part, so a wider holding badge shortens it and
  // it does not run into the price.
  out.codeBox = QRectF(x, line2, qMax(0.0, codeRight - x), lineHeight);
  out.code = QFontMetrics(smallFont_).elidedText(c.code, Qt::ElideRight, int(out.codeBox.width()));
  return out;
}

QString OptionalSideRows::cutTextAt(QPoint pos) const {
  const int row = rowAt(pos.y());
  if (row < 0) return {};
  const OptionalSideCells& c = model_->cells(row);
  const LeftPart left = leftPart(row, rowTop(row));
  // A difference between drawn and full text means it was cut; an uncut one gives no tooltip text.
  if (left.nameBox.contains(pos) && left.name != c.name) return c.name;
  if (left.codeBox.contains(pos) && left.code != c.code) return c.code;
  return {};
}

bool OptionalSideRows::viewportEvent(QEvent* event) {
  // Tooltip requests for the viewport arrive here and not in event(); the rest goes to the base
  // class.
  if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  Eliding::showWholeText(*help, cutTextAt(help->pos()), viewport());
  return true;
}

void OptionalSideRows::paintEvent(QPaintEvent* event) {
  ++paints_;
  QPainter painter(viewport());
  // Covers the space below the last row too, which no paintRow reaches.
  painter.fillRect(event->rect(), ThemeColors::current().background);
  const int n = model_->rowCount();
  // Without rows the upper bound n - 1 below would be -1, under the lower bound 0.
  if (n == 0) return;
  const double offset = verticalScrollBar()->value();
  const int first = qBound(0, int(std::floor(offset / SideM::kRowHeight)), n - 1);
  // Rows of 50, an offset of 120 and a viewport of 200 give rows 2 to 7. Row 7 begins just outside
  // and is clipped; rounding up makes sure a partly visible row is not missed.
  const int last = qBound(0, int(std::ceil((offset + viewport()->height()) / SideM::kRowHeight)), n - 1);
  for (int row = first; row <= last; ++row) paintRow(painter, row, rowTop(row));
}

void OptionalSideRows::mousePressEvent(QMouseEvent* event) {
  // Press and move both pass scenePosition(), so the logic gets its points in one coordinate
  // system.
  if (logic_ && !logic_->isClosed()) logic_->onPointerDown(event->scenePosition());
  event->accept();
}

void OptionalSideRows::mouseMoveEvent(QMouseEvent* event) {
  if (logic_ && !logic_->isClosed() && (event->buttons() & Qt::LeftButton))
    logic_->onPointerMove(event->scenePosition());
  event->accept();
}

void OptionalSideRows::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  const int row = rowAt(event->position().y());
  if (!logic_ || logic_->isClosed() || row < 0) return;
  // The logic decides whether this release ends a tap, and whether a double one; None leaves focus
  // and callbacks alone.
  const OptionalLogic::Tap tap = logic_->onSidePointerUp(row);
  if (tap == OptionalLogic::Tap::None) return;
  // Lets the arrow keys carry on from the tapped row.
  setFocus(Qt::MouseFocusReason);
  // Taken as a copy before the callback runs, so a list changed by the callback does not affect
  // it.
  const StockRef stock = entry(row);
  if (tap == OptionalLogic::Tap::Double) {
    if (onDoubleClick_) onDoubleClick_(stock);
  } else if (onClick_) {
    onClick_(stock);
  }
}

// The controller times double clicks itself, from releases.
void OptionalSideRows::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void OptionalSideRows::keyPressEvent(QKeyEvent* event) {
  // Other keys keep the scroll area's own handling. Up and Down must not reach it, as it would
  // scroll by a step besides the move of the selection.
  if (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  event->accept();
  if (!logic_ || logic_->isClosed()) return;
  // The logic moves the selection and returns the new row; a negative one means there is nothing
  // to open or scroll to.
  const int row = logic_->handleSideKeyDown(event->key(), event->isAutoRepeat());
  if (row < 0) return;
  if (onClick_) onClick_(entry(row));
  scrollToRow(row);
}
