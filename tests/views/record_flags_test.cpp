// Record flags in the viewer: the list draws exactly the flagged cells in red and names a flagged
// row's flags in every cell's tooltip; the record window gives each field its own flags.
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include "list_ctrl_h.h"
#include "transaction_layout.h"
#include "record_fields.h"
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
using vesk::ui::RecordFieldsModel;
using vesk::ui::RecordView;
using vesk::ui::RecordWindow;

namespace {

// Debug records, one per kind of flag: row 0 is sound; row 1 has the nibble 0xA in its sequence
// number (DEBUG_SEQ_NB, column 0) and the month 13 in its DATE_TIME (column 5); row 2 is an erased
// slot of 0xFF bytes; row 3 is sound; row 4 is cut off after 42 bytes, so LINE_NB (column 2) and
// every field after it lie past the file's end.
Bytes FlaggedDebugFile() {
  Bytes file;
  const auto append = [&file](const Bytes& record) { file.insert(file.end(), record.begin(), record.end()); };
  append(vesk::test::DebugRecord(1, vesk::test::BcdDateTime(2024, 1, 1, 8, 30, 0)));
  Bytes faulty = vesk::test::DebugRecord(2, vesk::test::BcdDateTime(2024, 13, 1, 8, 30, 0));
  faulty[1] = 0x1A;
  append(faulty);
  append(Bytes(130, 0xFF));
  append(vesk::test::DebugRecord(4, vesk::test::BcdDateTime(2024, 1, 4, 8, 30, 0)));
  append(vesk::test::DebugRecord(5, vesk::test::BcdDateTime(2024, 1, 5, 8, 30, 0)));
  file.resize(4 * 130 + 42);
  return file;
}

constexpr int kRows = 5;
constexpr int kColumns = 6;

// The flagged columns of each row of FlaggedDebugFile, and the flags its tooltip names.
struct ExpectedRow {
  std::set<int> columns;
  QString tooltip;
};
const ExpectedRow kExpected[kRows] = {
    {{}, {}},
    {{0, 5}, QStringLiteral("标志：bad-digits:DEBUG_SEQ_NB; bad-date:DATE_TIME")},
    {{0, 1, 2, 3, 4, 5}, QStringLiteral("标志：erased")},
    {{}, {}},
    {{2, 3, 4, 5}, QStringLiteral("标志：cut")},
};

std::unique_ptr<RecordView> QueriedDebugView(RecordingPresenter& messages) {
  vesk::test::WriteFile(QStringLiteral("debug_A.bin"), FlaggedDebugFile());
  std::unique_ptr<RecordView> view(vesk::ui::CreateView(ViewKind::Debug, messages, nullptr));
  view->resize(900, 500);
  view->LayoutList();
  view->queryButton()->click();
  return view;
}

// Whether any pixel of the rectangle is drawn in a clear red (text antialiased on any background
// keeps red well above green and blue; black text and the highlight never do).
bool HasRedInk(const QImage& image, const QRect& rect) {
  const QRect inside = rect.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (qRed(pixel) - qGreen(pixel) > 100 && qRed(pixel) - qBlue(pixel) > 100) return true;
    }
  }
  return false;
}

QString FieldCell(const RecordWindow& window, int field, int column, int role = Qt::DisplayRole) {
  const auto* model = window.fieldsView()->model();
  return model->data(model->index(field, column), role).toString();
}

}  // namespace

class RecordFlagsTest : public QObject {
  Q_OBJECT

 private slots:
  // These tests check the Chinese texts, whatever the machine's language.
  void initTestCase() { vesk::ui::UseUiLanguage(*qApp, vesk::ui::UiLanguage::Chinese); }
  void modelColoursExactlyTheFlaggedCells();
  void listPaintsFlaggedCellsRedUnlessHighlighted();
  void tooltipNamesTheRowsFlags();
  void fieldFlagsComeFromTheRowsFlags();
  void recordWindowShowsEachFieldsFlags();
  void recordWindowPaintsFlagsAndTheFieldsBytes();
  void oneRecordFileShowsItsCutFields();
};

void RecordFlagsTest::modelColoursExactlyTheFlaggedCells() {
  ScopedWorkingDirectory dir;
  RecordingPresenter messages;
  auto view = QueriedDebugView(messages);
  const auto* model = view->list()->model();
  QCOMPARE(model->rowCount(), kRows);
  QCOMPARE(model->columnCount(), kColumns);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const QVariant foreground = model->data(model->index(row, column), Qt::ForegroundRole);
      const bool flagged = kExpected[row].columns.count(column) != 0;
      QVERIFY2(foreground.isValid() == flagged, qPrintable(QStringLiteral("row %1, column %2").arg(row).arg(column)));
      if (flagged) QCOMPARE(foreground.value<QBrush>().color(), QColor(Qt::red));
    }
  }
}

