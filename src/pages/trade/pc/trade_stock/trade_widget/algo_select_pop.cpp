/*
 * Fills a scroll area with one row per choice and, through showBelow(), puts it on the pop-up
 * layer next to its chooser. A left click released on a row calls the shared callback with that
 * row's index; for a list made by showBelow() this reports the choice and then dismisses the
 * layer. The texts are translated and the colours of the scroll area set once, at construction, so
 * a list already open keeps them after a language or theme switch.
 */
#include "pages/trade/pc/trade_stock/trade_widget/algo_select_pop.h"

#include "common/style_text.h"
#include "common/theme_colors.h"
#include "pages/trade/pc/trade_stock/trade_widget/entry_metrics.h"
#include "utils/translation/texts.h"
#include "widgets/overlay/pop_toast_manager.h"
#include "widgets/overlay/safe_call.h"
#include "widgets/style/plain_styles.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// One choice: its text, the row marked under the pointer.
class ChoiceRow final : public QWidget {
 public:
  ChoiceRow(const QString& text, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), text_(text), onTap_(std::move(onTap)) {
    setFixedHeight(EntryMetrics::kChoiceRowHeight);
    setFont(StyleText::pixelFont(EntryMetrics::kChoiceFontPx));
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the row when the pointer enters or leaves; paintEvent() relies on it to
    // draw and remove the mark.
    setAttribute(Qt::WA_Hover);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeColors& colors = ThemeColors::current();
    QPainter p(this);
    if (underMouse()) p.fillRect(rect(), colors.menuSelected);
    p.setPen(colors.textPrimary);
    // The inset is taken off both sides: a 120-px row leaves 100 px for the text, and a longer
    // text ends in an ellipsis.
    const QRect box = rect().adjusted(EntryMetrics::kChoiceInset, 0, -EntryMetrics::kChoiceInset, 0);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text_, Qt::ElideRight, box.width()));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    // The pressed row gets the release even when the pointer has left it, so dragging off a row
    // before letting go chooses nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
      safeCall(onTap_, "choice row");
  }

 private:
  QString text_;
  std::function<void()> onTap_;
};

}  // namespace

AlgoSelectPop::AlgoSelectPop(const QStringList& texts, std::function<void(int)> onSelect, QWidget* parent)
    : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(true);
  auto* column = new QWidget(this);
  column->setObjectName(QStringLiteral("algoSelectColumn"));
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The rows share one callback object, which lives as long as a row still holds it.
  auto shared = std::make_shared<std::function<void(int)>>(std::move(onSelect));
  for (int i = 0; i < texts.size(); ++i) {
    auto* row = new ChoiceRow(
        Texts::tr(texts[i]), [shared, i] { safeCall(*shared, "choice", i); }, column);
    layout->addWidget(row);
    rows_.append(row);
  }
  // Takes up the spare height, so that few rows stay together at the top of a taller overlay.
  layout->addStretch(1);
  setWidget(column);
  const ThemeColors& colors = ThemeColors::current();
  // A thin bar in the theme's colours: the platform's arrows would crowd two rows.
  setStyleSheet(PlainStyles::ground("QScrollArea, #algoSelectColumn", colors.surface) + u' ' +
                PlainStyles::thinScrollBar(EntryMetrics::kChoiceScrollBar, colors.textMuted,
                                           EntryMetrics::kChoiceScrollBar / 2, EntryMetrics::kChoiceRowHeight / 2));
}

bool AlgoSelectPop::showBelow(QWidget* anchor, const QStringList& texts, std::function<void(int)> onSelect,
                              const Placement& placement) {
  if (!anchor || !anchor->isVisible() || !anchor->window()->isVisible()) return false;
  const QPoint corner = anchor->mapTo(anchor->window(), QPoint(0, 0));
  // The list owns the caller's callback by now, since it is called long after showBelow() has
  // returned. The choice is reported first and the layer dismissed after it.
  auto* pop = new AlgoSelectPop(texts, [onSelect = std::move(onSelect)](int index) {
    safeCall(onSelect, "chooser choice", index);
    PopToastManager::instance().dismiss();
  });
  PopToastManager::instance().buildUI(pop, anchor, corner.x(), corner.y(), placement.height, placement.xOffset,
                                      placement.yOffset, placement.width);
  return true;
}
