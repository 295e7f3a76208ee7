#pragma once
// A report as plain data: a flow of headings, paragraphs, tables and charts, with the texts already
// in the report's language. Whatever draws it (the PDF writer) only lays it out on pages, so what a
// report says is decided here, where it is tested without drawing anything.
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace vesk::report {

enum class Language { Chinese, English };

struct Paragraph {
  enum class Style { Title, Heading, Subheading, Body, Note };
  Style style = Style::Body;
  std::string text;
  bool finding = false;  // drawn in the findings' colour
};

struct Table {
  std::vector<std::string> columns;
  // Each column's share of the page's width; they add up to 1.
  std::vector<double> widths;
  std::vector<std::vector<std::string>> rows;
  // Rows that are findings (or mismatches), drawn in the findings' colour; empty when none is.
  std::vector<bool> findingRows;
  // Texts that must never be broken across lines (digests, offsets): drawn in a smaller type.
  bool compact = false;

  void AddRow(std::vector<std::string> cells, bool finding = false) {
    rows.push_back(std::move(cells));
    if (finding) findingRows.resize(rows.size(), false), findingRows.back() = true;
  }
  bool isFinding(std::size_t row) const { return row < findingRows.size() && findingRows[row]; }
};

// The timeline's chart of a side: the volume delivered per day and product, the faults per day and
// the price changes. `side` indexes the report's timelines.
struct Chart {
  std::size_t side = 0;
};

using Block = std::variant<Paragraph, Table, Chart>;

struct Document {
  Language language = Language::Chinese;
  std::string title;
  // On top of every page: the station's serial number, the sides, the dumps' time span.
  std::string runningHeader;
  std::vector<Block> blocks;

  void Add(Paragraph::Style style, std::string text, bool finding = false) {
    blocks.emplace_back(Paragraph{style, std::move(text), finding});
  }
  void Add(Table table) { blocks.emplace_back(std::move(table)); }
  void AddChart(std::size_t side) { blocks.emplace_back(Chart{side}); }
};

}  // namespace vesk::report