void RecordFlagsTest::listPaintsFlaggedCellsRedUnlessHighlighted() {
  ScopedWorkingDirectory dir;
  RecordingPresenter messages;
  auto view = QueriedDebugView(messages);
  view->show();
  QVERIFY(QTest::qWaitForWindowActive(view.get()));
  auto* list = view->list();
  const auto* model = list->model();
  const auto cellRect = [&](int row, int column) { return list->visualRect(model->index(row, column)); };

  // Nothing selected: the flagged cells that show text are red, and no other cell is (of the cells
  // wholly in sight; the text of one cut by the edge may lie beyond it).
  list->clearSelection();
  view->queryButton()->setFocus();
  QImage image = vesk::test::Grab(*list->viewport());
  int redCells = 0;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const QRect rect = cellRect(row, column);
      if (!list->viewport()->rect().contains(rect)) continue;
      const bool expected = kExpected[row].columns.count(column) != 0 && !list->GetItemText(row, column).isEmpty();
      QVERIFY2(HasRedInk(image, rect) == expected, qPrintable(QStringLiteral("row %1, column %2").arg(row).arg(column)));
      redCells += expected ? 1 : 0;
    }
  }
  QVERIFY(redCells >= 3);  // row 1's sequence number, row 2's first columns at least

  // A highlighted row keeps the highlight's text colour in every cell.
  list->setFocus();
  list->setCurrentIndex(model->index(1, 0));
  QTRY_VERIFY(list->hasFocus());
  image = vesk::test::Grab(*list->viewport());
  QVERIFY(!HasRedInk(image, cellRect(1, 0)));
  QVERIFY(HasRedInk(image, cellRect(2, 0)));
}

void RecordFlagsTest::tooltipNamesTheRowsFlags() {
  ScopedWorkingDirectory dir;
  RecordingPresenter messages;
  auto view = QueriedDebugView(messages);
  const auto* model = view->list()->model();
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      QCOMPARE(model->data(model->index(row, column), Qt::ToolTipRole).toString(), kExpected[row].tooltip);
    }
  }

  // The list shows it where the mouse rests.
  view->show();
  QVERIFY(QTest::qWaitForWindowExposed(view.get()));
  auto* viewport = view->list()->viewport();
  const QPoint at = view->list()->visualRect(model->index(1, 1)).center();
  QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
  QApplication::sendEvent(viewport, &help);
  QTRY_COMPARE(QToolTip::text(), kExpected[1].tooltip);
  QToolTip::hideText();
}

void RecordFlagsTest::fieldFlagsComeFromTheRowsFlags() {
  using vesk::FlagMark;
  const vesk::FieldDef& amount = vesk::FieldNamed(vesk::kTransactionFields, "TR_AMOUNT");
  const vesk::FieldDef& end = vesk::FieldNamed(vesk::kTransactionFields, "END_DATETIME");
  const vesk::FieldDef& volume = vesk::FieldNamed(vesk::kTransactionFields, "TR_VOLUME");
  const FlagMark amountDigits{&amount, vesk::kFlagBadDigits, 0};
  const FlagMark endDate{&end, vesk::kFlagBadDate, 0};
  const FlagMark volumeDigits{&volume, vesk::kFlagBadDigits, 0};
  struct Case {
    const char* what;
    std::uint8_t kinds;
    std::vector<FlagMark> marks;
    const vesk::FieldDef& field;
    std::string expected;
  };
  const Case cases[] = {
      {"erased", vesk::kFlagErased, {}, amount, "erased"},
      {"past the end of a cut record", vesk::kFlagCut | vesk::kFlagBadDigits, {amountDigits}, end, "cut"},
      {"own fault in a cut record", vesk::kFlagCut | vesk::kFlagBadDigits, {amountDigits}, amount, "bad-digits"},
      {"the field's fault among others", vesk::kFlagBadDigits | vesk::kFlagBadDate, {amountDigits, endDate}, end,
       "bad-date"},
      // Another field's fault is not this field's, however alike their names.
      {"only another field marked", vesk::kFlagBadDigits, {volumeDigits}, amount, ""},
  };
  for (const Case& c : cases) {
    const std::string found = vesk::ui::FieldFlags(c.kinds, c.marks, c.field);
    QVERIFY2(found == c.expected, c.what);
  }
}

void RecordFlagsTest::recordWindowShowsEachFieldsFlags() {
  ScopedWorkingDirectory dir;
  RecordingPresenter messages;
  auto view = QueriedDebugView(messages);
  const std::pair<int, std::vector<QString>> cases[] = {
      {0, {"", "", "", "", "", ""}},
      {1, {"bad-digits", "", "", "", "", "bad-date"}},
      {2, {"erased", "erased", "erased", "erased", "erased", "erased"}},
      {4, {"", "", "cut", "cut", "cut", "cut"}},
  };
  for (const auto& [row, flags] : cases) {
    view->ShowRecord(row);
    const RecordWindow& window = *view->recordWindow();
    QCOMPARE(window.fieldsView()->model()->headerData(RecordFieldsModel::Flags, Qt::Horizontal).toString(),
             QStringLiteral("标志"));
    for (int field = 0; field < kColumns; ++field) {
      QCOMPARE(FieldCell(window, field, RecordFieldsModel::Flags), flags[static_cast<std::size_t>(field)]);
      // A flagged field's value and flags are red, as in the list; its other columns are not.
      const auto* model = window.fieldsView()->model();
      const bool flagged = !flags[static_cast<std::size_t>(field)].isEmpty();
      for (int column = 0; column < RecordFieldsModel::ColumnCount; ++column) {
        const bool red = flagged && (column == RecordFieldsModel::Value || column == RecordFieldsModel::Flags);
        QCOMPARE(model->data(model->index(field, column), Qt::ForegroundRole).isValid(), red);
      }
    }
  }
}

