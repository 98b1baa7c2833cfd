/*
 * Shows the model's rows and sorts a left tap by its height within the row, handing the row number
 * to one of two callbacks. The release is handled here alone and not passed on to QListView, whose
 * selection and editing are switched off as well.
 */
#include "pages/message/message_list_page.h"

#include "common/theme_colors.h"
#include "pages/message/message_list_model.h"
#include "pages/message/message_metrics.h"
#include "pages/message/message_row_delegate.h"
#include "widgets/overlay/safe_call.h"
#include "widgets/style/palette_colors.h"

#include <QMouseEvent>

MessageListPage::MessageListPage(const MessageState* state, QWidget* parent)
    : QListView(parent), model_(new MessageListModel(state, this)), delegate_(new MessageRowDelegate(this)) {
  setObjectName(QStringLiteral("MessageListPage"));
  setModel(model_);
  setItemDelegate(delegate_);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setFrameShape(QFrame::NoFrame);
  setMouseTracking(false);
  PaletteColors::set(this, QPalette::Base, ThemeColors::current().background);
}

void MessageListPage::reload() {
  // Cleared before the reset, so that the repaint it causes cannot draw from entries cached for
  // the old notices.
  delegate_->clearCache();
  model_->reload();
}

void MessageListPage::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  const QModelIndex index = indexAt(at);
  if (!index.isValid()) return;
  // visualRect follows the scrolling, so this is the distance from the row's own top: 38 still
  // ticks, 39 (15 + 24) opens.
  const int fromTop = at.y() - visualRect(index).top();
  if (fromTop < MessageMetrics::kHeaderBottom)
    safeCall(headerTap_, "notice header tap", index.row());
  else
    safeCall(rowTap_, "notice row tap", index.row());
}
