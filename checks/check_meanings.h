#pragma once
// What each check means, in words: its name (the `check` column's text), its title (the `what`
// column's text), what its `expected` and `found` cells hold, and what it is about, each in the viewer's language (Chinese, the source
// text its translations start from) and in English (what `vesklog check --help` says). The
// rules themselves are in side_rules.cpp; this is what a reader of a finding is told about them.
#include <array>
#include <cstdint>
#include <string_view>

#include "finding.h"

namespace vesk::checks {

// A text in the viewer's language and in English.
struct Words {
  std::string_view chinese;
  std::string_view english;
};

// Which of a Words' texts is wanted: the viewer's language, or English (`vesklog`, the export).
enum class WordsLanguage : std::uint8_t { Chinese, English };

constexpr std::string_view WordsIn(const Words& words, WordsLanguage language) {
  return language == WordsLanguage::Chinese ? words.chinese : words.english;
}

struct CheckMeaning {
  Check check;
  std::string_view name;  // "amount": the `check` column's text
  Words title;            // the check named in words: the `what` column's text
  Words about;            // what the check is about, in one line
  Words expected;         // what its `expected` cell holds
  Words found;            // what its `found` cell holds
};

// In the order `vesklog check --help` lists them: the rules, then what is no rule's finding.
inline constexpr std::array<CheckMeaning, static_cast<std::size_t>(Check::Count)> kCheckMeanings{{
    {Check::Amount, "amount",
     {"金额与升数、单价不符", "amount does not match volume x price"},
     {"金额等于升数乘以单价，允许两者的舍入误差", "TR_AMOUNT is TR_VOLUME x TR_UNIT_PRICE within the rounding of both"},
     {"升数乘以单价，舍入到分", "TR_VOLUME x TR_UNIT_PRICE, rounded to the fen"},
     {"记录中的金额", "the TR_AMOUNT the record holds"}},
    {Check::Sequence, "sequence",
     {"流水号不连续", "sequence number breaks"},
     {"每笔交易的流水号紧接上一笔（1 … 9999，然后又从 1 开始）",
      "each TR_GEN_SEQUENCE_NUMBER follows the previous one (1 ... 9999, then 1 again)"},
     {"上一笔交易之后应有的流水号", "the number that follows the previous delivery's"},
     {"记录中的流水号", "the number the record holds"}},
    {Check::Totalizer, "totalizer",
     {"总累与交易不符", "totalizer does not run on"},
     {"总累升数和总累金额随每笔交易的升数和金额累加",
      "TOT_VOLUME and TOT_AMOUNT run on by each delivery's volume and amount"},
     {"上一笔的总累加上本笔的升数或金额", "the previous delivery's total plus this one's volume or amount"},
     {"记录中的总累", "the total the record holds"}},
    {Check::TotalsFile, "totals-file",
     {"总累文件不符", "totals file disagrees"},
     {"总累文件与最后一笔交易一致，联机与脱机之和等于总累",
      "total_X.bin agrees with the last delivery, and online + offline make its totals"},
     {"最后一笔交易的值，或联机与脱机之和", "the last delivery's value, or online + offline"},
     {"总累文件中该字段的值", "the value of the field in total_X.bin"}},
    // The histories are rings (the oldest record overwritten by the newest), and the counters may
    // start from a board's earlier life, so fewer records than counted is normal; but the newest
    // delivery is always kept. A side with no delivery record at all (files of 0 bytes, or only
    // erased records) whose totals count deliveries has lost its history. A missing delivery file
    // proves nothing (the dump may have left it out), so both must be there.
    {Check::Kept, "kept",
     {"交易记录全部丢失", "deliveries lost"},
     {"总累文件记有交易（TOT_NB_OF_TRANSACTIONS 或 TOT_LAST_TRANSACTION_NB 大于 0），两个交易文件都在却没有一笔交易："
      "记录循环覆盖，保存的笔数少于计数属正常，但最后一笔总会保存",
      "total_X.bin counts deliveries (TOT_NB_OF_TRANSACTIONS or TOT_LAST_TRANSACTION_NB above 0) while both "
      "delivery files are there and keep none: the histories are rings, so fewer records than counted is normal, "
      "but the last delivery is always kept"},
     {"交易文件中保存的交易笔数（0）", "the deliveries the delivery files keep (0)"},
     {"总累文件中该计数的值", "the counter's value in total_X.bin"}},
    {Check::Flag, "flag",
     {"记录有标记", "record flagged"},
     {"交易记录或总累文件中的记录标记（空记录、不完整、非法数字、非法日期）",
      "a record flag of a delivery or of total_X.bin (erased, cut, bad digits, bad date)"},
     {"无", "nothing"},
     {"标记：erased、cut、bad-digits 或 bad-date", "the flag: erased, cut, bad-digits or bad-date"}},
    {Check::File, "file",
     {"文件无法读取", "file cannot be loaded"},
     {"文件存在但无法读取；缺少的文件不算问题", "a file that is there but cannot be loaded; a missing one is no finding"},
     {"无", "nothing"},
     {"读取失败的提示和原因", "the loading message and the reason"}},
}};

constexpr const CheckMeaning& MeaningOf(Check check) {
  for (const CheckMeaning& meaning : kCheckMeanings) {
    if (meaning.check == check) return meaning;
  }
  return kCheckMeanings.front();  // not reached: every check has its row (checked below)
}

constexpr std::string_view CheckName(Check check) { return MeaningOf(check).name; }

// How a `sequence` finding's number breaks the sequence, in words, by SequenceBreak.
inline constexpr std::array<Words, 4> kSequenceBreakWords{{
    {"流水号不连续", "sequence number breaks"},
    {"流水号跳号", "sequence number skipped"},
    {"流水号重复", "sequence number repeated"},
    {"流水号倒退", "sequence number steps back"},
}};

// The finding named in words: its check's title, or for a sequence finding whether the number
// skips, repeats or steps back.
constexpr const Words& FindingWords(const Finding& finding) {
  if (finding.check == Check::Sequence && finding.sequenceBreak != SequenceBreak::None) {
    return kSequenceBreakWords[static_cast<std::size_t>(finding.sequenceBreak)];
  }
  return MeaningOf(finding.check).title;
}

constexpr bool EveryCheckHasOneMeaning() {
  for (std::size_t c = 0; c < kCheckMeanings.size(); ++c) {
    std::size_t rows = 0;
    for (const CheckMeaning& meaning : kCheckMeanings) rows += meaning.check == static_cast<Check>(c) ? 1 : 0;
    if (rows != 1) return false;
  }
  return true;
}
static_assert(EveryCheckHasOneMeaning());

}  // namespace vesk::checks
