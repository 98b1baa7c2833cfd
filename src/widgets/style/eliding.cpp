/*
 * Cuts label texts to the room they have and keeps the whole text within reach as a tooltip. A
 * label or line edit gets one helper object as its child, which listens to the widget's events
 * through an event filter and works the cut out again when the size or font changes. The helper is
 * found again by its object name, so a repeated call updates it instead of adding another. The
 * marks that say a cut is intended are dynamic properties on the widgets, and one never set reads
 * as false or as an empty list.
 */
#include "widgets/style/eliding.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>
#include <QVariant>

#include <algorithm>

namespace {

constexpr char kMarked[] = "qdElides";
constexpr char kMarkedColumns[] = "qdElidedColumns";
constexpr char kScrolledStrip[] = "qdScrolledStrip";
constexpr char kElidingTextName[] = "qdElidingText";
constexpr char kElidingPlaceholderName[] = "qdElidingPlaceholder";
// QLineEdit's own space beside its text inside the style's contents rect
// (it clips to that rect, so no space is taken above and below).
constexpr int kLineEditMargin = 2;

// The cast is unchecked, so a name must belong to one helper class only. The search stops at
// direct children, so a helper of a widget nested inside `owner` is not picked up.
template <class T>
T* helperOf(QObject* owner, const char* name) {
  // Found by name: the helpers have no meta-object of their own to cast by.
  return static_cast<T*>(owner->findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly));
}

// Keeps a label's whole text and cuts it again whenever the label's width changes.
class ElidingText final : public QObject {
 public:
  // The label is the parent, so the helper goes with it and `label_` stays valid for the helper's
  // life.
  explicit ElidingText(QLabel* label) : QObject(label), label_(label) {
    setObjectName(QLatin1String(kElidingTextName));
    label->installEventFilter(this);
  }

  void show(const QString& text, Qt::TextElideMode mode) {
    text_ = text;
    mode_ = mode;
    cut();
  }

 protected:
  // Qt sends these events once the new size or font is in place, so the cut measures the current
  // values. Answering false lets the label handle the event as well.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == label_ && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)) cut();
    return false;
  }

 private:
  // Starts from `text_`, not from what the label shows, so a label that grows gets its letters
  // back. elidedText returns a fitting text unchanged, which is why comparing the two tells
  // whether anything was cut. The label's margin is taken off at the sides, since only the width
  // matters here.
  void cut() {
    const QRect box = label_->contentsRect().adjusted(label_->margin(), 0, -label_->margin(), 0);
    const QString shown = label_->fontMetrics().elidedText(text_, mode_, box.width());
    label_->setText(shown);
    label_->setToolTip(shown == text_ ? QString() : text_);
  }

  QLabel* label_;
  QString text_;
  Qt::TextElideMode mode_ = Qt::ElideRight;
};

// Keeps a line edit's whole placeholder as its tooltip while the field is
// empty and the placeholder wider than the room Qt paints it in.
class ElidingPlaceholder final : public QObject {
 public:
  explicit ElidingPlaceholder(QLineEdit* edit) : QObject(edit), edit_(edit) {
    setObjectName(QLatin1String(kElidingPlaceholderName));
    edit->installEventFilter(this);
    // Typing hides the placeholder and clearing the field brings it back, so the tooltip has to
    // follow the text too.
    connect(edit, &QLineEdit::textChanged, this, [this] { refresh(); });
  }

  // `shown_` holds the tooltip this helper last set, empty when it set none. A field that is no
  // longer cut loses its tooltip only if it still equals `shown_`; one set by a view in the
  // meantime stays.
  void refresh() {
    const QString whole = edit_->placeholderText();
    const bool cut = edit_->text().isEmpty() && edit_->fontMetrics().elidedText(whole, Qt::ElideRight, room()) != whole;
    if (cut) {
      edit_->setToolTip(whole);
    } else if (!shown_.isEmpty() && edit_->toolTip() == shown_) {
      edit_->setToolTip(QString());  // only a tooltip of ours is taken away
    }
    shown_ = cut ? whole : QString();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A style sheet can change the frame, padding or font without a resize, hence the style and
    // polish events beside the two a label needs.
    switch (event->type()) {
      case QEvent::Resize:
      case QEvent::FontChange:
      case QEvent::StyleChange:
      case QEvent::Polish:
        if (watched == edit_) refresh();
        break;
      default: break;
    }
    return false;
  }

