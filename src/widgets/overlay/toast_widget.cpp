#include "widgets/overlay/toast_widget.h"

#include "common/theme_colors.h"
#include "widgets/dialog/dialog.h"
#include "widgets/overlay/toast_placement.h"
#include "widgets/style/plain_styles.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

const QChar kToastEllipsis(0x2026);
// The most UTF-16 units a grapheme cluster keeps: room for the longest
// emoji sequences; a letter under thousands of combining marks (one cluster)
// keeps its first ones, since shaping them all takes a frame or more.
constexpr qsizetype kToastClusterUnits = 16;
// Clusters measured in one call: the font shapes them together.
constexpr qsizetype kToastMeasuredClusters = 32;

// The start of `text` that can fill `maxLines` lines of `width` pixels (and
// a line more, as breaking between words leaves ends of lines empty): whole
// grapheme clusters (each cut to kToastClusterUnits) as the font measures
// them, no more clusters than pixels, since even one the font draws with no
// width takes its place in the layout, and no more UTF-16 units than half
// the pixels (every character of the font is wider than two; it is marks
// stacked on letters that hold more). `cut` tells whether anything of the
// text was left out.
QString toastHead(const QString& text, const QFont& font, int width, int maxLines, bool* cut) {
  const qsizetype room = qsizetype(maxLines) * width;
  const qreal fill = qreal(maxLines + 1) * width;
  const QFontMetricsF metrics(font);
  const QStringView prefix = QStringView(text).left(room * kToastClusterUnits);
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, prefix.data(), prefix.size());
  QString head;
  qsizetype count = 0;
  qsizetype measured = 0;  // the part of the head measured so far
  qreal advance = 0;
  bool rest = true;  // clusters of the prefix left out
  bool trimmed = false;
  for (qsizetype start = 0;;) {
    const qsizetype end = clusters.toNextBoundary();
    if (end < 0) {
      rest = false;
      break;
    }
    if (count == room || head.size() >= room / 2 || advance >= fill) break;
    QStringView cluster = prefix.sliced(start, end - start);
    start = end;
    if (cluster.size() > kToastClusterUnits) {
      // Cut between code points, never inside a surrogate pair.
      qsizetype keep = kToastClusterUnits;
      if (cluster.at(keep - 1).isHighSurrogate()) --keep;
      cluster = cluster.left(keep);
      trimmed = true;
    }
    head += cluster;
    if (++count % kToastMeasuredClusters == 0) {
      advance += metrics.horizontalAdvance(head.sliced(measured));
      measured = head.size();
    }
  }
  *cut = rest || trimmed || prefix.size() < text.size();
  return head;
}

// `text` laid out in lines of at most `width` pixels, breaking between words
// or, where a word is too long, anywhere; beyond `maxLines` lines, or
// wherever anything of the text was left out, the last line shown ends with
// an ellipsis.
QString toastLines(const QString& text, const QFont& font, int width, int maxLines) {
  bool cut = false;
  QString head = toastHead(text, font, width, maxLines, &cut);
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
    const bool rest = line.textStart() + line.textLength() < head.size();
    if ((last && rest) || (!rest && cut)) {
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

// Places a toast's label on the surface it shows on (ToastPlacement), and
// moves it on to the next surface when that one hides under it (the dialog
// closed): a notice raised just before a dialog closes stays readable. On a
// dialog it follows the panel as the window's size moves it.
class ToastCarrier final : public QObject {
 public:
  // `lift`: how far above its usual place the label goes (held notices under it).
  ToastCarrier(QLabel* label, QWidget* window, std::function<int()> lift = {})
      : QObject(label), label_(label), window_(window), lift_(std::move(lift)) {}

  void placeOn(QWidget* surface) {
    if (surface_) surface_->removeEventFilter(this);
    if (panel_) panel_->removeEventFilter(this);
    surface_ = surface;
    if (label_->parentWidget() != surface) label_->setParent(surface);
    label_->move(ToastPlacement::topLeft(surface, label_->size(), lift_ ? lift_() : 0));
    label_->show();
    label_->raise();
    // A window's own children do not hide under it; only a dialog goes.
    if (surface != window_) surface->installEventFilter(this);
    auto* dialog = dynamic_cast<Dialog*>(surface);
    panel_ = dialog ? dialog->panel() : nullptr;
    if (panel_) panel_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == surface_ && event->type() == QEvent::Hide && window_) placeOn(Toast::surfaceOver(window_, surface_));
    if (watched == panel_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) && surface_)
      label_->move(ToastPlacement::topLeft(surface_, label_->size(), lift_ ? lift_() : 0));
    return QObject::eventFilter(watched, event);
  }

 private:
  QLabel* label_;
  QPointer<QWidget> window_;
  QPointer<QWidget> surface_;
  QPointer<QWidget> panel_;  // the dialog's, on a dialog
  std::function<int()> lift_;
};

