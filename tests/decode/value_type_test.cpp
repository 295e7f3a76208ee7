// Reading a cell's text back into its value: exactly the texts the decoder writes for each type,
// nothing else.
#include <gtest/gtest.h>

#include "value_type.h"

namespace vesk {
namespace {

// Hands cell texts with a value type to ParseCellValue and compares the answer with a table of
// numbers or with known date parts. Integers and decimals share one 64-bit number field, while a
// date-time fills the separate moment field. An expected nullopt means the text has to be refused,
// so near misses stand beside the accepted texts.
struct NumberCase {
  std::string_view text;
  ValueType type;
  // For Decimal2 this counts hundredths, not units: "0.05" expects 5 and "3113591.82" expects
  // 311359182.
  std::optional<std::int64_t> number;
};

TEST(ParseCellValue, ReadsTheDecodedNumbersExactlyAndNothingElse) {
  const NumberCase cases[] = {
      {"3113591.82", ValueType::Decimal2, 311359182},
      {"0.05", ValueType::Decimal2, 5},
      {"9999999999.99", ValueType::Decimal2, 999999999999},
      {"", ValueType::Decimal2, std::nullopt},
      {".05", ValueType::Decimal2, std::nullopt},
      {"1.5", ValueType::Decimal2, std::nullopt},
      {"1.500", ValueType::Decimal2, std::nullopt},
      {"1,50", ValueType::Decimal2, std::nullopt},
      {"12:.34", ValueType::Decimal2, std::nullopt},
      {"-1.00", ValueType::Decimal2, std::nullopt},
      {"1.0x", ValueType::Decimal2, std::nullopt},
      {"9999", ValueType::Integer, 9999},
      {"0", ValueType::Integer, 0},
      {"", ValueType::Integer, std::nullopt},
      {"6:12", ValueType::Integer, std::nullopt},
      {"-5", ValueType::Integer, std::nullopt},
      {"12.00", ValueType::Integer, std::nullopt},
      {"1234567890123456789", ValueType::Integer, std::nullopt},  // 19 digits: past what sums may hold
      {"999999999999999999", ValueType::Integer, 999999999999999999},
      // Eighteen digits in all for a decimal too: its hundredths must fit as well as its units.
      {"9999999999999999.99", ValueType::Decimal2, 999999999999999999},
      {"99999999999999999.99", ValueType::Decimal2, std::nullopt},
      {"137", ValueType::Text, std::nullopt},
      {"0x00A1F3", ValueType::Text, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto value = ParseCellValue(c.text, c.type);
    // Ends the test on a mismatch, because the block below dereferences c.number as soon as a
    // value came back.
    ASSERT_EQ(value.has_value(), c.number.has_value()) << c.text;
    if (value) {
      EXPECT_EQ(value->number, *c.number) << c.text;
    }
  }
}

TEST(ParseCellValue, ReadsADateTimeByItsDigits) {
  const auto value = ParseCellValue("2024-02-29 23:59:58", ValueType::DateTime);
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(value->moment.year, 2024);
  EXPECT_EQ(value->moment.month, 2);
  EXPECT_EQ(value->moment.day, 29);
  EXPECT_EQ(value->moment.hour, 23);
  EXPECT_EQ(value->moment.minute, 59);
  EXPECT_EQ(value->moment.second, 58);
  // Each text breaks the expected shape in its own way: empty, no time part, a T where the space
  // belongs, a letter among the digits, no separators.
  for (const char* bad : {"", "2024-02-29", "2024-02-29T23:59:58", "2024-02-29 23:59:5x", "20240229235958"}) {
    EXPECT_FALSE(ParseCellValue(bad, ValueType::DateTime).has_value()) << bad;
  }
}

}  // namespace
}  // namespace vesk
