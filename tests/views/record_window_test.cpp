// The record window: a row's fields with their places, bytes and the row's own texts, the dump
// with the selected field's bytes highlighted, the two panes selecting together, stepping through
// the list, missing bytes shown as missing, and the ways to open it.
#include <memory>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include "list_ctrl_h.h"
#include "load_log_file.h"
#include "record_fields.h"
#include "record_window_cell_delegate.h"
#include "record_window.h"
#include "record_window_models.h"
#include "ui_language.h"
#include "view_dialogs.h"
#include "qt_test_registry.h"
#include "viewer_test_support.h"

using vesk::ViewKind;
using vesk::test::Bytes;
using vesk::test::RecordingPresenter;
using vesk::test::ScopedWorkingDirectory;
using vesk::ui::HexDumpModel;
using vesk::ui::RecordFieldsModel;
using vesk::ui::RecordView;
using vesk::ui::RecordWindow;

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

vesk::ByteSpan Span(const Bytes& bytes) { return vesk::ByteSpan(bytes.data(), bytes.size()); }

// Two whole debug records and the first 42 bytes of a third: its FILE_NAME (2..41) is whole, its
// LINE_NB (42..43) and everything after lie past the file's end.
Bytes DebugFileCutOff() {
  Bytes file;
  for (int sequence = 1; sequence <= 3; ++sequence) {
    Bytes record = vesk::test::DebugRecord(sequence, vesk::test::BcdDateTime(2024, 1, sequence, 8, 30, 0));
    record[42] = static_cast<std::uint8_t>(0x30 + sequence);  // LINE_NB 0x0031.. little-endian
    file.insert(file.end(), record.begin(), record.end());
  }
  file.resize(2 * 130 + 42);
  return file;
}

QString FieldCell(const RecordWindow& window, int field, int column) {
  const auto* model = window.fieldsView()->model();
  return model->data(model->index(field, column)).toString();
}

// The record offsets the dump highlights.
std::vector<std::size_t> Highlighted(const RecordWindow& window) {
  const auto* dump = static_cast<const HexDumpModel*>(window.dumpView()->model());
  std::vector<std::size_t> offsets;
  for (int line = 0; line < dump->rowCount(); ++line) {
    for (int column = 0; column < dump->columnCount(); ++column) {
      const QModelIndex index = dump->index(line, column);
      if (dump->data(index, Qt::BackgroundRole).isValid()) offsets.push_back(dump->OffsetAt(index));
    }
  }
  return offsets;
}

std::vector<std::size_t> Range(std::size_t begin, std::size_t length) {
  std::vector<std::size_t> offsets(length);
  for (std::size_t i = 0; i < length; ++i) offsets[i] = begin + i;
  return offsets;
}

QString DumpCell(const RecordWindow& window, std::size_t offset) {
  const auto* dump = static_cast<const HexDumpModel*>(window.dumpView()->model());
  return dump->data(dump->IndexOf(offset)).toString();
}

std::unique_ptr<RecordView> QueriedView(ViewKind kind, RecordingPresenter& messages) {
  std::unique_ptr<RecordView> view(vesk::ui::CreateView(kind, messages, nullptr));
  view->resize(900, 500);
  view->LayoutList();
  view->queryButton()->click();
  return view;
}

void DoubleClickRow(RecordView& view, int row) {
  auto* list = view.list();
  list->scrollTo(list->model()->index(row, 0));
  const QRect rect = list->visualRect(list->model()->index(row, 0));
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

}  // namespace

class RecordWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // These tests check the Chinese texts, whatever the machine's language.
  void initTestCase() { vesk::ui::UseUiLanguage(*qApp, vesk::ui::UiLanguage::Chinese); }
  void historyFieldsComeFromTheLayoutAndTheRow();
  void theDumpsTextColumnShowsAsciiAndTextFieldsCharacters();
  void cutOffRecordShowsMissingBytes();
  void oneRecordFileShowsTheWholeFileAtTheRowsField();
  void fieldAtFindsTheFieldOfAByte();
  void doubleClickOpensTheRowsRecord();
  void panesSelectTogether();
  void stepsThroughTheListWithoutClosing();
  void enterAndTheContextMenuOpenIt();
  void aNewQueryForgetsTheRecord();
  void takesTheViewsFontAndAFixedPitchDump();
  void aFieldCellCutShortShowsItsWholeText();
};

