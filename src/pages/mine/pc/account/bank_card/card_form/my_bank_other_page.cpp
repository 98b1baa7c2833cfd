#include "pages/mine/pc/account/bank_card/card_form/my_bank_other_page.h"

#include "common/style_text.h"
#include "pages/mine/pc/account/bank_card/bank_card_colors.h"
#include "utils/common/grapheme_text.h"
#include "utils/translation/texts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>

namespace {

constexpr int kOtherTextPx = 14;
constexpr int kOtherMarginLeft = 10;
constexpr int kOtherMarginTop = 7;
constexpr int kOtherMarginRight = 10;
constexpr int kOtherMarginBottom = 10;

// "详细信息" with the information icon; a tap calls back.
class OtherLabelBox final : public QWidget {
 public:
  OtherLabelBox(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setFixedSize(MyBankOtherPage::labelWidth(), MyBankOtherPage::kLabelHeight);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = BankCardColors::current().secondary;
    painter.setFont(StyleText::pixelFont(kOtherTextPx));
    painter.setPen(color);
    const QString text = Texts::tr(QStringLiteral("详细信息"));
    const int textWidth = painter.fontMetrics().horizontalAdvance(text);
    painter.drawText(QRect(0, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    const int size = MyBankOtherPage::kIconSize;
    const QRectF icon(qMin(textWidth + 2, width() - size), (height() - size) / 2.0, size, size);
    painter.setPen(QPen(color, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(icon.adjusted(1, 1, -1, -1));
    painter.drawLine(QPointF(icon.center().x(), icon.top() + 7), QPointF(icon.center().x(), icon.bottom() - 4));
    painter.setBrush(color);
    painter.drawEllipse(QPointF(icon.center().x(), icon.top() + 4.5), 0.8, 0.8);
  }
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    if (onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

// The text field with its inner margins.
class DetailsTextEdit final : public QPlainTextEdit {
 public:
  explicit DetailsTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setViewportMargins(kOtherMarginLeft, kOtherMarginTop, kOtherMarginRight, kOtherMarginBottom);
  }
};

}  // namespace

int MyBankOtherPage::labelWidth() { return Texts::isChineseLocale() ? kLabelWidth : kLabelWidthOther; }

int MyBankOtherPage::boxWidth() { return Texts::isChineseLocale() ? kBoxWidth : kBoxWidthOther; }

MyBankOtherPage::MyBankOtherPage(const QString& text, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), callbacks_(std::move(callbacks)) {
  setObjectName(QStringLiteral("MyBankOtherPage"));
  setFixedSize(kLeading + labelWidth() + boxWidth(), kHeight);
  label_ = new OtherLabelBox(callbacks_.onLabel, this);
  label_->move(kLeading, 0);
  editor_ = new DetailsTextEdit(this);
  editor_->setObjectName(QStringLiteral("detailEditor"));
  editor_->setFrameShape(QFrame::NoFrame);
  editor_->setGeometry(kLeading + labelWidth() + 1, 1, boxWidth() - 2, kHeight - 2);
  editor_->document()->setDocumentMargin(0);
  editor_->setFont(StyleText::pixelFont(kOtherTextPx));
  editor_->setPlaceholderText(Texts::tr(QStringLiteral("请输入详细信息")));
  editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const BankCardColors& colors = BankCardColors::current();
  QPalette palette = editor_->palette();
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::Text, colors.input);
  palette.setColor(QPalette::PlaceholderText, colors.hint);
  editor_->setPalette(palette);
  editor_->viewport()->setAutoFillBackground(false);
  editor_->setPlainText(text);
  accepted_ = text;
  editor_->viewport()->installEventFilter(this);
  connect(editor_, &QPlainTextEdit::textChanged, this, [this] { keepWithinLimit(); });
}

void MyBankOtherPage::keepWithinLimit() {
  if (applying_) return;
  QString text = editor_->toPlainText();
  // Characters as the user sees them count (an emoji is one). A text set
  // before (an edited card's) may be longer; only growth is refused.
  const qsizetype length = GraphemeText::count(text);
  if (length > kMaxLength && length > GraphemeText::count(accepted_)) {
    applying_ = true;
    QTextCursor cursor = editor_->textCursor();
    const int position = qMin(cursor.position(), int(accepted_.size()));
    editor_->setPlainText(accepted_);
    cursor = editor_->textCursor();
    cursor.setPosition(position);
    editor_->setTextCursor(cursor);
    applying_ = false;
    return;
  }
  if (text == accepted_) return;
  accepted_ = text;
  if (callbacks_.onChanged) callbacks_.onChanged(text);
}

void MyBankOtherPage::setHighlighted(bool on) {
  if (highlighted_ == on) return;
  highlighted_ = on;
  update();
}

bool MyBankOtherPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_->viewport() && event->type() == QEvent::MouseButtonPress && callbacks_.onTap)
    callbacks_.onTap();
  return QWidget::eventFilter(watched, event);
}

void MyBankOtherPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const BankCardColors& colors = BankCardColors::current();
  painter.setPen(QPen(highlighted_ ? colors.focused : colors.fieldBorder, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(kLeading + labelWidth(), 0, boxWidth(), kHeight).adjusted(0.5, 0.5, -0.5, -0.5),
                          kRadius, kRadius);
}
