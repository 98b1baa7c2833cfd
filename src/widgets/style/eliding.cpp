#include "widgets/style/eliding.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLabel>
#include <QList>
#include <QVariant>

namespace {

constexpr char kMarked[] = "qdElides";
constexpr char kMarkedColumns[] = "qdElidedColumns";
constexpr char kScrolledStrip[] = "qdScrolledStrip";
constexpr char kElidingTextName[] = "qdElidingText";

// Keeps a label's whole text and cuts it again whenever the label's width changes.
class ElidingText final : public QObject {
 public:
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
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == label_ && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)) cut();
    return false;
  }

 private:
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

}  // namespace

namespace Eliding {

void setText(QLabel* label, const QString& text, Qt::TextElideMode mode) {
  // Found by name: the class has no meta-object of its own to cast by.
  auto* eliding = static_cast<ElidingText*>(
      label->findChild<QObject*>(QLatin1String(kElidingTextName), Qt::FindDirectChildrenOnly));
  if (!eliding) eliding = new ElidingText(label);
  mark(label);
  eliding->show(text, mode);
}

void mark(QWidget* widget) { widget->setProperty(kMarked, true); }

bool isMarked(const QWidget* widget) { return widget->property(kMarked).toBool(); }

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
