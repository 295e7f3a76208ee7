#include "xlsx_writer.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <clocale>
#else
#include <locale.h>
#include <unistd.h>
#endif

#include <atomic>
#include <random>

#include "path_text.h"

namespace vesk {
namespace {

// Any fixed moment would do: with one the workbook's bytes depend only on its rows.
constexpr std::time_t kCreated = 946684800;  // 2000-01-01 00:00:00 UTC

// libxlsxwriter formats numbers with the C library's printf, which follows the process's locale
// (the viewer's, once Qt has set it): in a locale with a decimal comma, 1.5 would be written as
// "1,5" and the file be broken. The "C" locale is set for this thread while a workbook is open.
class ThreadCLocale {
 public:
#ifdef _WIN32
  ThreadCLocale() : previousMode_(_configthreadlocale(_ENABLE_PER_THREAD_LOCALE)) {
    if (const char* current = std::setlocale(LC_NUMERIC, nullptr)) previous_ = current;
    std::setlocale(LC_NUMERIC, "C");
  }
  ~ThreadCLocale() {
    if (!previous_.empty()) std::setlocale(LC_NUMERIC, previous_.c_str());
    _configthreadlocale(previousMode_);
  }

 private:
  int previousMode_;
  std::string previous_;
#else
  ThreadCLocale() : c_(newlocale(LC_ALL_MASK, "C", locale_t{})), previous_(c_ ? uselocale(c_) : locale_t{}) {}
  ~ThreadCLocale() {
    if (c_ == locale_t{}) return;
    uselocale(previous_);
    freelocale(c_);
  }

 private:
  locale_t c_;
  locale_t previous_;
#endif
 public:
  ThreadCLocale(const ThreadCLocale&) = delete;
  ThreadCLocale& operator=(const ThreadCLocale&) = delete;
};

// A date-time cell's moment as a date Excel can show. Whether it is a real moment the row's flags
// have said already; dates before 1900-03-01 fall before Excel's reliable calendar and stay text.
bool ExcelDateTime(const CellDateTime& moment, lxw_datetime& value) {
  value.year = moment.year;
  value.month = moment.month;
  value.day = moment.day;
  value.hour = moment.hour;
  value.min = moment.minute;
  value.sec = moment.second;
  return value.year > 1900 || (value.year == 1900 && value.month >= 3);
}

// The library's text for what failed, with the system's reason when errno holds one.
std::string SystemReason(std::string what) {
  if (errno != 0) what += std::string(" (") + std::strerror(errno) + ")";
  return what;
}

// The library opens its temporary files with the C library's narrow functions: on Windows a
// name in the ANSI code page, elsewhere the bytes as they are.
std::string NarrowPath(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::wstring wide = path.wstring();
  const int size = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                       nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), narrow.data(), size, nullptr, nullptr);
  return narrow;
#else
  return path.string();
#endif
}

// A new folder under the system's temporary folder, named by the process and a random number so
// that no other workbook, in this program or another, shares it; empty, with why, when none
// could be made.
std::filesystem::path MakeTemporaryFolder(std::string& failure) {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) {
    // The folder the system names is not there: making one in it fails and says which and why.
#ifdef _WIN32
    wchar_t named[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, named);
    base = std::filesystem::path(std::wstring(named, length)).parent_path();
#else
    const char* named = std::getenv("TMPDIR");
    base = named != nullptr ? named : "/tmp";
#endif
    error.clear();
  }
  static std::atomic<unsigned> made{0};
  std::random_device random;
#ifdef _WIN32
  const unsigned long process = GetCurrentProcessId();
#else
  const unsigned long process = static_cast<unsigned long>(getpid());
#endif
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::filesystem::path folder =
        base / ("vesk-xlsx-" + std::to_string(process) + "-" + std::to_string(made++) + "-" + std::to_string(random()));
    if (std::filesystem::create_directory(folder, error)) return folder;
    if (error) {
      failure = "cannot make a temporary folder in " + PathText(base) + ": " + error.message();
      return {};
    }
  }
  failure = "cannot make a temporary folder in " + PathText(base) + ": every name tried is taken";
  return {};
}

}  // namespace

struct XlsxWriter::Workbook {
  ThreadCLocale locale;  // first in, last out: it spans every call into the library
  lxw_workbook* book = nullptr;
  lxw_worksheet* sheet = nullptr;
  lxw_format* header = nullptr;
  lxw_format* decimal = nullptr;
  lxw_format* dateTime = nullptr;
  std::string cell;  // the cell being written, with the terminating zero the library needs

  ~Workbook() {
    if (book != nullptr) lxw_workbook_free(book);  // Finish was never reached: nothing more is written
  }
  const char* Terminated(std::string_view text) {
    cell.assign(text);
    return cell.c_str();
  }
};

