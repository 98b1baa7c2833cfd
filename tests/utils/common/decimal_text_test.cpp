/*
 * Checks the two ways DecimalText writes a double: fixed gives a set number of places, shortest
 * gives only the digits needed to tell the value from its neighbours. Each has a table of cases
 * run through a parameterized suite and a separate test for values that are not finite. The
 * expected strings follow from the binary value a double really stores, which often differs from
 * the decimal in the source.
 */
#include "utils/common/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The number of places goes to the formatter as it stands, even outside 0 to 20, because the
// clamping is tested too.
struct FixedCase {
  double value;
  int places;
  const char* expected;
};

// Needs no body: it supplies the parameter type and the suite name that TEST_P and the
// instantiation must share.
class DecimalTextFixed : public ::testing::TestWithParam<FixedCase> {};

TEST_P(DecimalTextFixed, RoundsTheExactBinaryValue) {
  const FixedCase& c = GetParam();
  EXPECT_EQ(DecimalText::fixed(c.value, c.places), QString::fromLatin1(c.expected)) << c.value << " at " << c.places;
}

INSTANTIATE_TEST_SUITE_P(Cases, DecimalTextFixed,
                         ::testing::Values(
                             // Exact ties go away from zero (printf would give "2" and "-2").
                             FixedCase{2.5, 0, "3"}, FixedCase{-2.5, 0, "-3"}, FixedCase{0.5, 0, "1"},
                             FixedCase{1.5, 0, "2"}, FixedCase{0.125, 2, "0.13"}, FixedCase{-0.125, 2, "-0.13"},
                             // Not ties: the stored value lies below or above the written decimal.
                             FixedCase{1.005, 2, "1.00"}, FixedCase{1.015, 2, "1.01"}, FixedCase{1.025, 2, "1.02"},
                             FixedCase{0.1, 20, "0.10000000000000000555"},
                             // Carries through nines into a new leading digit.
                             FixedCase{9.995, 2, "9.99"}, FixedCase{9.9951, 2, "10.00"}, FixedCase{999.5, 0, "1000"},
                             FixedCase{-99.999, 2, "-100.00"},
                             // All places are written.
                             FixedCase{1234.5, 2, "1234.50"}, FixedCase{7, 3, "7.000"}, FixedCase{0, 2, "0.00"},
                             // Signs of zero: negative zero has no sign, a small negative keeps it.
                             FixedCase{-0.0, 2, "0.00"}, FixedCase{-0.001, 2, "-0.00"},
                             // Large and tiny magnitudes.
                             FixedCase{1e21, 2, "1000000000000000000000.00"},
                             FixedCase{123456789012345678.0, 0, "123456789012345680"},
                             FixedCase{1.7976931348623157e308, 0,
                                       "17976931348623157081452742373170435679807056752584499659891747680315726078002"
                                       "85387605895586327668781715404589535143824642343213268894641827684675467035375"
                                       "16986049910576551282076245490090389328944075868508455133942304583236903222948"
                                       "16580855933212334827479782620414472316873817718091929988125040402618412485836"
                                       "8"},
                             FixedCase{5e-324, 20, "0.00000000000000000000"},
                             FixedCase{1e-20, 20, "0.00000000000000000001"},
                             // Places outside 0..20 are clamped.
                             FixedCase{1.25, -1, "1"}, FixedCase{1.0, 25, "1.00000000000000000000"}));

// The sign of an infinity is dropped, and the number of places plays no part.
TEST(DecimalTextFixedNonFinite, GivesDashes) {
  EXPECT_EQ(DecimalText::fixed(std::numeric_limits<double>::quiet_NaN(), 2), "--");
  EXPECT_EQ(DecimalText::fixed(std::numeric_limits<double>::infinity(), 2), "--");
  EXPECT_EQ(DecimalText::fixed(-std::numeric_limits<double>::infinity(), 0), "--");
}

struct ShortestCase {
  double value;
  const char* expected;
};

class DecimalTextShortest : public ::testing::TestWithParam<ShortestCase> {};

// There is no places argument here: the value alone decides the digits and whether an exponent is
// used.
TEST_P(DecimalTextShortest, WritesLikeAScriptEngine) {
  const ShortestCase& c = GetParam();
  EXPECT_EQ(DecimalText::shortest(c.value), QString::fromLatin1(c.expected));
}

// Plain notation runs from 0.000001 to just under 1e21; outside that range an exponent appears,
// with a plus sign when positive, as in 1e-7 and 1e+21. The sum 0.1 + 0.2 needs 17 digits because
// 0.3 would read back as a different double. Negative zero loses its sign, as in fixed.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalTextShortest,
                         ::testing::Values(ShortestCase{0.1 + 0.2, "0.30000000000000004"},
                                           ShortestCase{1234.5, "1234.5"}, ShortestCase{-1234, "-1234"},
                                           ShortestCase{100, "100"}, ShortestCase{0, "0"}, ShortestCase{-0.0, "0"},
                                           ShortestCase{1e21, "1e+21"}, ShortestCase{123e20, "1.23e+22"},
                                           ShortestCase{999999999999999900000.0, "999999999999999900000"},
                                           ShortestCase{0.000001, "0.000001"}, ShortestCase{1e-7, "1e-7"},
                                           ShortestCase{-1.5e-10, "-1.5e-10"}, ShortestCase{5e-324, "5e-324"},
                                           ShortestCase{1.7976931348623157e308, "1.7976931348623157e+308"},
                                           ShortestCase{0.5, "0.5"},
                                           ShortestCase{123456789012345678.0, "123456789012345680"}));

TEST(DecimalTextShortestNonFinite, GivesDashes) {
  EXPECT_EQ(DecimalText::shortest(std::numeric_limits<double>::quiet_NaN()), "--");
  EXPECT_EQ(DecimalText::shortest(-std::numeric_limits<double>::infinity()), "--");
}

}  // namespace