void RecordWindowTest::historyFieldsComeFromTheLayoutAndTheRow() {
  const Bytes file = DebugFileCutOff();
  const auto& view = vesk::Describe(ViewKind::Debug);
  const auto decoded = vesk::DecodeView(view, Span(file), nullptr);
  const auto fields = vesk::ui::RecordFields(view, decoded.rows, 1, Span(file));

  QCOMPARE(fields.size(), view.fields().size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    QCOMPARE(Text(fields[i].name), Text(view.fields()[i].name));
    QCOMPARE(fields[i].offset, std::size_t{view.fields()[i].offset});
    QCOMPARE(fields[i].length, std::size_t{view.fields()[i].length});
    QCOMPARE(Text(fields[i].value), Text(decoded.rows.cell(1, i)));
  }
  // The second record's sequence number (BCD 00 02), its line number and its date-time bytes.
  QCOMPARE(Text(fields[0].hex), QStringLiteral("00 02"));
  QCOMPARE(Text(fields[2].hex), QStringLiteral("32 00"));
  QCOMPARE(Text(fields[5].hex), QStringLiteral("20 24 01 02 08 30 00"));
  QCOMPARE(Text(fields[5].value), QStringLiteral("2024-01-02 08:30:00"));

  const auto record = vesk::ui::RecordOf(view, decoded.rows, 1, Span(file));
  QCOMPARE(record.fileOffset, std::size_t{130});
  QCOMPARE(record.size, std::size_t{130});
  QCOMPARE(record.present.size(), std::size_t{130});
}

void RecordWindowTest::cutOffRecordShowsMissingBytes() {
  ScopedWorkingDirectory dir;
  vesk::test::WriteFile(QStringLiteral("debug_A.bin"), DebugFileCutOff());
  RecordingPresenter messages;
  auto view = QueriedView(ViewKind::Debug, messages);
  QCOMPARE(view->list()->GetItemCount(), 3);
  view->ShowRecord(2);
  const RecordWindow& window = *view->recordWindow();

  // FILE_NAME lies wholly in the file; LINE_NB and everything after it do not.
  QCOMPARE(FieldCell(window, 1, RecordFieldsModel::Hex).left(8), QStringLiteral("6D 6F 74"));
  QCOMPARE(FieldCell(window, 2, RecordFieldsModel::Hex), QStringLiteral("-- --"));
  QCOMPARE(FieldCell(window, 2, RecordFieldsModel::Value), QString());
  QCOMPARE(FieldCell(window, 5, RecordFieldsModel::Hex), QStringLiteral("-- -- -- -- -- -- --"));
  // The dump holds the whole record, the missing bytes as "--", never as zeros.
  QCOMPARE(DumpCell(window, 41), QStringLiteral("00"));
  QCOMPARE(DumpCell(window, 42), QStringLiteral("--"));
  QCOMPARE(DumpCell(window, 129), QStringLiteral("--"));
  QCOMPARE(window.dumpView()->model()->rowCount(), 9);  // 130 bytes, 16 a line
  QVERIFY(window.captionLabel()->text().contains(QStringLiteral("0x104")));
}

void RecordWindowTest::oneRecordFileShowsTheWholeFileAtTheRowsField() {
  const auto& view = vesk::Describe(ViewKind::Config);
  struct Case {
    std::size_t fileSize;
    std::size_t dumpSize;
  };
  // A short file, a whole one and one with bytes past the record: nothing of the file is hidden.
  for (const Case& c : {Case{100, 139}, Case{139, 139}, Case{150, 150}}) {
    Bytes file(c.fileSize);
    for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i);
    const auto decoded = vesk::DecodeView(view, Span(file), nullptr);
    const std::size_t row = 5;
    const auto record = vesk::ui::RecordOf(view, decoded.rows, row, Span(file));
    QCOMPARE(record.fileOffset, std::size_t{0});
    QCOMPARE(record.size, c.dumpSize);
    QCOMPARE(vesk::ui::FieldOfRow(view, row), row);

    const auto fields = vesk::ui::RecordFields(view, decoded.rows, row, Span(file));
    QCOMPARE(fields.size(), view.fields().size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
      QCOMPARE(Text(fields[i].value), Text(decoded.rows.cell(i, decoded.rows.columnCount() - 1)));
      const bool whole = fields[i].offset + fields[i].length <= c.fileSize;
      QCOMPARE(Text(fields[i].hex).contains(QStringLiteral("--")), !whole);
    }
  }
}

