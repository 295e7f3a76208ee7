#include "overview_dlg.h"

#include <algorithm>
#include <array>
#include <string>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>

#include "list_ctrl_h.h"
#include "sides.h"
#include "path_text.h"
#include "translated_text.h"
#include "utf8_text.h"

namespace vesk::ui {
namespace {

using overview::FileState;
using overview::FileSummary;
using overview::FolderOverview;
using overview::SideOverview;

constexpr const char* kContext = "vesk::ui::COverviewDlg";

struct ColumnTitle {
  std::string_view title;
  int pixels;
  Qt::Alignment align;
};

constexpr std::array<ColumnTitle, static_cast<std::size_t>(COverviewDlg::FileColumn::Count)> kFileColumns{{
    {QT_TRANSLATE_NOOP("vesk::ui::COverviewDlg", "加油点"), 45, Qt::AlignHCenter},
    {QT_TRANSLATE_NOOP("vesk::ui::COverviewDlg", "文件"), 80, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("vesk::ui::COverviewDlg", "文件名"), 130, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("vesk::ui::COverviewDlg", "大小（字节）"), 80, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("vesk::ui::COverviewDlg", "记录数"), 55, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("vesk::ui::COverviewDlg", "最早时间"), 130, Qt::AlignHCenter},
    {QT_TRANSLATE_NOOP("vesk::ui::COverviewDlg", "最晚时间"), 130, Qt::AlignHCenter},
    {QT_TRANSLATE_NOOP("vesk::ui::COverviewDlg", "标记记录"), 60, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("vesk::ui::COverviewDlg", "检查发现"), 60, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("vesk::ui::COverviewDlg", "状态"), 200, Qt::AlignLeft},
}};

constexpr std::array<ColumnTitle, static_cast<std::size_t>(COverviewDlg::IdentityColumn::Count)> kIdentityColumns{{
    {QT_TRANSLATE_NOOP("vesk::ui::COverviewDlg", "加油点"), 45, Qt::AlignHCenter},
    {QT_TRANSLATE_NOOP("vesk::ui::COverviewDlg", "计量板标识"), 200, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("vesk::ui::COverviewDlg", "配置数据"), 110, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("vesk::ui::COverviewDlg", "计量板信息"), 110, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("vesk::ui::COverviewDlg", "比对"), 60, Qt::AlignHCenter},
}};

constexpr std::array<ColumnTitle, static_cast<std::size_t>(COverviewDlg::TotalsColumn::Count)> kTotalsColumns{{
    {QT_TRANSLATE_NOOP("vesk::ui::COverviewDlg", "总累数据"), 190, Qt::AlignLeft},
    {"A", 95, Qt::AlignRight},
    {"B", 95, Qt::AlignRight},
}};

// What the state and the mismatch columns hold besides the core's loading messages.
constexpr std::string_view kMissing = QT_TRANSLATE_NOOP("vesk::ui::COverviewDlg", "缺失");
constexpr std::string_view kLoaded = QT_TRANSLATE_NOOP("vesk::ui::COverviewDlg", "已读取");
constexpr std::string_view kMismatch = QT_TRANSLATE_NOOP("vesk::ui::COverviewDlg", "不一致");

// The files' list: the identity and the totals share the room below it, the identity left.
constexpr int kListGap = 6;
// Three lists of numbers share one view area: at the other views' row font the files' columns
// would not fit its width, nor the identity's rows its height.
constexpr int kOverviewRowFontHeight = 13;
constexpr int kTotalsShareMax = 50;  // percent of the width
constexpr int kStateColumnMinimum = 80;
// The board's field names are long; cut at this width (shown whole under the pointer) both lists
// below fit side by side with every value in sight.
constexpr int kFieldColumnMaximum = 175;

QString StateText(std::string_view cell) {
  // TranslatedText wants the marked literal itself, which ends in a zero byte; a cell does not.
  if (cell == kMissing) return TranslatedText(kContext, kMissing);
  if (cell == kLoaded) return TranslatedText(kContext, kLoaded);
  // A loading message and its reason, or a notice about the file's length.
  return LogText(cell);
}

QString MismatchText(std::string_view cell) { return cell == kMismatch ? TranslatedText(kContext, kMismatch) : FromUtf8(cell); }

QString ViewHeadingText(std::string_view heading) { return LogText(heading); }

template <std::size_t N>
void InsertColumns(CListCtrlH& list, const std::array<ColumnTitle, N>& columns) {
  for (std::size_t column = 0; column < N; ++column) {
    const ColumnTitle& title = columns[column];
    // The side letters are no text to translate.
    const QString text = title.title.size() == 1 ? FromUtf8(title.title) : TranslatedText(kContext, title.title);
    list.InsertColumn(static_cast<int>(column), text, title.align, title.pixels);
  }
}

void AddRow(RowTable& rows, std::initializer_list<std::string_view> cells) {
  rows.StartRow(0);
  for (const std::string_view cell : cells) rows.AddCell(cell);
}

std::string FileName(const FileSummary& file) { return PathText(file.path.filename()); }

std::string StateOf(const FileSummary& file) {
  switch (file.state) {
    case FileState::Missing: return std::string(kMissing);
    case FileState::NotLoaded: return file.failure;
    case FileState::Loaded: break;
  }
  return file.notice.empty() ? std::string(kLoaded) : file.notice;
}

RowTable FileRows(const FolderOverview& overview) {
  RowTable rows(static_cast<std::size_t>(COverviewDlg::FileColumn::Count));
  for (const SideOverview& side : overview.sides) {
    for (const FileSummary& file : side.files) {
      const bool loaded = file.state == FileState::Loaded;
      const auto number = [&](std::size_t value) { return loaded ? std::to_string(value) : std::string(); };
      AddRow(rows, {file.side, Describe(file.kind).heading, FileName(file), number(file.bytes), number(file.records),
                    file.first, file.last, number(file.flagged), number(file.findings), StateOf(file)});
    }
  }
  return rows;
}

RowTable IdentityRows(const FolderOverview& overview) {
  RowTable rows(static_cast<std::size_t>(COverviewDlg::IdentityColumn::Count));
  for (const SideOverview& side : overview.sides) {
    for (const overview::IdentityField& field : side.identity) {
      AddRow(rows, {side.side, field.field, field.config.value_or(std::string()), field.info.value_or(std::string()),
                    field.mismatch() ? kMismatch : std::string_view()});
    }
  }
  return rows;
}

RowTable TotalsRows(const FolderOverview& overview) {
  RowTable rows(static_cast<std::size_t>(COverviewDlg::TotalsColumn::Count));
  const auto fields = Describe(ViewKind::Totalizer).fields();
  // A side whose totalizer file was not loaded has no readings; a flagged field has no value.
  const auto valueOf = [&](const SideOverview& side, std::size_t field) {
    return field < side.totals.size() ? side.totals[field].value.value_or(std::string()) : std::string();
  };
  for (std::size_t field = 0; field < fields.size(); ++field) {
    AddRow(rows, {fields[field].name, valueOf(overview.sides[0], field), valueOf(overview.sides[1], field)});
  }
  return rows;
}

}  // namespace

COverviewDlg::COverviewDlg(MessagePresenter& messages, QWidget* parent)
    : ViewFrame(kOverviewTemplateId, OverviewTemplate(), TranslatedText(kViewNameContext, kOverviewViewName), {},
                ColumnWidths{Align::Left, {}}, messages, parent),
      m_identity(new CListCtrlH(this)),
      m_totals(new CListCtrlH(this)) {
  InsertColumns(*list(), kFileColumns);
  for (CListCtrlH* below : {m_identity, m_totals}) {
    StyleList(*below);
    addAction(below->findAction());
  }
  for (CListCtrlH* shown : {list(), m_identity, m_totals}) {
    shown->m_nRowFontHeight = kOverviewRowFontHeight;
    shown->RemeasureRows();
  }
  InsertColumns(*m_identity, kIdentityColumns);
  InsertColumns(*m_totals, kTotalsColumns);
  list()->rowModel()->SetColumnTranslation(static_cast<int>(FileColumn::Kind), ViewHeadingText);
  list()->rowModel()->SetColumnTranslation(static_cast<int>(FileColumn::State), StateText);
  m_identity->rowModel()->SetColumnTranslation(static_cast<int>(IdentityColumn::Mismatch), MismatchText);
  // What the folder holds is news, not a warning: the notice is in the rows' colour here.
  noticeLabel()->setPalette(QPalette());

  connect(list(), &CListCtrlH::rowOpened, this, [this](int row) {
    m_clickTimer.stop();
    OpenFile(row);
  });
  m_clickTimer.setSingleShot(true);
  connect(&m_clickTimer, &QTimer::timeout, this, [this] {
    if (isVisible()) OpenFile(m_clickedRow);
  });
  connect(list(), &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    m_clickedRow = index.row();
    m_clickTimer.start(QApplication::doubleClickInterval());
  });
}