void RecordFlagsTest::recordWindowPaintsFlagsAndTheFieldsBytes() {
  ScopedWorkingDirectory dir;
  RecordingPresenter messages;
  auto view = QueriedDebugView(messages);
  view->ShowRecord(1);
  RecordWindow& window = *view->recordWindow();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.SelectField(5);  // DATE_TIME, bytes 105 to 111

  QTableView& fields = *window.fieldsView();
  const QImage fieldsImage = vesk::test::Grab(*fields.viewport());
  const auto fieldRect = [&](int field, int column) { return fields.visualRect(fields.model()->index(field, column)); };
  // Every column is in view beside the dump, whatever the platform's fonts: the dump's byte columns
  // are as wide as two digits, not as the font's widest glyph (a dump wider than the window under Wine).
  QVERIFY2(fields.viewport()->rect().contains(fieldRect(0, RecordFieldsModel::Flags)),
           qPrintable(QStringLiteral("fields pane %1 px wide, the flags column from %2 to %3 px")
                          .arg(fields.viewport()->width())
                          .arg(fieldRect(0, RecordFieldsModel::Flags).left())
                          .arg(fieldRect(0, RecordFieldsModel::Flags).right())));
  QVERIFY(HasRedInk(fieldsImage, fieldRect(0, RecordFieldsModel::Flags)));
  QVERIFY(HasRedInk(fieldsImage, fieldRect(0, RecordFieldsModel::Value)));
  QVERIFY(!HasRedInk(fieldsImage, fieldRect(0, RecordFieldsModel::Name)));
  QVERIFY(!HasRedInk(fieldsImage, fieldRect(1, RecordFieldsModel::Value)));
  QVERIFY(!HasRedInk(fieldsImage, fieldRect(5, RecordFieldsModel::Flags)));  // selected: the highlight's colours

  // The chosen field's bytes have the highlight behind them, and the byte after them has not.
  QTableView& dump = *window.dumpView();
  const auto* bytes = static_cast<const vesk::ui::HexDumpModel*>(dump.model());
  dump.scrollTo(bytes->IndexOf(111));
  const QImage dumpImage = vesk::test::Grab(*dump.viewport());
  const auto corner = [&](std::size_t offset) { return dump.visualRect(bytes->IndexOf(offset)).topLeft() + QPoint(2, 2); };
  QCOMPARE(QColor(dumpImage.pixel(corner(105))), QColor::fromRgb(vesk::ui::HexDumpModel::kHighlight));
  QCOMPARE(QColor(dumpImage.pixel(corner(111))), QColor::fromRgb(vesk::ui::HexDumpModel::kHighlight));
  QVERIFY(QColor(dumpImage.pixel(corner(112))) != QColor::fromRgb(vesk::ui::HexDumpModel::kHighlight));
}

void RecordFlagsTest::oneRecordFileShowsItsCutFields() {
  // The sample configuration cut short: a field not wholly in the file is "cut", the rest are sound.
  QFile sample(QStringLiteral(VESK_SAMPLES_DIR "/config_A.bin"));
  QVERIFY(sample.open(QIODevice::ReadOnly));
  const QByteArray whole = sample.readAll();
  constexpr std::size_t kKept = 100;
  QVERIFY(static_cast<std::size_t>(whole.size()) > kKept);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(whole.constData());
  ScopedWorkingDirectory dir;
  vesk::test::WriteFile(QStringLiteral("config_A.bin"), Bytes(bytes, bytes + kKept));
  RecordingPresenter messages;
  std::unique_ptr<RecordView> view(vesk::ui::CreateView(ViewKind::Config, messages, nullptr));
  view->queryButton()->click();
  view->ShowRecord(0);

  const auto& fields = view->descriptor().fields();
  int cut = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const bool past = std::size_t{fields[i].offset} + fields[i].length > kKept;
    QCOMPARE(FieldCell(*view->recordWindow(), static_cast<int>(i), RecordFieldsModel::Flags),
             past ? QStringLiteral("cut") : QString());
    cut += past ? 1 : 0;
  }
  QVERIFY(cut > 0 && cut < static_cast<int>(fields.size()));
}

VESK_QTEST(RecordFlagsTest)
#include "record_flags_test.moc"