XlsxWriter::XlsxWriter(const std::filesystem::path& path, const XlsxSheet& sheet)
    : path_(path), sheet_(sheet), book_(std::make_unique<Workbook>()) {
  const std::string file = PathText(path);  // libxlsxwriter opens UTF-8 names on Windows too
  // libxlsxwriter opens the file only when closing the workbook, and then prints its own error;
  // trying first gives a clear message before any work.
#ifdef _WIN32
  std::FILE* probe = _wfopen(path.c_str(), L"wb");
#else
  std::FILE* probe = std::fopen(path.c_str(), "wb");
#endif
  if (probe == nullptr) {
    failure_ = std::strerror(errno);
    return;
  }
  std::fclose(probe);
  created_ = true;

  // The library's temporary files go into a folder of this workbook's own. Left to itself it
  // names them in the shared temporary folder from a seed of the second and the process's clock,
  // the same in programs started together, and gives up after ten names already taken.
  std::string temporaryFailure;
  temporary_ = MakeTemporaryFolder(temporaryFailure);
  if (temporary_.empty()) {
    failure_ = temporaryFailure;
    return;
  }
  const std::string temporaryText = NarrowPath(temporary_);
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = const_cast<char*>(temporaryText.c_str());  // the library copies it
  errno = 0;
  book_->book = workbook_new_opt(file.c_str(), &options);
  if (book_->book == nullptr) {
    failure_ = SystemReason("the workbook could not be started");
    return;
  }
  lxw_doc_properties properties{};
  properties.created = kCreated;
  workbook_set_properties(book_->book, &properties);
  errno = 0;
  book_->sheet = workbook_add_worksheet(book_->book, std::string(sheet.name()).c_str());
  if (book_->sheet == nullptr) {
    // In constant-memory mode a sheet starts with its temporary file.
    failure_ = SystemReason("no temporary file in " + PathText(temporary_));
    return;
  }
  book_->header = workbook_add_format(book_->book);
  format_set_bold(book_->header);
  book_->decimal = workbook_add_format(book_->book);
  format_set_num_format(book_->decimal, "0.00");
  book_->dateTime = workbook_add_format(book_->book);
  format_set_num_format(book_->dateTime, "yyyy-mm-dd hh:mm:ss");
  WriteHeader();
}

XlsxWriter::~XlsxWriter() {
  book_.reset();  // closes the library's temporary files first
  RemoveTemporaryFolder();
}

void XlsxWriter::RemoveTemporaryFolder() {
  if (temporary_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(temporary_, ignored);
  temporary_.clear();
}

void XlsxWriter::WriteHeader() {
  lxw_worksheet* ws = book_->sheet;
  const ColumnPlan& plan = sheet_.plan();
  for (std::size_t column = 0; column < plan.size(); ++column) {
    const auto col = static_cast<lxw_col_t>(column);
    worksheet_set_column(ws, col, col, sheet_.width(column), nullptr);
    worksheet_write_string(ws, 0, col, book_->Terminated(plan.titles()[column]), book_->header);
  }
  worksheet_freeze_panes(ws, 1, 0);
}

void XlsxWriter::WriteRows(const RowTable& rows) {
  if (!failure_.empty()) return;
  lxw_worksheet* ws = book_->sheet;
  Workbook& book = *book_;
  const ColumnPlan& plan = sheet_.plan();
  std::string flagsText;
  for (std::size_t row = 0; row < rows.rowCount(); ++row, ++rowsWritten_) {
    const auto sheetRow = static_cast<lxw_row_t>(rowsWritten_ + 1);  // below the header
    const std::uint64_t flagged = rows.flaggedColumns(row);
    for (std::size_t column = 0; column < plan.size(); ++column) {
      std::string_view text;
      ValueType type = ValueType::Text;
      if (plan.holdsFlags(column)) {
        flagsText = rows.flagsText(row);
        text = flagsText;
      } else {
        const std::size_t source = plan.sourceColumn(column);
        if (source >= rows.columnCount()) continue;
        text = rows.cell(row, source);
        if (source >= kMaxFlaggedColumns || ((flagged >> source) & 1u) == 0) type = sheet_.type(rowsWritten_, column);
      }
      if (text.empty()) continue;
      const auto col = static_cast<lxw_col_t>(column);
      lxw_error error = LXW_NO_ERROR;
      const std::optional<CellValue> value = ParseCellValue(text, type);
      lxw_datetime moment{};
      if (value && type == ValueType::Integer) {
        error = worksheet_write_number(ws, sheetRow, col, static_cast<double>(value->number), nullptr);
      } else if (value && type == ValueType::Decimal2) {
        // Hundredths over 100 round to the same double as the text "1234.56" read directly.
        error = worksheet_write_number(ws, sheetRow, col, static_cast<double>(value->number) / 100.0, book.decimal);
      } else if (value && type == ValueType::DateTime && ExcelDateTime(value->moment, moment)) {
        error = worksheet_write_datetime(ws, sheetRow, col, &moment, book.dateTime);
      } else {
        error = worksheet_write_string(ws, sheetRow, col, book.Terminated(text), nullptr);
      }
      if (error != LXW_NO_ERROR) {
        failure_ = lxw_strerror(error);
        return;
      }
    }
  }
}

std::string XlsxWriter::Finish() {
  if (book_->book != nullptr) {
    // Closing writes the file and frees the workbook, whatever happened before.
    errno = 0;
    const lxw_error error = failure_.empty() ? workbook_close(book_->book) : LXW_NO_ERROR;
    if (!failure_.empty()) lxw_workbook_free(book_->book);
    if (error != LXW_NO_ERROR) failure_ = SystemReason(lxw_strerror(error));
    book_->book = nullptr;
  }
  RemoveTemporaryFolder();
  if (!failure_.empty() && created_) {
    // The file was made empty on the way in; a broken workbook must not be left looking whole.
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  return failure_;
}

}  // namespace vesk
