#include "gallery/text_look_check.h"

#include "common/style_text.h"
#include "widgets/widget_test_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

// The gallery's contrast and text size check, on small windows built to show
// one fault each.
namespace {

using Kind = LayoutCheck::Kind;

TEST(TextLookCheckTest, ContrastIsTheRatioOfRelativeLuminances) {
  struct Case {
    QRgb text, ground;
    double ratio;
  };
  for (const Case& c : {Case{0xFF000000, 0xFFFFFFFF, 21.0}, Case{0xFFFFFFFF, 0xFF000000, 21.0},
                        Case{0xFF767676, 0xFFFFFFFF, 4.54}, Case{0xFF1E1F22, 0xFF1E1F22, 1.0}})
    EXPECT_NEAR(TextLookCheck::contrast(QColor::fromRgba(c.text), QColor::fromRgba(c.ground)), c.ratio, 0.01)
        << QColor::fromRgba(c.text).name().toStdString() << " on " << QColor::fromRgba(c.ground).name().toStdString();
}

// A 300 x 120 window on a dark ground of no theme's, holding what `build` puts in it.
QList<LayoutCheck::Finding> readIn(const std::function<void(QWidget*)>& build,
                                   QList<LayoutCheck::Finding>* design = nullptr) {
  auto window = makeTestWindow(300, 120);
  window->setAutoFillBackground(true);
  QPalette ground = window->palette();
  ground.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
  window->setPalette(ground);
  build(window.get());
  drainEvents();
  return TextLookCheck::inspect(window.get(), design);
}

QLabel* label(QWidget* window, const QString& text, QRgb color, int pixels, QRect at) {
  auto* l = new QLabel(text, window);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, QColor::fromRgba(color));
  l->setPalette(p);
  QFont f = l->font();
  f.setPixelSize(pixels);
  l->setFont(f);
  l->setGeometry(at);
  l->show();
  return l;
}

TEST(TextLookCheckTest, ADarkTextOnADarkGroundIsFound) {
  const auto findings = readIn([](QWidget* w) {
    label(w, QStringLiteral("E-mail"), 0xFF333333, 14, QRect(10, 10, 200, 24));
    label(w, QStringLiteral("Code"), 0xFFEEEEEE, 14, QRect(10, 50, 200, 24));
  });
  ASSERT_EQ(findings.size(), 1);
  EXPECT_EQ(findings[0].kind, Kind::Contrast);
  EXPECT_TRUE(findings[0].text.startsWith(QStringLiteral("E-mail (#ff333333 on #202020, 1.2")))
      << findings[0].text.toStdString();
}

// An empty field's placeholder and a disabled control are dim on purpose.
TEST(TextLookCheckTest, PlaceholdersAndDisabledControlsAreNotRead) {
  const auto findings = readIn([](QWidget* w) {
    auto* field = new QLineEdit(w);
    field->setPlaceholderText(QStringLiteral("Please enter"));
    field->setGeometry(10, 10, 200, 28);
    field->show();
    label(w, QStringLiteral("Internal Transfer"), 0xFF333333, 14, QRect(10, 50, 200, 24))->setEnabled(false);
  });
  EXPECT_TRUE(findings.isEmpty()) << findings.value(0).text.toStdString();
}

TEST(TextLookCheckTest, ATextBelowTheSmallestSizeIsFoundButABadgeLetterIsNot) {
  const auto findings = readIn([](QWidget* w) {
    label(w, QStringLiteral("Currency Exchange"), 0xFFEEEEEE, 9, QRect(10, 10, 200, 24));
    label(w, QStringLiteral("P"), 0xFFEEEEEE, 10, QRect(10, 50, 20, 24));
    label(w, QStringLiteral("Statement"), 0xFFEEEEEE, TextLookCheck::kSmallestTextPx, QRect(10, 80, 200, 24));
  });
  ASSERT_EQ(findings.size(), 1);
  EXPECT_EQ(findings[0].kind, Kind::SmallText);
  EXPECT_EQ(findings[0].text, QStringLiteral("Currency Exchange (9 px)"));
}

// A view whose design draws a text below the smallest size marks itself: its
// text is named apart, by the view's class, not failed.
TEST(TextLookCheckTest, ATextSmallByDesignIsNamedApart) {
  QList<LayoutCheck::Finding> design;
  const auto findings = readIn(
      [](QWidget* w) {
        StyleText::markSmallByDesign(label(w, QStringLiteral("600519"), 0xFFEEEEEE, 11, QRect(10, 10, 200, 24)));
      },
      &design);
  EXPECT_TRUE(findings.isEmpty()) << findings.value(0).text.toStdString();
  ASSERT_EQ(design.size(), 1);
  EXPECT_EQ(design[0].kind, Kind::SmallText);
  EXPECT_EQ(design[0].path, QStringLiteral("QLabel"));
}

// A ground of many shades (a tile's gradient): the text's own ink, the
// commonest colour in its box there, is not taken for its ground.
class GradientTile final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QLinearGradient shades(0, 0, width(), 0);
    shades.setColorAt(0, QColor(0x20, 0x28, 0x40));
    shades.setColorAt(1, QColor(0x60, 0x50, 0x30));
    painter.fillRect(rect(), shades);
  }
};

TEST(TextLookCheckTest, ATextIsReadAgainstItsGroundNotItsOwnInk) {
  const auto findings = readIn([](QWidget* w) {
    auto* tile = new GradientTile(w);
    tile->setGeometry(0, 0, 300, 60);
    tile->show();
    QLabel* text = label(tile, QStringLiteral("Initiate deposit"), 0xFFFFFFFF, 20, QRect(10, 10, 280, 40));
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
  });
  EXPECT_TRUE(findings.isEmpty()) << findings.value(0).text.toStdString();
}

// A text under a widget stacked over it (an open list, in a layer of its own
// over the whole window) does not show: it is not read, where it would read
// faintly against the list's ground.
TEST(TextLookCheckTest, ATextAWidgetOverItHidesIsNotRead) {
  const auto findings = readIn([](QWidget* w) {
    label(w, QStringLiteral("Submit"), 0xFF202020, 14, QRect(10, 10, 200, 24));
    auto* layer = new QWidget(w);
    layer->setGeometry(w->rect());
    layer->show();
    auto* list = new QWidget(layer);
    // Its ground drawn by its style sheet, which Qt does not count as covering.
    list->setAttribute(Qt::WA_StyledBackground);
    list->setStyleSheet(QStringLiteral("background: #2a2e34;"));
    list->setGeometry(0, 0, 300, 40);
    list->show();
  });
  EXPECT_TRUE(findings.isEmpty()) << findings.value(0).text.toStdString();
}

}  // namespace