void RecordWindowTest::fieldAtFindsTheFieldOfAByte() {
  const auto fields = vesk::Describe(ViewKind::Debug).fields();
  struct Case {
    std::size_t offset;
    std::size_t field;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{41, 1}, Case{42, 2}, Case{111, 5},
                        Case{112, fields.size()}, Case{129, fields.size()}, Case{500, fields.size()}}) {
    QCOMPARE(vesk::ui::FieldAt(fields, c.offset), c.field);
  }
  QCOMPARE(vesk::ui::HexBytes({}, 0, 0), std::string());
}

void RecordWindowTest::doubleClickOpensTheRowsRecord() {
  ScopedWorkingDirectory samples(QStringLiteral(VESK_SAMPLES_DIR));
  RecordingPresenter messages;
  auto view = QueriedView(ViewKind::Transactions, messages);
  view->show();
  QVERIFY(QTest::qWaitForWindowExposed(view.get()));
  DoubleClickRow(*view, 3);

  RecordWindow* window = view->recordWindow();
  QVERIFY(window != nullptr);
  QVERIFY(window->isVisible());
  QVERIFY(!window->isModal());
  QCOMPARE(window->row(), std::size_t{3});
  QCOMPARE(window->selectedField(), std::size_t{0});

  // Every field's text is the list's cell, and its bytes are the file's at the record's offset.
  const auto loaded = vesk::LoadLogFileFrom(VESK_SAMPLES_DIR, view->descriptor().prefix, "A");
  const auto& layout = *view->descriptor().history();
  const std::size_t start = 3 * layout.recordSize;
  QCOMPARE(window->fieldsView()->model()->rowCount(), static_cast<int>(layout.fields.size()));
  for (std::size_t i = 0; i < layout.fields.size(); ++i) {
    QCOMPARE(FieldCell(*window, static_cast<int>(i), RecordFieldsModel::Value),
             view->list()->GetItemText(3, static_cast<int>(i)));
    QCOMPARE(FieldCell(*window, static_cast<int>(i), RecordFieldsModel::Hex),
             Text(vesk::ui::HexBytes(loaded.data().subspan(start), layout.fields[i].offset, layout.fields[i].length)));
  }
  QCOMPARE(Highlighted(*window), Range(layout.fields[0].offset, layout.fields[0].length));
}

void RecordWindowTest::panesSelectTogether() {
  ScopedWorkingDirectory dir;
  vesk::test::WriteFile(QStringLiteral("debug_A.bin"), DebugFileCutOff());
  RecordingPresenter messages;
  auto view = QueriedView(ViewKind::Debug, messages);
  view->ShowRecord(0);
  RecordWindow& window = *view->recordWindow();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  // A field chosen in the fields pane highlights its bytes in the dump.
  QTest::mouseClick(window.fieldsView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    window.fieldsView()->visualRect(window.fieldsView()->model()->index(4, 1)).center());
  QCOMPARE(window.selectedField(), std::size_t{4});
  QCOMPARE(Highlighted(window), Range(45, 60));

  // A byte clicked in the dump selects its field; a byte no field names leaves the selection.
  auto* dump = static_cast<HexDumpModel*>(window.dumpView()->model());
  const auto clickByte = [&](std::size_t offset) {
    window.dumpView()->scrollTo(dump->IndexOf(offset));
    QTest::mouseClick(window.dumpView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      window.dumpView()->visualRect(dump->IndexOf(offset)).center());
  };
  clickByte(43);
  QCOMPARE(window.selectedField(), std::size_t{2});
  QCOMPARE(Highlighted(window), Range(42, 2));
  clickByte(120);
  QCOMPARE(window.selectedField(), std::size_t{2});
}

