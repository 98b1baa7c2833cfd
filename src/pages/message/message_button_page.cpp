/*
 * Draws and handles the message list's action bar: a select-all tick and a filter box painted
 * directly, and two real child buttons for marking as read and deleting. Painting, hit testing and
 * button placement all use the same rectangle helpers, so what is drawn and what reacts stay
 * aligned. The bar reads the shared state when it paints and reports clicks through the supplied
 * actions, without changing the state itself.
 */
#include "pages/message/message_button_page.h"

#include "common/theme_colors.h"
#include "pages/message/message_metrics.h"
#include "pages/message/message_painting.h"
#include "pages/message/message_state.h"
#include "utils/translation/texts.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/overlay/safe_call.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace M = MessageMetrics;

namespace {

// Used for both measuring and painting, so that the computed text width matches the drawn text.
QFont buttonBarFont() {
  QFont font;
  font.setPixelSize(M::kBarFontSize);
  return font;
}

// One colour serves both text and border; the fill is the theme's background at the time of
// creation.
RuvoButtonPage* outlined(const QString& key, int width, QRgb frame, QWidget* parent) {
  RuvoButtonPage::Look look;
  look.text = Texts::tr(key);
  look.width = width;
  look.backgroundColor = ThemeColors::current().background;
  look.textColor = QColor::fromRgba(frame);
  look.fontSize = M::kBarFontSize;
  look.isBold = false;
  look.hasBorder = true;
  look.borderColor = QColor::fromRgba(frame);
  return new RuvoButtonPage(look, parent);
}

}  // namespace

// The state is borrowed, not copied, and is read on every paint, so it must outlive this widget.
MessageButtonPage::MessageButtonPage(const MessageState* state, Actions actions, QWidget* parent)
    : QWidget(parent), state_(state), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("MessageButtonPage"));
  setFixedHeight(M::kBarHeight);
  // Without tracking, move events arrive only while a button is held and the hover cursor would
  // not change.
  setMouseTracking(true);
  rebuildButtons();
}

// Text and colours are fixed in a button's look when it is created, so a language change replaces
// both buttons. On the first call the pointers are expected to be null, and deleting null does
// nothing.
void MessageButtonPage::rebuildButtons() {
  delete markRead_;
  delete delete_;
  markRead_ = outlined(QStringLiteral("标记为已读"), M::kMarkReadWidth, M::kMarkReadFrame, this);
  delete_ = outlined(QStringLiteral("删除"), M::kDeleteWidth, M::kDeleteFrame, this);
  connect(markRead_, &QPushButton::clicked, this, [this] { safeCall(actions_.markRead, "mark read"); });
  connect(delete_, &QPushButton::clicked, this, [this] { safeCall(actions_.remove, "delete notices"); });
  // A child added to a parent that is already visible stays hidden until shown explicitly.
  markRead_->show();
  delete_->show();
  placeButtons();
}

void MessageButtonPage::retranslate() {
  rebuildButtons();
  update();
}

// Keeps one pixel more than the measured advance.
int MessageButtonPage::selectAllTextWidth() const {
  return QFontMetrics(buttonBarFont()).horizontalAdvance(Texts::tr(QStringLiteral("全选"))) + 1;
}

// Spans the bar's full height, so a click above or below the tick also counts.
QRect MessageButtonPage::selectAllRect() const {
  return QRect(M::kBarLeading, 0, M::kTickSize + M::kTickGap + selectAllTextWidth(), height());
}

QRect MessageButtonPage::filterRect() const {
  return QRect(width() - M::kBarTrailing - M::kFilterWidth, (height() - M::kFilterHeight) / 2, M::kFilterWidth,
               M::kFilterHeight);
}

QString MessageButtonPage::filterText() const { return Texts::tr(M::filterKey(state_->index)); }

void MessageButtonPage::placeButtons() {
  if (!markRead_ || !delete_) return;
  const int top = (height() - RuvoButtonPage::kHeight) / 2;
  // QRect::right() is the last pixel inside the rectangle, hence the + 1 to reach the first one
  // beyond it. The width of the translated label therefore shifts both buttons.
  const int markLeft = selectAllRect().right() + 1 + M::kBarGap;
  markRead_->move(markLeft, top);
  delete_->move(markLeft + M::kMarkReadWidth + M::kBarGap, top);
}

void MessageButtonPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeButtons();
}

void MessageButtonPage::paintEvent(QPaintEvent*) {
  const ThemeColors& colors = ThemeColors::current();
  QPainter painter(this);
  painter.fillRect(rect(), colors.background);
  painter.setFont(buttonBarFont());

  const QRect selectAll = selectAllRect();
  const QRect tick(selectAll.left(), (height() - M::kTickSize) / 2, M::kTickSize, M::kTickSize);
  MessagePainting::paintTick(painter, tick, state_->isAll);
  painter.setPen(colors.textPrimary);
  painter.drawText(QRect(tick.right() + 1 + M::kTickGap, 0, selectAllTextWidth(), height()),
                   Qt::AlignLeft | Qt::AlignVCenter, Texts::tr(QStringLiteral("全选")));

  const QRect filter = filterRect();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.outline, 1));
  painter.setBrush(Qt::NoBrush);
  // Insetting by half a pixel centres the one-pixel pen on whole pixels and keeps the outline
  // inside the rectangle.
  painter.drawRoundedRect(QRectF(filter).adjusted(0.5, 0.5, -0.5, -0.5), M::kFilterRadius, M::kFilterRadius);
  // The + 1 again allows for the inclusive right edge: with right 199, inset 8 and arrow width 10,
  // the arrow starts at 182 and ends at 191, leaving exactly 8 pixels.
  const QRect arrow(filter.right() - M::kFilterInset - M::kArrowWidth + 1, filter.top(), M::kArrowWidth,
                    filter.height());
  painter.setPen(colors.textPrimary);
  // The name gets the space between the left inset and the arrow, and is elided to that width so
  // it cannot run under the arrow.
  const QRect name(filter.left() + M::kFilterInset, filter.top(), arrow.left() - filter.left() - M::kFilterInset,
                   filter.height());
  painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(filterText(), Qt::ElideRight, name.width()));
  MessagePainting::paintArrow(painter, arrow, state_->dropDown, colors.textPrimary);
}

void MessageButtonPage::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const bool tappable = selectAllRect().contains(at) || filterRect().contains(at);
  setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void MessageButtonPage::mouseReleaseEvent(QMouseEvent* event) {
  // Accepted for every mouse button, so the release does not travel on to the parent widget.
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  // Only the painted areas are tested here; the two child buttons receive their own mouse events.
  if (selectAllRect().contains(at))
    safeCall(actions_.selectAll, "select all");
  else if (filterRect().contains(at))
    safeCall(actions_.openFilter, "open filter");
}
