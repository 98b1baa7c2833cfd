#include "widgets/form/my_alert_field_page.h"
#include "support/text_entry.h"
#include "utils/common/grapheme_text.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/widget_test_window.h"

#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

MyAlertFieldOptions numericOptions(bool allowDecimal = true) {
  MyAlertFieldOptions options;
  options.title = "数量";
  options.isNumber = true;
  options.allowDecimal = allowDecimal;
  options.titleColor = options.textColor = options.hintColor = options.borderColor = Qt::gray;
  return options;
}

struct TypedField {
  explicit TypedField(MyAlertFieldOptions options) : page(std::move(options)) {
    page.show();
    page.field()->setFocus();
  }
  QString type(const QString& keys) {
    QTest::keyClicks(page.field(), keys);
    return page.text();
  }
  MyAlertFieldPage page;
};

TEST(MyAlertFieldPageTest, DecimalEntryGrowsToTwoPlacesThenRefuses) {
  TypedField field(numericOptions());
  QStringList changes;
  field.page.field()->setOnChanged([&](const QString& text) { changes << text; });
  EXPECT_EQ(field.type("."), "0.");
  EXPECT_EQ(field.page.field()->cursorPosition(), 2);
  EXPECT_EQ(field.type("5"), "0.5");
  EXPECT_EQ(field.type("5"), "0.55");
  EXPECT_EQ(field.type("5"), "0.55");
  EXPECT_EQ(field.page.field()->cursorPosition(), 4);
  EXPECT_EQ(changes, (QStringList{"0.", "0.5", "0.55"}));
}

TEST(MyAlertFieldPageTest, CharacterFiltersPerMode) {
  struct Case {
    bool isNumber;
    bool allowDecimal;
    QString keys;
    QString expected;
  };
  const Case cases[] = {
      {true, false, "12.5", "125"},    // no point without decimals
      {true, true, "1a2b.3", "12.3"},  // letters never pass
      {true, true, "1.2.3", "1.23"},   // a second point is refused
      {true, true, "05", "0"},         // no leading zero before a digit
      {false, true, "ab.1", "ab.1"},   // plain text only has the length limit
  };
  for (const Case& c : cases) {
    MyAlertFieldOptions options = numericOptions(c.allowDecimal);
    options.isNumber = c.isNumber;
    TypedField field(options);
    EXPECT_EQ(field.type(c.keys), c.expected) << c.keys.toStdString();
  }
}

TEST(MyAlertFieldPageTest, NeverMoreThanMaxLength) {
  for (bool isNumber : {false, true}) {
    MyAlertFieldOptions options = numericOptions();
    options.isNumber = isNumber;
    options.maxLength = 5;
    TypedField field(options);
    EXPECT_EQ(field.type("1234567"), "12345");
    field.page.field()->setCursorPosition(2);
    EXPECT_EQ(field.type("9"), "12345");
    // A paste longer than the room left is cut to the limit.
    field.page.field()->clear();
    field.page.field()->insert("987654");
    EXPECT_LE(field.page.text().size(), 5);
  }
}

// The limit counts characters as the user sees them, however they are
// entered: an emoji, a flag or a letter with its accent as the last one is
// kept whole, and one past the limit is left out whole.
TEST(MyAlertFieldPageTest, TheLimitCountsAndCutsWholeCharacters) {
  const struct {
    const char* what;
    QString entered;
    QString kept;
  } cases[] = {
      {"an emoji as the last", QStringLiteral("abcd😀x"), QStringLiteral("abcd😀")},
      {"an emoji past the limit", QStringLiteral("abcde😀"), QStringLiteral("abcde")},
      {"a letter and its accent as the last", QStringLiteral("abcde\u0301x"), QStringLiteral("abcde\u0301")},
      {"a flag as the last", QStringLiteral("abcd🇭🇰x"), QStringLiteral("abcd🇭🇰")},
      {"a character beyond the basic plane as the last", QStringLiteral("一二三四𠀀五"), QStringLiteral("一二三四𠀀")},
      {"Chinese", QStringLiteral("一二三四五六"), QStringLiteral("一二三四五")},
  };
  for (const TextEntry::Way way : TextEntry::kWays) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(TextEntry::name(way)) + ", " + c.what);
      MyAlertFieldOptions options = numericOptions();
      options.isNumber = false;
      options.maxLength = 5;
      TypedField field(options);
      TextEntry::enter(field.page.field(), c.entered, way);
      EXPECT_EQ(field.page.text(), c.kept);
    }
  }
}