 private:
  // The width QLineEdit cuts its placeholder to.
  int room() const { return Eliding::lineEditTextBox(edit_).width(); }

  QLineEdit* edit_;
  QString shown_;
};

}  // namespace

namespace Eliding {

QRect lineEditTextBox(const QLineEdit* edit) {
  // Filled in by hand because QLineEdit's own initStyleOption is protected. The frame width must
  // match the field's, or the style answers with a rect of the wrong size.
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.rect = edit->contentsRect();
  option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  if (edit->isReadOnly()) option.state |= QStyle::State_ReadOnly;
  QRect box = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
  box = box.marginsRemoved(edit->textMargins());
  // A child whose centre lies right of the middle limits the right edge, another the left. In a
  // field 200 wide, a 20-wide button at x 176 has its centre at 185, so the text ends at 175, and
  // at 173 after the margin. QRect's right edge is inclusive, hence the steps of one pixel.
  for (const QObject* object : edit->children()) {
    const auto* side = qobject_cast<const QWidget*>(object);
    if (!side || !side->isVisible()) continue;
    if (side->geometry().center().x() > edit->width() / 2)
      box.setRight(std::min(box.right(), side->x() - 1));
    else
      box.setLeft(std::max(box.left(), side->geometry().right() + 1));
  }
  return box.adjusted(kLineEditMargin, 0, -kLineEditMargin, 0);
}

void setText(QLabel* label, const QString& text, Qt::TextElideMode mode) {
  auto* eliding = helperOf<ElidingText>(label, kElidingTextName);
  if (!eliding) eliding = new ElidingText(label);
  mark(label);
  eliding->show(text, mode);
}

// The helper is deleted at once, not later: its event filter goes with it, so no resize after this
// call can cut the new text. Deleting none is fine for a label that was never cut.
void setWholeText(QLabel* label, const QString& text) {
  delete helperOf<ElidingText>(label, kElidingTextName);
  label->setProperty(kMarked, false);
  label->setToolTip(QString());
  label->setText(text);
}

void setPlaceholder(QLineEdit* edit, const QString& text) {
  auto* eliding = helperOf<ElidingPlaceholder>(edit, kElidingPlaceholderName);
  if (!eliding) eliding = new ElidingPlaceholder(edit);
  mark(edit);
  edit->setPlaceholderText(text);
  // Setting a placeholder does not emit textChanged, so the tooltip must be worked out here, after
  // the new text is in place.
  eliding->refresh();
}

void mark(QWidget* widget) { widget->setProperty(kMarked, true); }

bool isMarked(const QWidget* widget) { return widget->property(kMarked).toBool(); }

void showWholeText(const QHelpEvent& help, const QString& whole, QWidget* widget) {
  if (whole.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(help.globalPos(), whole, widget);
}

// The columns are kept as one list in a single property, so it is read, extended and written back.
// Marking a column twice leaves one entry.
void markColumn(QAbstractItemView* view, int column) {
  QList<int> columns = view->property(kMarkedColumns).value<QList<int>>();
  if (!columns.contains(column)) columns.append(column);
  view->setProperty(kMarkedColumns, QVariant::fromValue(columns));
}

bool isColumnMarked(const QAbstractItemView* view, int column) {
  return view->property(kMarkedColumns).value<QList<int>>().contains(column);
}

void markScrolledStrip(QWidget* widget) { widget->setProperty(kScrolledStrip, true); }

bool isScrolledStrip(const QWidget* widget) { return widget->property(kScrolledStrip).toBool(); }

}  // namespace Eliding
