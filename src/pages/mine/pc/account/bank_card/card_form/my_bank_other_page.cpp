/*
 * Lets the user enter free bank details up to a limit counted in visible characters. Text from a
 * paste, a drop or an input method is first cut to the room left by fittedEntry(); then each
 * change of the editor, typing included, passes through keepWithinLimit(), which accepts it,
 * shortens it or restores the last accepted text. accepted_ and acceptedCharacters_ hold that last
 * good state and must change together, since ceiling() derives the limit from them. The page draws
 * the outline itself, and taps and changes go out through the callbacks.
 */
#include "pages/mine/pc/account/bank_card/card_form/my_bank_other_page.h"

#include "common/style_text.h"
#include "pages/mine/pc/account/bank_card/bank_card_colors.h"
#include "utils/common/grapheme_text.h"
#include "utils/translation/texts.h"

#include <QInputMethodEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>

#include <algorithm>

namespace {

constexpr int kOtherTextPx = 14;
constexpr int kOtherMarginLeft = 10;
constexpr int kOtherMarginTop = 7;
constexpr int kOtherMarginRight = 10;
constexpr int kOtherMarginBottom = 10;
// The most a text set by the program shows: the limit's characters of a few units.
constexpr qsizetype kOtherMaxUnits = MyBankOtherPage::kMaxLength * GraphemeText::kMaxUnitsPerCharacter;

// "详细信息" with the information icon; a tap calls back.
class OtherLabelBox final : public QWidget {
 public:
  // The size is fixed once, from the language in use at construction.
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
    // The icon stands 2 after the text, but a long translation can push it no further than the
    // right edge, where it may cover the end of the text.
    const QRectF icon(qMin(textWidth + 2, width() - size), (height() - size) / 2.0, size, size);
    painter.setPen(QPen(color, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(icon.adjusted(1, 1, -1, -1));
    // The line is the stem of the letter i and the small filled circle below its dot.
    painter.drawLine(QPointF(icon.center().x(), icon.top() + 7), QPointF(icon.center().x(), icon.bottom() - 4));
    painter.setBrush(color);
    painter.drawEllipse(QPointF(icon.center().x(), icon.top() + 4.5), 0.8, 0.8);
  }
  void mousePressEvent(QMouseEvent* event) override {
    // The press ends here and is not passed on to the page underneath.
    event->accept();
    if (onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

// The text field with its inner margins. A paste, a drop or an input
// method's text is fitted to the room the limit leaves (`fit`) before the
// field takes it: a paste of megabytes is never laid out.
class DetailsTextEdit final : public QPlainTextEdit {
 public:
  DetailsTextEdit(std::function<QString(const QString&)> fit, QWidget* parent)
      : QPlainTextEdit(parent), fit_(std::move(fit)) {
    setViewportMargins(kOtherMarginLeft, kOtherMarginTop, kOtherMarginRight, kOtherMarginBottom);
  }

 protected:
  void insertFromMimeData(const QMimeData* source) override {
    // Content without text, such as a bare image, is ignored.
    if (!source->hasText()) return;
    QMimeData fitted;
    fitted.setText(fit_(source->text()));
    QPlainTextEdit::insertFromMimeData(&fitted);
  }
  void inputMethodEvent(QInputMethodEvent* event) override {
    // While the user is still composing, nothing has been entered yet, so the event passes through
    // unchanged and the limit applies at the commit.
    if (event->commitString().isEmpty()) {
      QPlainTextEdit::inputMethodEvent(event);
      return;
    }
    QInputMethodEvent fitted(event->preeditString(), event->attributes());
    // Only the committed text is cut; the range it replaces stays as the input method gave it.
    fitted.setCommitString(fit_(event->commitString()), event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&fitted);
    // The sender looks at the original event, so the copy's outcome is carried back to it.
    event->setAccepted(fitted.isAccepted());
  }

 private:
  std::function<QString(const QString&)> fit_;
};

// A text set by the program (an edited card's details, from the server) is
// shown as far as the limit's characters of a few units reach, each of them
// fitted: it may hold more characters than the limit, never megabytes.
QString shownDetails(const QString& text) {
  const QString within = text.left(GraphemeText::unitsWithin(text, kOtherMaxUnits));
  // A character has at least one unit, so a limit of within.size() characters cannot be exceeded;
  // this call only fits the single characters.
  return GraphemeText::fitted(within, 0, within.size()).text;
}

}  // namespace

int MyBankOtherPage::labelWidth() { return Texts::isChineseLocale() ? kLabelWidth : kLabelWidthOther; }

int MyBankOtherPage::boxWidth() { return Texts::isChineseLocale() ? kBoxWidth : kBoxWidthOther; }

MyBankOtherPage::MyBankOtherPage(const QString& text, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), callbacks_(std::move(callbacks)) {
  setObjectName(QStringLiteral("MyBankOtherPage"));
  setFixedSize(kLeading + labelWidth() + boxWidth(), kHeight);
  label_ = new OtherLabelBox(callbacks_.onLabel, this);
  label_->move(kLeading, 0);
  editor_ = new DetailsTextEdit([this](const QString& entry) { return fittedEntry(entry); }, this);
  editor_->setObjectName(QStringLiteral("detailEditor"));
  editor_->setFrameShape(QFrame::NoFrame);
  // One pixel is left free on each side for the outline that paintEvent() draws under the editor.
  editor_->setGeometry(kLeading + labelWidth() + 1, 1, boxWidth() - 2, kHeight - 2);
  // The inner margins come from the viewport margins, and a document margin would add to them.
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
  accepted_ = shownDetails(text);
  acceptedCharacters_ = GraphemeText::count(accepted_);
  editor_->setPlainText(accepted_);
  // Mouse presses in a text field arrive at its viewport, not at the editor, so the filter has to
  // sit there.
  editor_->viewport()->installEventFilter(this);
  // Connected only after the first text is set, so that showing it does not call onChanged.
  connect(editor_, &QPlainTextEdit::textChanged, this, [this] { keepWithinLimit(); });
}

// Follows a long text down but not below kMaxLength. Were the limit 100 and a set text 130
// characters long, the ceiling would be 130, then 120 once ten are deleted, and 100 from there
// downwards.
qsizetype MyBankOtherPage::ceiling() const { return std::max<qsizetype>(kMaxLength, acceptedCharacters_); }

QString MyBankOtherPage::fittedEntry(const QString& entry) const {
  const QTextCursor cursor = editor_->textCursor();
  QString text = editor_->toPlainText();
  // The selection is about to be replaced, so it does not use up room: with a ceiling of 100, 95
  // characters and 10 of them selected, the entry may have 15.
  text.remove(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
  return GraphemeText::fitted(entry, 0, ceiling() - GraphemeText::count(text)).text;
}

void MyBankOtherPage::keepWithinLimit() {
  // putBack() changes the editor and so triggers textChanged again; without this check the handler
  // would call itself.
  if (applying_) return;
  const QString text = editor_->toPlainText();
  if (text == accepted_) return;
  // Characters as the user sees them count (an emoji is one), of a few units
  // each. A text set before (an edited card's) may be longer; only growth is
  // refused.
  const int position = editor_->textCursor().position();
  const GraphemeText::Fitted kept = GraphemeText::fitted(text, position, ceiling());
  if (!kept.whole) {
    // The restored text may be shorter than the refused one, so the cursor is held within its end.
    putBack(accepted_, std::min<qsizetype>(position, accepted_.size()));
    return;
  }
  // The text fits as a whole, but single characters may have been shortened; the editor then has
  // to show the fitted form, with the cursor moved to match.
  if (kept.text != text) putBack(kept.text, kept.position);
  // Fitting can lead back to the accepted text, which is no change to report.
  if (kept.text == accepted_) return;
  accepted_ = kept.text;
  acceptedCharacters_ = kept.characters;
  // Called last, when both accepted fields are up to date.
  if (callbacks_.onChanged) callbacks_.onChanged(accepted_);
}

// `position` must lie within `text`. It is set again afterwards because setPlainText() moves the
// cursor to the start; it also clears the undo history.
void MyBankOtherPage::putBack(const QString& text, qsizetype position) {
  applying_ = true;
  editor_->setPlainText(text);
  QTextCursor cursor = editor_->textCursor();
  cursor.setPosition(int(position));
  editor_->setTextCursor(cursor);
  applying_ = false;
}

void MyBankOtherPage::setHighlighted(bool on) {
  if (highlighted_ == on) return;
  highlighted_ = on;
  update();
}

// Only watches the press: the base class returns false, so the editor still places its cursor.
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
  // Moved in by half a pixel, the outline 1 wide covers whole pixels and stays inside the widget.
  painter.drawRoundedRect(QRectF(kLeading + labelWidth(), 0, boxWidth(), kHeight).adjusted(0.5, 0.5, -0.5, -0.5),
                          kRadius, kRadius);
}
