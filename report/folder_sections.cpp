// The sections about the folder as it is: who the board is, what it is set to, what it counted,
// and which files the report was made from.
#include <string>

#include "field_value.h"
#include "load_log_file.h"
#include "path_text.h"
#include "report_sections.h"

namespace vesk::report {
namespace {

// Lays out the folder's own contents as sections 1 to 3: identity, prices with the full
// configuration, and totalizers with the file inventory. The readings come from the folder
// overview, already loaded, so no log file is opened here; the code picks values, puts them into
// words and flags rows. Each section goes through the covered sides in the order given, and a side
// without data gets a sentence instead of a table. A few text helpers for folders, places and load
// failures also serve the other sections, so a change to their wording shows there too.
std::string SideTitle(Language language, std::string_view side) {
  return std::string(Say(language, {"面 ", "Side "})) + std::string(side);
}

std::string OrDash(const std::optional<std::string>& value) { return value ? *value : std::string("—"); }

// Gives a dash in two cases: the field name is unknown to the configuration view, or the side's
// configuration has no value in that field's row.
std::string ConfigValue(const overview::SideOverview& side, std::string_view name) {
  const auto row = FieldRow(ViewKind::Config, name);
  if (!row) return "—";
  const auto value = FieldValue(side.config, *row);
  return value ? std::string(*value) : std::string("—");
}

std::string FileState(Language language, const ReportServices& services, const overview::FileSummary& file) {
  switch (file.state) {
    case overview::FileState::Missing: return std::string(Say(language, {"缺少", "missing"}));
    case overview::FileState::NotLoaded:
      return std::string(Say(language, {"无法读取：", "not read: "})) + LoadFailureWords(language, services, file.failure);
    // A loaded file leaves the switch, and its notice, if it has one, is added below to the word
    // "read".
    case overview::FileState::Loaded: break;
  }
  return file.notice.empty() ? std::string(Say(language, {"已读取", "read"}))
                             : std::string(Say(language, {"已读取：", "read: "})) + file.notice;
}

}  // namespace

std::string FolderText(const std::filesystem::path& folder) { return Utf8PathText(folder); }

// Translates the known message at the start of a failure text and keeps what follows it. The text
// comes back unchanged when the report is in Chinese, when there is no translator, or when neither
// message listed here matches.
std::string LoadFailureWords(Language language, const ReportServices& services, std::string_view failureText) {
  if (language == Language::Chinese || !services.translateLogText) return std::string(failureText);
  for (const LoadFailure failure : {LoadFailure::CannotOpen, LoadFailure::TooLarge}) {
    const std::string_view message = LoadFailureMessage(failure);
    // Only the start is compared, because details may follow the message: for a message M, "M: x"
    // becomes the translation of M followed by ": x".
    if (failureText.substr(0, message.size()) == message) {
      return services.translateLogText(message) + std::string(failureText.substr(message.size()));
    }
  }
  return std::string(failureText);
}

// Joins whichever parts are present: record 12 with offset 340 gives "record 12, offset 340", the
// offset alone "offset 340", and neither an empty text. Presence is what counts, so record 0 or
// offset 0 is still printed.
std::string PlaceText(Language language, std::optional<std::size_t> record, std::optional<std::size_t> offset) {
  std::string text;
  if (record) text = std::string(Say(language, {"记录 ", "record "})) + std::to_string(*record);
  if (offset) {
    if (!text.empty()) text += Say(language, {"，", ", "});
    text += std::string(Say(language, {"偏移 ", "offset "})) + std::to_string(*offset);
  }
  return text;
}

// Writes section 1, one table per side that sets the configuration file's value of each identity
// field beside the identification file's.
void AddIdentity(Document& document, const Sides& sides) {
  const Language language = document.language;
  document.Add(Paragraph::Style::Heading, std::string(Say(language, {"1 计量板身份", "1 Identity"})));
  document.Add(Paragraph::Style::Note,
               std::string(Say(language, {"制造商、序列号和软件版本，分别取自配置文件（config_X.bin）和计量板信息文件"
                                          "（calcu_info_X.bin）；两者不一致的字段以红色标出。",
                                          "Manufacturer, serial number and software, as the configuration file "
                                          "(config_X.bin) and the identification file (calcu_info_X.bin) give "
                                          "them; a field on which they disagree is marked red."})));
  for (const overview::SideOverview* side : sides) {
    document.Add(Paragraph::Style::Subheading, SideTitle(language, side->side));
    Table table;
    table.columns = {std::string(Say(language, {"字段", "Field"})), "config_" + std::string(side->side) + ".bin",
                     "calcu_info_" + std::string(side->side) + ".bin", std::string(Say(language, {"一致", "Agree"}))};
    table.widths = {0.34, 0.25, 0.25, 0.16};
    for (const overview::IdentityField& field : side->identity) {
      const bool mismatch = field.mismatch();
      // There are three outcomes: a mismatch, agreement when both files give the field, and a dash
      // when there is no mismatch but a value is absent, so that a missing value is not reported
      // as agreement.
      const std::string agree = mismatch                     ? std::string(Say(language, {"不一致", "mismatch"}))
                                : field.config && field.info ? std::string(Say(language, {"一致", "yes"}))
                                                             : std::string("—");
      table.AddRow({std::string(field.field), OrDash(field.config), OrDash(field.info), agree}, mismatch);
    }
    document.Add(std::move(table));
  }
}

// Writes section 2: for each side a short table of prices, then every row of its configuration,
// where the same price fields can be looked up in context.
void AddPricesAndConfiguration(Document& document, const Sides& sides, const ReportServices& services) {
  const Language language = document.language;
  document.Add(Paragraph::Style::Heading, std::string(Say(language, {"2 单价与配置", "2 Prices and configuration"})));
  for (const overview::SideOverview* side : sides) {
    document.Add(Paragraph::Style::Subheading, SideTitle(language, side->side));
    // Without rows both tables would be empty, so the side gets one sentence and the loop goes on
    // to the next.
    if (side->config.empty()) {
      document.Add(Paragraph::Style::Body,
                   "config_" + std::string(side->side) + ".bin" +
                       std::string(Say(language, {"：没有可读的配置。", ": no configuration to read."})));
      continue;
    }
    Table prices;
    prices.columns = {std::string(Say(language, {"油品", "Product"})),
                      std::string(Say(language, {"油品编码", "Product code"})),
                      std::string(Say(language, {"单价", "Unit price"}))};
    prices.widths = {0.2, 0.4, 0.4};
    for (const int product : {1, 2}) {
      const std::string number = std::to_string(product);
      // Field names are built from the product number: product 1 reads PRODUCT_1_NAME and
      // OP_VESK_UNIT_PRICE_PROD_1. A field that is not found shows as a dash.
      prices.AddRow({number, ConfigValue(*side, "PRODUCT_" + number + "_NAME"),
                     ConfigValue(*side, "OP_VESK_UNIT_PRICE_PROD_" + number)});
    }
    document.Add(std::move(prices));

    Table config;
    config.columns = {std::string(Say(language, {"类型", "Group"})), std::string(Say(language, {"字段", "Field"})),
                      std::string(Say(language, {"数值", "Value"}))};
    config.widths = {0.3, 0.45, 0.25};
    for (std::size_t row = 0; row < side->config.rowCount(); ++row) {
      std::string heading(side->config.cell(row, 0));
      // Cell 0 is the group heading and may be empty, in which case there is nothing to translate.
      // The translator is tested too, since calling an empty std::function throws.
      if (!heading.empty() && language == Language::English && services.translateLogText) {
        heading = services.translateLogText(heading);
      }
      const bool flagged = side->config.flagsOf(row) != nullptr;
      config.AddRow({heading, std::string(side->config.cell(row, 1)), std::string(side->config.cell(row, 2))}, flagged);
    }
    document.Add(std::move(config));
  }
}

// Writes section 3: the totalizers of each side, then one inventory of files across the sides.
void AddTotalizersAndFiles(Document& document, const overview::FolderOverview& folder, const Sides& sides,
                           const ReportServices& services) {
  const Language language = document.language;
  document.Add(Paragraph::Style::Heading, std::string(Say(language, {"3 总累与文件", "3 Totalizers and files"})));
  for (const overview::SideOverview* side : sides) {
    document.Add(Paragraph::Style::Subheading,
                 std::string(Say(language, {"总累 ", "Totalizers "})) + "total_" + std::string(side->side) + ".bin");
    if (side->totals.empty()) {
      document.Add(Paragraph::Style::Body, std::string(Say(language, {"没有可读的总累。", "No totalizers to read."})));
      // Skips just this side's table; the inventory comes after the loop and is written in any
      // case.
      continue;
    }
    Table totals;
    totals.columns = {std::string(Say(language, {"字段", "Field"})), std::string(Say(language, {"数值", "Value"}))};
    totals.widths = {0.5, 0.5};
    for (const overview::FieldReading& reading : side->totals) {
      // A reading without a value keeps its row, with a dash and a flag, so the gap stays visible.
      totals.AddRow({std::string(reading.field), OrDash(reading.value)}, !reading.value);
    }
    document.Add(std::move(totals));
  }

  document.Add(Paragraph::Style::Subheading, std::string(Say(language, {"文件清单", "File inventory"})));
  // A listing error does not end the section: it is shown first, and the inventory follows with
  // what is known.
  if (!folder.listingError.empty()) {
    document.Add(Paragraph::Style::Body,
                 std::string(Say(language, {"目录无法完整列出：", "The folder could not be listed in full: "})) +
                     folder.listingError,
                 true);
  }
  Table files;
  files.columns = {std::string(Say(language, {"文件", "File"})),        std::string(Say(language, {"字节", "Bytes"})),
                   std::string(Say(language, {"记录", "Records"})),     std::string(Say(language, {"最早", "First"})),
                   std::string(Say(language, {"最晚", "Last"})),        std::string(Say(language, {"有标记", "Flagged"})),
                   std::string(Say(language, {"问题", "Findings"})),    std::string(Say(language, {"状态", "State"}))};
  files.widths = {0.17, 0.08, 0.07, 0.15, 0.15, 0.07, 0.07, 0.24};
  files.compact = true;
  for (const overview::SideOverview* side : sides) {
    for (const overview::FileSummary& file : side->files) {
      const bool loaded = file.state == overview::FileState::Loaded;
      // A file that was not loaded gets empty cells instead of 0, which would read as a file that
      // was loaded and held no records.
      const auto count = [&](std::size_t n) { return loaded ? std::to_string(n) : std::string(); };
      files.AddRow({Utf8PathText(file.path.filename()), loaded ? std::to_string(file.bytes) : std::string(),
                    count(file.records), file.first, file.last, count(file.flagged),
                    std::to_string(file.findings), FileState(language, services, file)},
                   file.state == overview::FileState::NotLoaded || file.findings > 0);
    }
  }
  document.Add(std::move(files));
}

}  // namespace vesk::report
