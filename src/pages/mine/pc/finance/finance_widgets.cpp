/*
 * Builds the buttons, paragraphs, margins and lines of the financing dialogs, and formats their
 * amounts. A button passes through setFilledLook() both when made and when recoloured, so its font
 * is fitted to the label again each time. Paragraph text goes through paragraphHtml(), which
 * escapes its input before it adds markup of its own.
 */
#include "pages/mine/pc/finance/finance_widgets.h"

#include "pages/mine/pc/mine_widgets.h"
#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"
#include "widgets/style/button_styles.h"
#include "widgets/style/text_fitting.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kFinanceButtonPx = 14;
constexpr int kFinanceButtonRadius = 2;
// Pixels of the button's width that the label may not use: a button 100 wide fits its text into
// 92.
constexpr int kFinanceButtonLabelRoom = 8;

class FinanceLine final : public QWidget {
 public:
  FinanceLine(const QColor& color, QWidget* parent) : QWidget(parent), color_(color) { setFixedHeight(1); }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_); }

 private:
  QColor color_;
};

}  // namespace

QPushButton* FinanceWidgets::filledButton(const QString& text, const QColor& ground, const QColor& textColor, int width,
                                          int height, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setFixedSize(width, height);
  button->setCursor(Qt::PointingHandCursor);
  button->setFocusPolicy(Qt::NoFocus);
  // Comes after the text and the size are set, since the look measures both.
  setFilledLook(button, ground, textColor);
  return button;
}

// Reads the label and width as they are now; after a later setText() the font size is fitted anew
// when this runs again.
void FinanceWidgets::setFilledLook(QPushButton* button, const QColor& ground, const QColor& textColor) {
  ButtonStyles::Filled look;
  look.ground = ground;
  look.text = textColor;
  look.radius = kFinanceButtonRadius;
  // A long translation shrinks until it fits the fixed width.
  look.fontPixels = TextFitting::shrunk(MineWidgets::pixelFont(kFinanceButtonPx), button->text(),
                                        button->width() - kFinanceButtonLabelRoom)
                        .pixelSize();
  look.disabledGround = ground.darker(140);
  look.disabledText = textColor;
  button->setStyleSheet(ButtonStyles::filled(look));
}

QString FinanceWidgets::paragraphHtml(const QString& templateText, const QStringList& values, double lineHeight) {
  QStringList escaped;
  for (const QString& v : values) escaped << v.toHtmlEscaped();
  // Plain line breaks and runs of spaces stay as written.
  QString body = Texts::fill(templateText.toHtmlEscaped(), escaped);
  // Done after the escaping, or the tag itself would show as text.
  body.replace(u'\n', QStringLiteral("<br/>"));
  // A lineHeight of 1.5 becomes 150%. The body goes in last, so a "%1" within it is not taken for
  // a place marker.
  return QStringLiteral("<p style=\"line-height:%1%; margin:0; white-space:pre-wrap;\">%2</p>")
      .arg(qRound(lineHeight * 100))
      .arg(body);
}

QLabel* FinanceWidgets::paragraph(const QString& templateText, const QStringList& values, double lineHeight, int pixels,
                                  const QColor& color, QWidget* parent) {
  QLabel* label = MineWidgets::label(QString(), pixels, color, parent);
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  label->setText(paragraphHtml(templateText, values, lineHeight));
  return label;
}

// The layout has no parent yet: the caller adds it to another layout, which then owns it.
QLayout* FinanceWidgets::inset(QWidget* widget, int left, int top, int right, int bottom) {
  auto* box = new QVBoxLayout();
  box->setContentsMargins(left, top, right, bottom);
  box->setSpacing(0);
  box->addWidget(widget);
  return box;
}

QWidget* FinanceWidgets::divider(const QColor& color, QWidget* parent) { return new FinanceLine(color, parent); }

QString FinanceWidgets::money(double value) { return QDUtils::formatMoney(value, 2); }

QString FinanceWidgets::money(const QString& text) { return QDUtils::formatMoney(text, 2); }
