#include <gtest/gtest.h>

#include "date_argument.h"

namespace vesk::cli {
namespace {

struct GoodCase {
  std::string_view text;
  DateBound bound;
  std::string_view digits;
};

TEST(DateArgument, AcceptsTheThreeShapesAndTakesFourteenDigitsAsARawKey) {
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
      // Fourteen digits are a key bound as the records hold it, never checked against the calendar:
      // an empty slot's zeros and garbled dates can be selected on purpose.
      {"00000000000000", DateBound::From, "00000000000000"},
      {"99999999999999", DateBound::To, "99999999999999"},
      {"20161301000000", DateBound::From, "20161301000000"},  // month 13
      {"20160230246099", DateBound::To, "20160230246099"},    // 30 February, 24:60:99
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
      "2016-13-01 00:00:00",  // the long form is checked like the short one
      "0000-00-00 00:00:00",
      "2016-5-12",            // wrong shapes
      "2016/05/12",
      "2016-05-12T13:45:01",
      "2016-05-12 13:45",
      "201605121345",
      "201605121345011",
      "2016051213450a",       // 14 characters, not all digits
      "9f865c1749f631",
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