void COverviewDlg::LayoutList() {
  ViewFrame::LayoutList();
  // The summary goes beside the heading and "查询", left of the button, and the list of files moves
  // up under it: the identity and the totals need the room below.
  const int noticeTop = DluToPixelsY(16);
  const int noticeRight = queryButton()->x() - kListGap;
  noticeLabel()->setGeometry(noticeLabel()->x(), noticeTop, std::max(1, noticeRight - noticeLabel()->x()),
                             queryButton()->geometry().bottom() + 1 - noticeTop + kListGap);
  const int top = noticeLabel()->geometry().bottom() + 1 + kListGap;
  const int rows = static_cast<int>(kSides.size()) * static_cast<int>(ViewKind::Count);
  const int filesHeight = list()->header()->sizeHint().height() + rows * list()->RowHeight() +
                          2 * list()->frameWidth() + list()->horizontalScrollBar()->sizeHint().height();
  list()->setGeometry(0, top, width(), filesHeight);
  m_belowTop = top + filesHeight + kListGap;
  PlaceIdentityAndTotals();
}

void COverviewDlg::PlaceIdentityAndTotals() {
  const int belowHeight = std::max(1, height() - kListBottomGap - m_belowTop);
  // The totals take the width of their columns, up to a share of the view; the identity the rest.
  int totalsWidth = 2 * m_totals->frameWidth() + m_totals->verticalScrollBar()->sizeHint().width();
  for (int column = 0; column < m_totals->header()->count(); ++column) totalsWidth += m_totals->header()->sectionSize(column);
  totalsWidth = std::min(totalsWidth, width() * kTotalsShareMax / 100);
  const int identityWidth = width() - totalsWidth - kListGap;
  m_identity->setGeometry(0, m_belowTop, identityWidth, belowHeight);
  m_totals->setGeometry(identityWidth + kListGap, m_belowTop, totalsWidth, belowHeight);
}

