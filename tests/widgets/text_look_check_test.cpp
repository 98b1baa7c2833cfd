#include "gallery/text_look_check.h"
#include "widgets/widget_test_window.h"

#include <QLabel>
#include <QLineEdit>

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
QList<LayoutCheck::Finding> readIn(const std::function<void(QWidget*)>& build) {
  auto window = makeTestWindow(300, 120);
  window->setAutoFillBackground(true);
  QPalette ground = window->palette();
  ground.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
  window->setPalette(ground);
  build(window.get());
  drainEvents();
  return TextLookCheck::inspect(window.get());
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

}  // namespace
