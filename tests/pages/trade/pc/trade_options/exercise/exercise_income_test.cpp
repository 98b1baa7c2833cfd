#include "pages/trade/pc/trade_options/exercise/exercise_income.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct IncomeCase {
  const char* structure;
  const char* notional;
  const char* price;
  std::optional<double> openPrice;
  const char* strike;
  const char* expected;
};

class ExerciseIncomeTable : public ::testing::TestWithParam<IncomeCase> {};

TEST_P(ExerciseIncomeTable, ShowsTheIncomeOfItsStructure) {
  const IncomeCase& c = GetParam();
  EXPECT_EQ(ExerciseIncome::estimate(QString::fromLatin1(c.notional), QString::fromLatin1(c.price), c.openPrice,
                                     QString::fromLatin1(c.strike), QString::fromLatin1(c.structure)),
            QString::fromLatin1(c.expected))
      << c.structure << " P " << c.price;
}

INSTANTIATE_TEST_SUITE_P(Structures, ExerciseIncomeTable,
                         ::testing::Values(
                             // A range structure: nothing below K, the plain gain up to S0, a kept share above it.
                             IncomeCase{"8080", "1,000,000", "7", 10.0, "8", "0.00"},
                             IncomeCase{"8080", "1,000,000", "9", 10.0, "8", "100,000.00"},
                             IncomeCase{"8080", "1,000,000", "10", 10.0, "8", "200,000.00"},
                             IncomeCase{"8080", "1,000,000", "12", 10.0, "8", "360,000.00"},
                             IncomeCase{"9090", "1,000,000", "12", 10.0, "9", "280,000.00"},
                             IncomeCase{"9090", "1000000", "8.99", 10.0, "9", "0.00"},
                             // Any other structure: the gain above K or nothing.
                             IncomeCase{"100%", "1,000,000", "12", 10.0, "10", "200,000.00"},
                             IncomeCase{"100%", "1,000,000", "9", 10.0, "10", "0.00"},
                             IncomeCase{"", "300,000", "12.5", 10.0, "", "375,000.00"},
                             // A zero, an empty field, text that is no number or a missing S0: no estimate.
                             IncomeCase{"8080", "", "12", 10.0, "8", "--"},
                             IncomeCase{"8080", "1,000,000", "0.00", 10.0, "8", "--"},
                             IncomeCase{"100%", "1,000,000", "abc", 10.0, "8", "--"},
                             IncomeCase{"100%", "1,000,000", "12", std::nullopt, "8", "--"},
                             IncomeCase{"100%", "1,000,000", "12", 0.0, "8", "--"}));

}  // namespace