void RecordWindowTest::stepsThroughTheListWithoutClosing() {
  ScopedWorkingDirectory dir;
  vesk::test::WriteFile(QStringLiteral("debug_A.bin"), DebugFileCutOff());
  RecordingPresenter messages;
  auto view = QueriedView(ViewKind::Debug, messages);
  view->show();
  view->ShowRecord(0);
  RecordWindow& window = *view->recordWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  window.SelectField(5);
  QVERIFY(!window.previousButton()->isEnabled());

  // Down (or "下一条") moves to the next row; the list's selection and the chosen field follow.
  QTest::keyClick(&window, Qt::Key_Down);
  QCOMPARE(window.row(), std::size_t{1});
  QCOMPARE(view->list()->currentIndex().row(), 1);
  QCOMPARE(view->list()->SelectedRows(), std::vector<std::size_t>{1});
  QCOMPARE(window.selectedField(), std::size_t{5});
  QCOMPARE(FieldCell(window, 5, RecordFieldsModel::Value), QStringLiteral("2024-01-02 08:30:00"));
  // A record is named as the checks and the export name it: its index in the file, its offset.
  QVERIFY2(window.captionLabel()->text().startsWith(QStringLiteral("记录 1，文件偏移 130（0x82）")),
           qPrintable(window.captionLabel()->text()));
  QCOMPARE(window.windowTitle(), QStringLiteral("调试记录 · debug_A.bin · 记录 1"));

  window.nextButton()->click();
  QCOMPARE(window.row(), std::size_t{2});
  QVERIFY(!window.nextButton()->isEnabled());
  QTest::keyClick(&window, Qt::Key_Down);  // past the last row: stays
  QCOMPARE(window.row(), std::size_t{2});

  QTest::keyClick(window.fieldsView(), Qt::Key_Up);  // from either pane
  QCOMPARE(window.row(), std::size_t{1});
  window.previousButton()->click();
  QCOMPARE(window.row(), std::size_t{0});
  QCOMPARE(view->list()->currentIndex().row(), 0);
  QVERIFY(window.isVisible());
  QCOMPARE(window.windowTitle(), QStringLiteral("调试记录 · debug_A.bin · 记录 0"));
}

void RecordWindowTest::enterAndTheContextMenuOpenIt() {
  ScopedWorkingDirectory samples(QStringLiteral(VESK_SAMPLES_DIR));
  RecordingPresenter messages;
  auto view = QueriedView(ViewKind::Config, messages);
  view->show();
  QVERIFY(QTest::qWaitForWindowActive(view.get()));

  auto* list = view->list();
  list->setFocus();
  list->setCurrentIndex(list->model()->index(7, 0));
  QTest::keyClick(list, Qt::Key_Return);
  RecordWindow* window = view->recordWindow();
  QVERIFY(window != nullptr && window->isVisible());
  // A one-record file's row is a field: the window shows the whole file with that field chosen.
  QCOMPARE(window->selectedField(), std::size_t{7});
  const auto& field = view->descriptor().fields()[7];
  QCOMPARE(Highlighted(*window), Range(field.offset, field.length));
  QCOMPARE(window->dumpView()->model()->rowCount(), 9);  // 139 bytes

  window->hide();
  list->setCurrentIndex(list->model()->index(2, 0));
  QCOMPARE(list->openAction()->text(), QStringLiteral("查看记录…"));
  list->openAction()->trigger();
  QVERIFY(window->isVisible());
  QCOMPARE(view->recordWindow(), window);  // reused, not a second window
  QCOMPARE(window->selectedField(), std::size_t{2});
}

void RecordWindowTest::aNewQueryForgetsTheRecord() {
  ScopedWorkingDirectory samples(QStringLiteral(VESK_SAMPLES_DIR));
  RecordingPresenter messages;
  auto view = QueriedView(ViewKind::Faults, messages);
  QVERIFY(!view->loadedBytes().empty());
  view->ShowRecord(1);
  QVERIFY(view->recordWindow()->isVisible());

  view->sideCombo()->setCurrentIndex(1);
  view->queryButton()->click();
  // The window showed the other side's rows: it closes rather than show what is gone.
  QVERIFY(!view->recordWindow()->isVisible());
  QCOMPARE(view->recordWindow()->fieldsView()->model()->rowCount(), 0);

  view->SetFolder(QDir::tempPath().toStdString());
  QVERIFY(view->loadedBytes().empty());
}

void RecordWindowTest::takesTheViewsFontAndAFixedPitchDump() {
  ScopedWorkingDirectory samples(QStringLiteral(VESK_SAMPLES_DIR));
  RecordingPresenter messages;
  auto view = QueriedView(ViewKind::Transactions, messages);
  QFont dialogFont(QStringLiteral("Liberation Sans"));
  dialogFont.setPixelSize(17);
  view->setFont(dialogFont);
  view->ShowRecord(0);
  const RecordWindow& window = *view->recordWindow();

  // Its own window, yet in the dialog's face and size, with rows a line of it fits in.
  QCOMPARE(window.fieldsView()->font().pixelSize(), 17);
  QCOMPARE(window.fieldsView()->font().family(), dialogFont.family());
  QCOMPARE_GE(window.fieldsView()->rowHeight(0), window.fieldsView()->fontMetrics().height());
  // The dump's columns line up only in a fixed-pitch face, whichever the machine has.
  QVERIFY(QFontInfo(window.dumpView()->font()).fixedPitch());
  QCOMPARE_GE(window.dumpView()->rowHeight(0), window.dumpView()->fontMetrics().height());
}