ToastCarrier* carrierOf(const QLabel* label) {
  for (QObject* child : label->children())
    if (auto* carrier = dynamic_cast<ToastCarrier*>(child)) return carrier;
  return nullptr;
}

// Whether `dialog` was opened over `window`, or over a dialog that was.
bool opensOver(const QWidget* dialog, const QWidget* window) {
  for (const QWidget* below = dialog->parentWidget(); below; below = below->window()->parentWidget())
    if (below->window() == window) return true;
  return false;
}

}  // namespace

QWidget* Toast::surfaceOver(QWidget* window, const QWidget* closing) {
  const QList<Dialog*> open = Dialog::openDialogs();
  for (auto it = open.crbegin(); it != open.crend(); ++it)
    if (*it != closing && opensOver(*it, window)) return *it;
  return window;
}

Toast::Toast(QWidget* window) : window_(window) {}

Toast::~Toast() {
  delete label_.data();
  delete heldLabel_.data();
}

QWidget* Toast::hostWindow() const {
  if (window_) return window_->window();
  return QApplication::activeWindow();
}

QLabel* Toast::showLabel(QWidget* host, QWidget* surface, const QString& text, bool held) {
  const ThemeColors& colors = ThemeColors::current();
  auto* label = new QLabel(surface);
  label->setTextFormat(Qt::PlainText);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setWordWrap(false);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPixelSize(kFontSize);
  label->setFont(font);
  const int textWidth = ToastPlacement::textWidth(surface, kPaddingH);
  // Held texts keep a line each, as many as are held.
  label->setText(toastLines(text, font, textWidth, held ? qMax<int>(kMaxLines, int(held_.size())) : kMaxLines));
  label->setContentsMargins(kPaddingH, kPaddingV, kPaddingH, kPaddingV);
  label->setStyleSheet(PlainStyles::box(QStringLiteral("QLabel"),
                                        {.ground = colors.toast, .radius = kRadius, .text = colors.textPrimary}));
  label->adjustSize();
  auto* carrier = held ? new ToastCarrier(label, host) : new ToastCarrier(label, host, [this] { return heldLift(); });
  carrier->placeOn(surface);
  return label;
}

void Toast::toast(const QString& text) {
  QWidget* host = hostWindow();
  if (!host || text.isEmpty()) return;
  QWidget* surface = surfaceOver(host);
  // A burst of the same notice (a flood of pushes) shows once, not one
  // widget each; the same notice over a dialog opened since shows anew on it.
  if (label_ && label_->isVisible() && text_ == text && label_->parentWidget() == surface) return;
  delete label_.data();  // one notice at a time: the newest replaces the older one
  // The toast may show only part of it.
  qInfo().noquote() << "[toast]" << text;
  // The held notices come along to a dialog opened since, under the new one.
  if (heldLabel_ && heldLabel_->parentWidget() != surface) showHeld();

  QLabel* label = showLabel(host, surface, text, false);
  label_ = label;
  text_ = text;

  auto* timer = new QTimer(label);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, label, &QObject::deleteLater);
  timer->start(kDurationMs);
}

int Toast::hold(const QString& text) {
  if (text.isEmpty()) return 0;
  qInfo().noquote() << "[toast]" << text;
  held_.append({++lastHold_, text});
  showHeld();
  return lastHold_;
}

void Toast::release(int id, Release how) {
  const auto it = std::find_if(held_.begin(), held_.end(), [id](const Held& h) { return h.id == id; });
  if (it == held_.end()) return;
  if (how == Release::kNow) {
    held_.erase(it);
    showHeld();
    return;
  }
  if (it->releasing) return;
  it->releasing = true;
  QTimer::singleShot(kDurationMs, &releases_, [this, id] { release(id, Release::kNow); });
}

void Toast::showHeld() {
  delete heldLabel_.data();
  QWidget* host = hostWindow();
  if (!held_.isEmpty() && host) {
    QStringList texts;
    for (const Held& h : held_) texts << h.text;
    heldLabel_ = showLabel(host, surfaceOver(host), texts.join(u'\n'), true);
  }
  if (label_ && label_->isVisible())
    if (ToastCarrier* carrier = carrierOf(label_)) carrier->placeOn(label_->parentWidget());
}

int Toast::heldLift() const { return heldLabel_ ? heldLabel_->height() + kHeldGap : 0; }

bool Toast::dismiss() {
  if (!label_) return false;
  QLabel* label = label_;
  label_.clear();
  label->hide();
  label->deleteLater();
  return true;
}
