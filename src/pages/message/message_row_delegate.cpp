/*
 * Lays out and paints a notice row from the model's roles, top to bottom: header line, preview,
 * time, separator. Positions are computed from the row rectangle and the fixed metrics, so each
 * row has the same height whatever its text. The static fonts serve both measuring and drawing,
 * which keeps the measured widths true. Wrapped previews are kept in a cache that paint fills
 * through previewLines, and clearCache must run when the rows are replaced.
 */
#include "pages/message/message_row_delegate.h"

#include "common/theme_colors.h"
#include "pages/message/elided_lines.h"
#include "pages/message/message_list_model.h"
#include "pages/message/message_metrics.h"
#include "pages/message/message_painting.h"
#include "utils/translation/texts.h"

#include <QFontMetrics>
#include <QPainter>

namespace M = MessageMetrics;

QFont MessageRowDelegate::titleFont() {
  QFont font;
  font.setPixelSize(M::kTitleFontSize);
  font.setWeight(QFont::Medium);
  return font;
}

QFont MessageRowDelegate::badgeFont() {
  QFont font;
  font.setPixelSize(M::kBadgeFontSize);
  return font;
}

QFont MessageRowDelegate::bodyFont() {
  QFont font;
  font.setPixelSize(M::kBodyFontSize);
  return font;
}

// The height is fixed, so the view can size rows without laying out any text.
QSize MessageRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return QSize(option.rect.width(), M::kRowHeight);
}

// The cache is keyed by row number, not by notice: if other notices take over the rows without
// clearCache, the old text shows at the same width. A new entry has width -1, which no width from
// paint equals, so its first use lays it out.
QStringList MessageRowDelegate::previewLines(const QModelIndex& index, int width) const {
  Laid& laid = previewLines_[index.row()];
  if (laid.width != width) {
    laid.width = width;
    laid.lines =
        ElidedLines::layout(index.data(MessageListModel::PreviewRole).toString(), bodyFont(), width, M::kPreviewLines);
  }
  return laid.lines;
}

void MessageRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const ThemeColors& colors = ThemeColors::current();
  const QRect row = option.rect;
  painter->save();
  painter->fillRect(row, colors.background);

  // Header line: tick, title, badge.
  const QRect header(row.left(), row.top() + M::kRowTop, row.width(), M::kHeaderHeight);
  // QRect::center() rounds down on even heights, hence the + 1. For a header from 0 with height 20
  // and a tick of 16, the centre is 9 and the tick starts at 9 - 8 + 1 = 2, leaving 2 pixels above
  // and below.
  const QRect tick(header.left() + M::kHeaderLeading, header.center().y() - M::kTickSize / 2 + 1, M::kTickSize,
                   M::kTickSize);
  MessagePainting::paintTick(*painter, tick, index.data(MessageListModel::SelectedRole).toBool());

  const bool read = index.data(MessageListModel::ReadRole).toBool();
  const QString badge = Texts::tr(read ? QStringLiteral("已读") : QStringLiteral("未读"));
  const QFontMetrics badgeMetrics(badgeFont());
  const int badgeWidth = badgeMetrics.horizontalAdvance(badge) + 2 * M::kBadgePadX;
  const int badgeHeight = badgeMetrics.height() + 2 * M::kBadgePadY;

  // right() is the last pixel inside the rectangle, so + 1 gives the first one after it.
  const int titleLeft = tick.right() + 1 + M::kTitleGap;
  // The badge's width and gap are set aside before the title is elided, so a long title cannot
  // push the badge out of the row. In a very narrow row the room stops at 0.
  const int titleRoom = qMax(0, row.right() - M::kBodyInset - badgeWidth - M::kBadgeGap - titleLeft);
  painter->setFont(titleFont());
  const QFontMetrics titleMetrics(titleFont());
  const QString title =
      titleMetrics.elidedText(index.data(MessageListModel::TitleRole).toString(), Qt::ElideRight, titleRoom);
  const int titleWidth = titleMetrics.horizontalAdvance(title);
  painter->setPen(colors.textPrimary);
  painter->drawText(QRect(titleLeft, header.top(), titleWidth + 1, header.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    title);

  // The badge follows the title as drawn, not the room it could have used, so it sits right behind
  // a short title.
  const QRect badgeBox(titleLeft + titleWidth + M::kBadgeGap, header.center().y() - badgeHeight / 2 + 1, badgeWidth,
                       badgeHeight);
  painter->setFont(badgeFont());
  if (read) {
    painter->setPen(QColor::fromRgba(M::kReadBadgeText));
  } else {
    painter->fillRect(badgeBox, colors.rowSelected);
    painter->setPen(colors.accent);
  }
  painter->drawText(badgeBox, Qt::AlignCenter, badge);

  // Preview and time.
  const int bodyLeft = row.left() + M::kBodyInset;
  const int bodyWidth = qMax(0, row.width() - 2 * M::kBodyInset);
  painter->setFont(bodyFont());
  painter->setPen(colors.textSecondary);
  int y = header.bottom() + 1 + M::kPreviewGap;
  for (const QString& line : previewLines(index, bodyWidth)) {
    painter->drawText(QRect(bodyLeft, y, bodyWidth, M::kBodyLineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
    y += M::kBodyLineHeight;
  }
  // Counted from the header again, not from where the loop stopped: the time stays at the same
  // height when the preview has one line or none.
  y = header.bottom() + 1 + M::kPreviewGap + M::kPreviewLines * M::kBodyLineHeight + M::kTimeGap;
  painter->setPen(colors.textFaint);
  painter->drawText(QRect(bodyLeft, y, bodyWidth, M::kBodyLineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(MessageListModel::TimeRole).toString());

  // bottom() is inclusive, so the + 1 makes the separator end on the row's last pixel.
  painter->fillRect(QRect(row.left(), row.bottom() + 1 - M::kSeparator, row.width(), M::kSeparator), colors.divider);
  painter->restore();
}