VESK_QTEST(RecordWindowTest)
void RecordWindowTest::theDumpsTextColumnShowsAsciiAndTextFieldsCharacters() {
  using vesk::CellEncoding;
  static constexpr vesk::FieldDef kFields[] = {
      {"NAME", 0, 6, CellEncoding::Text}, {"NUMBER", 6, 4, CellEncoding::PackedBcd}, {"TAIL", 10, 3, CellEncoding::Text}};
  // "AB中", a control byte and a zero; 'A' 'B' and the bytes of 中 again in a number field; in the
  // last text field a pair cut by the field's end; two bytes the file lacks.
  const Bytes bytes{'A', 'B', 0xD6, 0xD0, 0x01, 0x00, 'A', 'B', 0xD6, 0xD0, 'x', 0xD6, 0xD0};
  const vesk::ui::RecordExtent record{0, 15, vesk::ByteSpan(bytes.data(), bytes.size())};
  static constexpr vesk::FieldDef kShortTail[] = {
      {"NAME", 0, 6, CellEncoding::Text}, {"NUMBER", 6, 4, CellEncoding::PackedBcd}, {"TAIL", 10, 2, CellEncoding::Text}};
  QCOMPARE(vesk::ui::DumpLineTexts(record, kFields, 8),
           (std::vector<std::string>{"AB\u4E2D..AB", "..x\u4E2D  "}));
  QCOMPARE(vesk::ui::DumpLineTexts(record, kShortTail, 8), (std::vector<std::string>{"AB\u4E2D..AB", "..x..  "}));

  // In the window: the column after the bytes, titled "文本".
  ScopedWorkingDirectory dir;
  vesk::test::WriteFile(QStringLiteral("debug_A.bin"), DebugFileCutOff());
  RecordingPresenter messages;
  auto view = QueriedView(ViewKind::Debug, messages);
  view->ShowRecord(0);
  const auto* dump = view->recordWindow()->dumpView()->model();
  QCOMPARE(dump->headerData(HexDumpModel::kTextColumn, Qt::Horizontal).toString(), QStringLiteral("文本"));
  QVERIFY(dump->data(dump->index(0, HexDumpModel::kTextColumn)).toString().contains(QStringLiteral("mot")));
}

void RecordWindowTest::aFieldCellCutShortShowsItsWholeText() {
  ScopedWorkingDirectory dir;
  vesk::test::WriteFile(QStringLiteral("debug_A.bin"), DebugFileCutOff());
  RecordingPresenter messages;
  auto view = QueriedView(ViewKind::Debug, messages);
  view->ShowRecord(0);
  RecordWindow& window = *view->recordWindow();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTableView& fields = *window.fieldsView();
  const auto& delegate = *static_cast<const vesk::ui::RecordCellDelegate*>(fields.itemDelegate());
  const auto tipOf = [&](int row, int column) {
    const QModelIndex index = fields.model()->index(row, column);
    return delegate.ToolTipOf(index, fields.visualRect(index).width(), fields.font());
  };

  // FILE_NAME's 40 bytes in hex are far wider than their column; its offset is not.
  const int fileName = 1;
  const QString bytes = FieldCell(window, fileName, RecordFieldsModel::Hex);
  QVERIFY(fields.fontMetrics().horizontalAdvance(bytes) > fields.columnWidth(RecordFieldsModel::Hex));
  QCOMPARE(tipOf(fileName, RecordFieldsModel::Hex), bytes);
  QCOMPARE(tipOf(fileName, RecordFieldsModel::Offset), QString());

  // Through the event the mouse resting there sends.
  const QModelIndex cut = fields.model()->index(fileName, RecordFieldsModel::Hex);
  fields.scrollTo(cut);
  const QPoint at = fields.visualRect(cut).center();
  QHelpEvent help(QEvent::ToolTip, at, fields.viewport()->mapToGlobal(at));
  QCoreApplication::sendEvent(fields.viewport(), &help);
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), bytes);
  QToolTip::hideText();

  // Widened to its text, the column shows it whole.
  fields.setColumnWidth(RecordFieldsModel::Hex, fields.fontMetrics().horizontalAdvance(bytes) + 20);
  QCOMPARE(tipOf(fileName, RecordFieldsModel::Hex), QString());
}

#include "record_window_test.moc"