// A length limit bounds units too: however a letter under thousands of
// combining marks arrives, it keeps a few units (the marks past them are cut)
// and counts as one; a field of 20 characters holds and hands on at most 20
// such, and the next key is taken as usual.
TEST(MyAlertFieldPageTest, ALetterUnderThousandsOfMarksKeepsAFewUnits) {
  const qsizetype most = GraphemeText::kMaxUnitsPerCharacter;
  const auto marks = [](int n) { return QString(n, QChar(0x0301)); };
  for (const TextEntry::Way way : TextEntry::kWays) {
    SCOPED_TRACE(TextEntry::name(way));
    // Typed, each mark is a key of its own: a few hundred make the case.
    const int heavy = way == TextEntry::Way::Typed ? 300 : 32767;
    const struct {
      QString entered;
      QString begins;
    } cases[] = {
        {u'a' + marks(heavy), u'a' + marks(int(most) - 1)},
        {(u'b' + marks(heavy / 20)).repeated(20), u'b' + marks(int(most) - 1)},
    };
    for (const auto& c : cases) {
      MyAlertFieldOptions options = numericOptions();
      options.isNumber = false;
      QString handedOn;
      options.onChanged = [&](const QString& text) { handedOn = text; };
      TypedField field(options);
      TextEntry::enter(field.page.field(), c.entered, way);
      const QString kept = field.page.text();
      EXPECT_TRUE(kept.startsWith(c.begins)) << kept.size();
      EXPECT_LE(kept.size(), options.maxLength * most);
      const GraphemeText::Fitted fitted = GraphemeText::fitted(kept, 0, options.maxLength);
      EXPECT_EQ(fitted.text.size(), kept.size()) << "every character within " << most << " units";
      EXPECT_TRUE(handedOn == kept) << handedOn.size() << " units handed on";
      field.page.grab().save(QDir::temp().filePath(
          QStringLiteral("alert-field-heavy-marks-%1.png").arg(QString::fromLatin1(TextEntry::name(way)))));
      field.page.field()->setCursorPosition(int(kept.size()));
      if (fitted.characters < options.maxLength) {
        EXPECT_EQ(field.type("x"), kept + u'x');
      }
    }
  }
}

TEST(MyAlertFieldPageTest, DisabledRowCannotBeEditedOrTapped) {
  MyAlertFieldOptions options = numericOptions();
  options.enabled = false;
  int taps = 0;
  options.onTap = [&] { ++taps; };
  TypedField field(options);
  EXPECT_EQ(field.type("12"), "");
  tap(field.page.field());
  EXPECT_EQ(taps, 0);
  EXPECT_FALSE(field.page.field()->isEnabled());
}

TEST(MyAlertFieldPageTest, TapCallsOnTapAndSuffixSitsInsideTheBox) {
  MyAlertFieldOptions options = numericOptions();
  options.showSuffix = true;
  options.suffixText = "HKD";
  int taps = 0;
  options.onTap = [&] { ++taps; };
  MyAlertFieldPage page(options);
  page.show();
  tap(page.field());
  EXPECT_EQ(taps, 1);
  ASSERT_NE(page.suffix(), nullptr);
  EXPECT_EQ(page.suffix()->text(), "HKD");
  EXPECT_EQ(page.suffix()->geometry().right() + 1, options.fieldWidth);
  EXPECT_EQ(page.suffix()->width(), options.suffixWidth);
}

TEST(MyAlertFieldPageTest, TextSetByTheProgramIsKept) {
  MyAlertFieldOptions options = numericOptions();
  options.text = "12.345";  // restored from state as it was; only typing is filtered
  MyAlertFieldPage page(options);
  EXPECT_EQ(page.text(), "12.345");
}

TEST(MyAlertFieldPageTest, AnIdentifierNumberKeepsItsLeadingZero) {
  const struct {
    const char* keys;
    const char* expected;
  } cases[] = {{"0123", "0123"}, {"00.5", "00.5"}, {"1.234", "1.23"}, {"1a.2.3", "1.23"}, {".5", ".5"}};
  for (const auto& c : cases) {
    MyAlertFieldOptions options = numericOptions();
    options.keepsLeadingZero = true;
    TypedField field(options);
    EXPECT_EQ(field.type(c.keys), c.expected) << c.keys;
  }
}

TEST(MyAlertFieldPageTest, ALongerProgramTextMayBeShortenedButNotLengthened) {
  MyAlertFieldOptions options = numericOptions();
  options.isNumber = false;
  options.maxLength = 5;
  options.text = "abcdefgh";
  TypedField field(options);
  field.page.field()->end(false);
  EXPECT_EQ(field.type("x"), "abcdefgh");
  QTest::keyClick(field.page.field(), Qt::Key_Backspace);
  EXPECT_EQ(field.page.text(), "abcdefg");
}

}  // namespace
