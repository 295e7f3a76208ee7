#include "compare_dlg.h"

#include <algorithm>
#include <system_error>

#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QLabel>

#include "core_text_language.h"
#include "difference_columns.h"
#include "list_ctrl_h.h"
#include "load_log_file.h"
#include "path_text.h"
#include "record_window.h"
#include "translated_text.h"
#include "utf8_text.h"

namespace vesk::ui {
namespace {

using compare::DifferenceColumn;

// side, dumps, kind, record, field, class, earlier, later, check: the two folders and a
// reconciliation's later text ("… variance 1.00 (0.10%)") are the long ones.
constexpr auto kDifferenceColumnPixels = std::to_array<int>({40, 260, 55, 60, 230, 90, 150, 300, 120});
static_assert(kDifferenceColumnPixels.size() == compare::kDifferenceColumns.size());
constexpr int kDumpsColumnPixels = 160;

bool English() { return CoreTextLanguage() == timeline::Language::English; }

// The `class` column's word as the user reads it.
QString ClassInUiWords(std::string_view name) {
  for (const auto fieldClass : {compare::FieldClass::Price, compare::FieldClass::Identity,
                                compare::FieldClass::Metrological, compare::FieldClass::Operational}) {
    if (compare::ClassName(fieldClass) == name) {
      const compare::ClassWords words = compare::ClassInWords(fieldClass);
      return FromUtf8(English() ? words.english : words.chinese);
    }
  }
  return FromUtf8(name);
}

// The `check` column's word as the user reads it: in English the command line's own word, which
// a reader can look up in `vesklog compare --help`.
QString CheckInUiWords(std::string_view name) {
  for (const compare::CheckMeaning& meaning : compare::kCheckMeanings) {
    if (meaning.name == name) return FromUtf8(English() ? meaning.name : meaning.chinese);
  }
  return FromUtf8(name);
}

QString NativePath(const std::filesystem::path& path) { return QDir::toNativeSeparators(FromUtf8(PathText(path))); }

// A dump's latest delivery as the views show a date-time.
QString MomentText(std::uint64_t moment) {
  if (moment == 0) return CCompareDlg::tr("没有");
  const QString digits = QString::number(moment).rightJustified(14, QLatin1Char('0'));
  return QDateTime::fromString(digits, QStringLiteral("yyyyMMddHHmmss")).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

}  // namespace

CCompareDlg::CCompareDlg(MessagePresenter& messages, QWidget* parent)
    : ViewFrame(kCompareTemplateId, CompareTemplate(), TranslatedText(kViewNameContext, kCompareViewName),
                compare::kDifferenceColumns, ColumnWidths{Align::Left, kDifferenceColumnPixels}, messages, parent) {
  connect(list(), &CListCtrlH::rowOpened, this, &CCompareDlg::OpenDifference);
  // The rows stay the command line's; only what is painted is in the user's words.
  list()->rowModel()->SetColumnTranslation(static_cast<int>(DifferenceColumn::Class), ClassInUiWords);
  list()->rowModel()->SetColumnTranslation(static_cast<int>(DifferenceColumn::Check), CheckInUiWords);
}

void CCompareDlg::SetOtherFolder(const std::filesystem::path& folder) {
  m_other = folder;
  ForgetRows();
}

void CCompareDlg::OnQuery() {
  ForgetRows();
  if (m_other.empty()) return;
  // The views read the working directory until a folder is opened.
  const std::filesystem::path open = folder().empty() ? std::filesystem::current_path() : folder();
  if (SameFolder(open, m_other)) {
    noticeLabel()->setText(tr("要对比的是打开的目录本身：请选择同一台加油机另一次读出的目录。"));
    return;
  }
  std::vector<compare::Dump> dumps;
  dumps.push_back(compare::LoadDump(open));
  dumps.push_back(compare::LoadDump(m_other));
  m_comparison = compare::CompareDumps(std::move(dumps), {});
  compare::PutFindingsFirst(m_comparison->differences);
  list()->SetRows(compare::DifferenceRows(*m_comparison));
  list()->FitColumnsToContents();
  // The notice names the dumps in full; at its full width their column would push the check out of
  // sight. A cell cut short shows its whole text when the pointer rests on it.
  const int dumpsColumn = static_cast<int>(DifferenceColumn::Dumps);
  list()->header()->resizeSection(dumpsColumn, std::min(list()->header()->sectionSize(dumpsColumn), kDumpsColumnPixels));
  ShowNotice();
}

void CCompareDlg::ShowNotice() {
  const compare::Comparison& comparison = *m_comparison;
  const auto named = [&](const compare::Dump& dump) {
    const QString which = dump.folder() == m_other ? tr("对比的目录") : tr("打开的目录");
    return tr("%1 %2（最后一笔交易：%3）").arg(which, NativePath(dump.folder()), MomentText(compare::LatestDelivery(dump)));
  };
  const auto findings = std::count_if(comparison.differences.begin(), comparison.differences.end(),
                                      [](const compare::Difference& d) { return compare::IsFinding(d.check); });
  const QString found = comparison.differences.empty()
                            ? tr("两次读出的数据没有差异。")
                            : tr("%1 项发现，%2 项变更。")
                                  .arg(findings)
                                  .arg(static_cast<qsizetype>(comparison.differences.size()) - findings);
  QString notice = tr("较早：%1 → 较晚：%2。%3").arg(named(comparison.dumps[0]), named(comparison.dumps[1]), found);
  // What could not be read is left out of the comparison: the user must know which file.
  for (const compare::Dump& dump : comparison.dumps) {
    for (const auto& failure : dump.failures) {
      notice += QLatin1Char(' ') + LogText(LoadFailureMessage(failure.failure)) + QLatin1Char(' ') + NativePath(failure.path);
    }
  }
  noticeLabel()->setText(notice);
}

std::optional<std::size_t> CCompareDlg::RowOf(const compare::Difference& difference) const {
  if (difference.record) return difference.record;
  const compare::DumpFile* file = m_comparison->dumps[difference.laterDump].file(difference.side, difference.kind);
  if (file == nullptr || difference.field.empty() || compare::IsHistory(difference.kind)) return std::nullopt;
  // A one-record file's row per field: [heading,] name, value.
  const RowTable& rows = file->rows;
  if (rows.columnCount() < 2) return std::nullopt;
  const std::size_t name = rows.columnCount() - 2;
  for (std::size_t row = 0; row < rows.rowCount(); ++row) {
    if (rows.cell(row, name) == difference.field) return row;
  }
  return std::nullopt;
}

void CCompareDlg::OpenDifference(int row) {
  if (!m_comparison || row < 0 || static_cast<std::size_t>(row) >= m_comparison->differences.size()) return;
  const compare::Difference& difference = m_comparison->differences[static_cast<std::size_t>(row)];
  // What a difference names lies in the later dump: its record index and offset are the later file's.
  const compare::Dump& dump = m_comparison->dumps[difference.laterDump];
  const std::optional<std::size_t> at = RowOf(difference);
  if (dump.folder() != m_other) {
    emit openInView(difference.kind, FromUtf8(difference.side), at);
    return;
  }
  if (at) ShowInOtherDump(difference.kind, difference.side, *at, difference.field);
}

void CCompareDlg::ShowInOtherDump(ViewKind kind, std::string_view side, std::size_t row, std::string_view field) {
  const compare::Dump& dump =
      m_comparison->dumps[m_comparison->dumps[0].folder() == m_other ? 0 : 1];
  const compare::DumpFile* file = dump.file(side, kind);
  if (file == nullptr) return;
  auto& decoded = m_decoded[static_cast<std::size_t>(kind)];
  if (!decoded || decoded->side != side) {
    // The comparison keeps a history's records only as the values it compares; the window shows the
    // file as its view decodes it, every record, so that stepping through it works as in a view.
    RowTable rows = compare::IsHistory(kind) ? DecodeView(Describe(kind), file->bytes, nullptr).rows : file->rows;
    decoded = DecodedFile{std::string(side), std::move(rows)};
  }
  if (row >= decoded->rows.rowCount()) return;

  RecordWindow*& window = m_windows[static_cast<std::size_t>(kind)];
  if (window == nullptr) {
    window = new RecordWindow(Describe(kind), this);
    window->SetFolderInTitle(true);
    connect(window, &RecordWindow::rowRequested, this, [this, kind](int requested) {
      const auto& shown = m_decoded[static_cast<std::size_t>(kind)];
      if (shown && requested >= 0) ShowInOtherDump(kind, shown->side, static_cast<std::size_t>(requested), {});
    });
    // The faults around a delivery are the other dump's too.
    connect(window, &RecordWindow::recordOpened, this, [this](ViewKind opened, const QString& openedSide, std::size_t record) {
      ShowInOtherDump(opened, openedSide.toStdString(), record, {});
    });
  }
  window->SetOrigin(dump.folder(), std::string(side));
  window->ShowRow(decoded->rows, file->bytes, row);
  if (!field.empty()) {
    const auto fields = Describe(kind).fields();
    const auto named = std::find_if(fields.begin(), fields.end(), [&](const FieldDef& f) { return f.name == field; });
    if (named != fields.end() && compare::IsHistory(kind)) {
      window->SelectField(static_cast<std::size_t>(named - fields.begin()));
    }
  }
  window->show();
  window->raise();
  window->activateWindow();
}

void CCompareDlg::ForgetRows() {
  // The record windows show the comparison's bytes: they go first.
  for (RecordWindow* window : m_windows) {
    if (window != nullptr) window->Forget();
  }
  m_decoded = {};
  ViewFrame::ForgetRows();
  m_comparison.reset();
}

}  // namespace vesk::ui
