#include "widgets/overlay/toast_widget.h"

#include "common/theme_colors.h"
#include "widgets/style/plain_styles.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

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
  if (label_ && label_->isVisible() && label_->text() == text) return;
  delete label_.data();  // one notice at a time: the newest replaces the older one

  const ThemeColors& colors = ThemeColors::current();
  auto* label = new QLabel(text, host);
  label->setTextFormat(Qt::PlainText);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setWordWrap(false);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPixelSize(kFontSize);
  label->setFont(font);
  label->setContentsMargins(kPaddingH, kPaddingV, kPaddingH, kPaddingV);
  label->setStyleSheet(PlainStyles::box(QStringLiteral("QLabel"),
                                        {.ground = colors.toast, .radius = kRadius, .text = colors.textPrimary}));
  label->adjustSize();
  label->move((host->width() - label->width()) / 2, host->height() - kBottomMargin - label->height());
  label->show();
  label->raise();
  label_ = label;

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
