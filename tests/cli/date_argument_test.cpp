#include <gtest/gtest.h>

#include "date_argument.h"

namespace vesk::cli {
namespace {

struct GoodCase {
  std::string_view text;
  DateBound bound;
  std::string_view digits;
};

TEST(DateArgument, AcceptsTheThreeShapes) {
  const GoodCase cases[] = {
      {"2016-05-12 13:45:01", DateBound::From, "20160512134501"},
      {"2016-05-12 13:45:01", DateBound::To, "20160512134501"},
      {"2016-05-12", DateBound::From, "20160512000000"},
      {"2016-05-12", DateBound::To, "20160512235959"},
      {"20160512134501", DateBound::To, "20160512134501"},
      {"2016-02-29", DateBound::From, "20160229000000"},  // leap year
      {"2000-02-29", DateBound::From, "20000229000000"},  // divisible by 400
      {"2015-12-31 23:59:59", DateBound::To, "20151231235959"},
      {"00010101000000", DateBound::From, "00010101000000"},
      {"9999-12-31", DateBound::To, "99991231235959"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseDateArgument(c.text, c.bound);
    EXPECT_TRUE(parsed.ok()) << c.text << ": " << parsed.error;
    EXPECT_EQ(parsed.digits, c.digits) << c.text;
  }
}

TEST(DateArgument, RefusesImpossibleDatesAndWrongShapes) {
  const std::string_view cases[] = {
      "2016-13-01",           // month 13
      "2016-00-10",           // month 0
      "2016-02-30",           // 30 February
      "2015-02-29",           // not a leap year
      "1900-02-29",           // divisible by 100, not by 400
      "2016-04-31",           // April has 30 days
      "2016-05-00",           // day 0
      "2016-05-12 24:00:00",  // hour 24
      "2016-05-12 13:60:00",
      "2016-05-12 13:45:60",
      "20161301000000",       // 14 digits are checked the same way
      "20160230000000",
      "2016-5-12",            // wrong shapes
      "2016/05/12",
      "2016-05-12T13:45:01",
      "2016-05-12 13:45",
      "201605121345",
      "201605121345011",
      " 2016-05-12",
      "2016-05-12 ",
      "２０１６-05-12",
      "",
      "yesterday",
  };
  for (const auto text : cases) {
    const auto parsed = ParseDateArgument(text, DateBound::From);
    EXPECT_FALSE(parsed.ok()) << text;
    EXPECT_NE(parsed.error.find(text), std::string::npos) << "the message names the argument: " << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace vesk::cli