// A failure's reason is long: the state column takes what the others leave, and a text cut short
// shows whole when the pointer rests on it.
void COverviewDlg::FitStateColumn() {
  CListCtrlH& files = *list();
  const int state = static_cast<int>(FileColumn::State);
  int others = 0;
  for (int column = 0; column < state; ++column) others += files.header()->sectionSize(column);
  const int room = files.viewport()->width() - others;
  files.header()->resizeSection(state, std::max(std::min(files.header()->sectionSize(state), room), kStateColumnMinimum));
}

void COverviewDlg::OnQuery() {
  ForgetRows();
  // The views read the working directory until a folder is opened.
  m_overview = overview::BuildOverview(folder().empty() ? std::filesystem::current_path() : folder());
  const FolderOverview& shown = *m_overview;

  list()->SetRows(FileRows(shown));
  int row = 0;
  for (const SideOverview& side : shown.sides) {
    for (const FileSummary& file : side.files) {
      if (file.state == FileState::Missing) list()->SetItemData(row, kMissingRow);
      if (file.state == FileState::NotLoaded) list()->SetItemData(row, kNotLoadedRow);
      ++row;
    }
  }
  list()->FitColumnsToContents();
  FitStateColumn();

  m_identity->SetRows(IdentityRows(shown));
  row = 0;
  for (const SideOverview& side : shown.sides) {
    for (const overview::IdentityField& field : side.identity) {
      if (field.mismatch()) m_identity->SetItemData(row, kMismatchRow);
      ++row;
    }
  }
  m_identity->FitColumnsToContents();
  m_totals->SetRows(TotalsRows(shown));
  m_totals->FitColumnsToContents();
  for (const auto& [below, field] : {std::pair{m_identity, static_cast<int>(IdentityColumn::Field)},
                                     std::pair{m_totals, static_cast<int>(TotalsColumn::Field)}}) {
    below->header()->resizeSection(field, std::min(below->header()->sectionSize(field), kFieldColumnMaximum));
  }
  PlaceIdentityAndTotals();
  ShowNotice();
}

void COverviewDlg::ShowNotice() {
  const FolderOverview& shown = *m_overview;
  QStringList parts;
  const std::string first = shown.first();
  const std::string last = shown.last();
  parts << (first.empty() ? tr("没有带时间的记录。")
                          : tr("记录时间：%1 至 %2。").arg(FromUtf8(first), FromUtf8(last)));
  parts << (shown.findingCount() == 0 ? tr("数据检查没有发现问题。")
                                      : tr("数据检查发现 %1 项问题。").arg(static_cast<qulonglong>(shown.findingCount())));
  for (const SideOverview& side : shown.sides) {
    if (side.identityMismatch()) parts << tr("加油点 %1 的配置数据与计量板信息不一致。").arg(FromUtf8(side.side));
  }
  if (!shown.listingError.empty()) parts << tr("目录未能完整列出：%1").arg(FromUtf8(shown.listingError));
  noticeLabel()->setText(parts.join(QLatin1Char(' ')));
}

const FileSummary* COverviewDlg::FileOfRow(int row) const {
  constexpr int kPerSide = static_cast<int>(ViewKind::Count);
  if (!m_overview || row < 0 || row >= static_cast<int>(kSides.size()) * kPerSide) return nullptr;
  return &m_overview->sides[static_cast<std::size_t>(row / kPerSide)].files[static_cast<std::size_t>(row % kPerSide)];
}

void COverviewDlg::OpenFile(int row) {
  const FileSummary* file = FileOfRow(row);
  if (file == nullptr) return;
  emit fileOpened(file->kind, FromUtf8(file->side));
}

void COverviewDlg::ForgetRows() {
  m_clickTimer.stop();
  ViewFrame::ForgetRows();
  m_identity->DeleteAllItems();
  m_totals->DeleteAllItems();
  m_overview.reset();
}

}  // namespace vesk::ui
