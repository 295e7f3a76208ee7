#pragma once
// A view's rows as an Excel workbook (.xlsx), through libxlsxwriter: one sheet named after the
// view, the titles as a bold header row that stays in view when scrolling, the view's columns
// and widths. A cell is typed by its field (XlsxSheet::type):
//   text        a text cell, exactly the decoded text: leading zeros, "1E10" and "=1+1" stay as
//               they are, never a number or a formula;
//   integer     a number;
//   decimal     a number shown with two decimals ("0.00");
//   date-time   a date cell shown "yyyy-mm-dd hh:mm:ss" (a year before 1900-03-01, which Excel
//               cannot show, stays text);
// and a flagged cell (RowTable::flaggedColumns: bad digits, a bad date, an erased or cut record)
// is its text whatever its type. An empty cell is left blank. The workbook's creation time is
// fixed, so the same rows give the same bytes on every run and platform.
//
// Rows are written as they come, batch after batch, and each row leaves memory once the next
// starts (libxlsxwriter's constant-memory mode, which keeps them in a temporary file, in a folder
// made for the workbook under the system's temporary folder and removed with it).
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "row_table.h"
#include "xlsx_sheet.h"

namespace vesk {

class XlsxWriter {
 public:
  // Creates the file at once, so that a path that cannot be written fails before any decoding.
  // The sheet must outlive the writer.
  XlsxWriter(const std::filesystem::path& path, const XlsxSheet& sheet);
  ~XlsxWriter();
  XlsxWriter(const XlsxWriter&) = delete;
  XlsxWriter& operator=(const XlsxWriter&) = delete;

  // Appends rows after those already written (rows of the view's columns, all of them).
  void WriteRows(const RowTable& rows);
  // Completes the file. Returns why it could not be written, or an empty text; the file is then
  // removed.
  std::string Finish();

 private:
  struct Workbook;
  void WriteHeader();
  void RemoveTemporaryFolder();

  std::filesystem::path path_;
  const XlsxSheet& sheet_;
  std::filesystem::path temporary_;  // the library's temporary files' folder, this workbook's own
  std::unique_ptr<Workbook> book_;
  bool created_ = false;  // the file was made (empty), so a failure removes it
  std::size_t rowsWritten_ = 0;
  std::string failure_;
};

}  // namespace vesk
