#include "widgets/overlay/toast_widget.h"

#include "common/theme_colors.h"
#include "widgets/style/plain_styles.h"

#include <QApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QTextLayout>
#include <QTimer>

namespace {

const QChar kToastEllipsis(0x2026);

// `text` laid out in lines of at most `width` pixels, breaking between words
// or, where a word is too long, anywhere; beyond `maxLines` lines it is cut,
// the last line ending with an ellipsis.
QString toastLines(const QString& text, const QFont& font, int width, int maxLines) {
  // Every character takes a pixel at least: the rest of a long text is never laid out.
  QString head = text.left(qsizetype(maxLines) * width + 1);
  head.replace(u'\n', QChar::LineSeparator);
  QTextLayout layout(head, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  const auto lineText = [&head](const QTextLine& line) {
    QString shown = head.mid(line.textStart(), line.textLength());
    while (!shown.isEmpty() && (shown.back().isSpace() || shown.back() == QChar::LineSeparator)) shown.chop(1);
    return shown;
  };
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    const bool last = lines.size() == maxLines - 1;
    const bool more = line.textStart() + line.textLength() < head.size() || head.size() < text.size();
    if (last && more) {
      // Laid out again with room for the ellipsis.
      line.setLineWidth(qMax(1, width - QFontMetrics(font).horizontalAdvance(kToastEllipsis)));
      lines.append(lineText(line) + kToastEllipsis);
      break;
    }
    lines.append(lineText(line));
  }
  layout.endLayout();
  return lines.join(u'\n');
}

}  // namespace

Toast::Toast(QWidget* window) : window_(window) {}

Toast::~Toast() { delete label_.data(); }

QWidget* Toast::hostWindow() const {
  if (window_) return window_->window();
  return QApplication::activeWindow();
}

void Toast::toast(const QString& text) {
  QWidget* host = hostWindow();
  if (!host || text.isEmpty()) return;
  // A burst of the same notice (a flood of pushes) shows once, not one widget each.
  if (label_ && label_->isVisible() && text_ == text) return;
  delete label_.data();  // one notice at a time: the newest replaces the older one
  // The toast may show only part of it.
  qInfo().noquote() << "[toast]" << text;

  const ThemeColors& colors = ThemeColors::current();
  auto* label = new QLabel(host);
  label->setTextFormat(Qt::PlainText);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setWordWrap(false);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPixelSize(kFontSize);
  label->setFont(font);
  const int textWidth = qMax(1, host->width() - 2 * (kSideMargin + kPaddingH));
  label->setText(toastLines(text, font, textWidth, kMaxLines));
  label->setContentsMargins(kPaddingH, kPaddingV, kPaddingH, kPaddingV);
  label->setStyleSheet(PlainStyles::box(QStringLiteral("QLabel"),
                                        {.ground = colors.toast, .radius = kRadius, .text = colors.textPrimary}));
  label->adjustSize();
  label->move((host->width() - label->width()) / 2, host->height() - kBottomMargin - label->height());
  label->show();
  label->raise();
  label_ = label;
  text_ = text;

  auto* timer = new QTimer(label);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, label, &QObject::deleteLater);
  timer->start(kDurationMs);
}

bool Toast::dismiss() {
  if (!label_) return false;
  QLabel* label = label_;
  label_.clear();
  label->hide();
  label->deleteLater();
  return true;
}
