#include "report_pdf.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>

#include "report_font.h"
#include "timeline_chart_data.h"
#include "timeline_chart_painter.h"

namespace vesk::report {
namespace {

// Dots per inch of the page's coordinates: fine enough that a table's hairlines and the chart's
// pixels are placed to a fraction of a point.
constexpr int kDotsPerInch = 600;
constexpr double kDotsPerPoint = kDotsPerInch / 72.0;
constexpr double Pt(double points) { return points * kDotsPerPoint; }

// A4 in points, and the margins: the running header sits in the top one, the page number in the
// bottom one.
constexpr double kPageWidth = 595.28;
constexpr double kPageHeight = 841.89;
constexpr double kMarginSide = 48;
constexpr double kMarginTop = 60;
constexpr double kMarginBottom = 52;
constexpr double kCellPadding = 2.5;
// The chart's height, and the size of its pixels: it is painted as on a screen of 96 dots per inch
// and scaled onto the page, so that its lines and marks keep the weight they have in the viewer.
constexpr double kChartHeight = 200;
constexpr double kChartPixelsPerInch = 96;
constexpr int kChartFontPixels = 11;
// Lines of text stand this many times their font's size apart, the baseline one size below the
// line's top. Both are fixed rather than taken from the font engine, whose ascent and descent
// differ by a hair from one platform to another: with them, every baseline on a page is the same
// on every platform, and so is the order in which a reader of the PDF finds the lines.
constexpr double kLineSpacing = 1.25;
constexpr double kBaseline = 0.95;

const QColor kFindingColour(0xB0, 0x00, 0x20);
const QColor kRuleColour(0x90, 0x90, 0x90);
const QColor kHeaderFill(0xE8, 0xE8, 0xE8);
const QColor kFindingFill(0xFD, 0xEC, 0xEE);
const QColor kNoteColour(0x50, 0x50, 0x50);

QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Page numbers as the report's language says them.
QString PageNumberText(Language language, int page, int pages) {
  return language == Language::Chinese ? QStringLiteral("第 %1 页，共 %2 页").arg(page).arg(pages)
                                       : QStringLiteral("Page %1 of %2").arg(page).arg(pages);
}

// Lays the document out page by page. Run once to count the pages without drawing (painter_
// null) and once more to draw them with the count known: both runs measure alike, so they break
// the pages at the same places.
class PageFlow {
 public:
  PageFlow(QPaintDevice& device, QPdfWriter* writer, QPainter* painter, const ReportContent& content, int pageCount)
      : device_(device), writer_(writer), painter_(painter), content_(content), pageCount_(pageCount) {
    const ReportFonts& fonts = LoadReportFonts();
    const auto font = [&](const QString& family, double points, bool bold) {
      QFont f(family.isEmpty() ? QFont().family() : family);
      f.setPointSizeF(points);
      f.setBold(bold);
      // Outlines as drawn, not fitted to a screen's pixels: the same advances on every platform.
      f.setHintingPreference(QFont::PreferNoHinting);
      f.setKerning(false);
      return f;
    };
    title_ = font(fonts.sans, 17, true);
    heading_ = font(fonts.sans, 13, true);
    subheading_ = font(fonts.sans, 10.5, true);
    body_ = font(fonts.sans, 9, false);
    note_ = font(fonts.sans, 8, false);
    cell_ = font(fonts.sans, 7.5, false);
    cellBold_ = font(fonts.sans, 7.5, true);
    compact_ = font(fonts.sans, 6.5, false);
    compactBold_ = font(fonts.sans, 6.5, true);
    digest_ = font(fonts.sans, 6, false);
    chartFont_ = QFont(fonts.sans.isEmpty() ? QFont().family() : fonts.sans);
    chartFont_.setPixelSize(kChartFontPixels);
    chartFont_.setHintingPreference(QFont::PreferNoHinting);
  }

  int Run() {
    StartPage();
    for (const Block& block : content_.document.blocks) {
      if (const auto* paragraph = std::get_if<Paragraph>(&block)) {
        Flow(*paragraph);
      } else if (const auto* table = std::get_if<Table>(&block)) {
        Flow(*table);
      } else if (const auto* chart = std::get_if<Chart>(&block)) {
        Flow(*chart);
      }
    }
    return page_;
  }

 private:
  double left() const { return Pt(kMarginSide); }
  double width() const { return Pt(kPageWidth - 2 * kMarginSide); }
  double bottom() const { return Pt(kPageHeight - kMarginBottom); }
  double top() const { return Pt(kMarginTop); }

  void StartPage() {
    if (page_ > 0 && painter_ != nullptr) writer_->newPage();
    ++page_;
    y_ = top();
    if (painter_ == nullptr) return;
    painter_->save();
    painter_->setFont(note_);
    painter_->setPen(kNoteColour);
    const double headerBase = Pt(kMarginTop - 16);
    painter_->drawText(QPointF(left(), headerBase - Pt(2)), Q(content_.document.runningHeader));
    painter_->setPen(QPen(kRuleColour, Pt(0.5)));
    painter_->drawLine(QPointF(left(), headerBase + Pt(3)), QPointF(left() + width(), headerBase + Pt(3)));
    painter_->setPen(kNoteColour);
    const QString pageNumber = PageNumberText(content_.document.language, page_, pageCount_);
    const double numberWidth = DesignWidth(RawFont(note_), pageNumber);
    painter_->drawText(QPointF(left() + (width() - numberWidth) / 2, bottom() + Pt(14) + Pt(note_.pointSizeF() * kBaseline)),
                       pageNumber);
    painter_->restore();
  }

  void EnsureRoom(double height) {
    if (y_ + height > bottom() && y_ > top()) StartPage();
  }

  struct Lines {
    std::unique_ptr<QTextLayout> layout;
    double height = 0;
  };

  // The text broken into lines of at most `lineWidth`, laid out for this device. Where a line
  // breaks is worked out here from the font's own advances (its design metrics, which are the same
  // numbers on every platform), not by the platform's shaper, whose rounding differs by a hair
  // between font engines and would move a break, and so the report's text, from one system to
  // another; the layout then only places the characters of each line.
  Lines Wrap(const QString& text, const QFont& font, double lineWidth, bool wrap = true) const {
    Lines lines;
    lines.layout = std::make_unique<QTextLayout>(text, font, &device_);
    QTextOption option;
    // Any place may end a line: each line takes exactly the characters counted for it below.
    option.setWrapMode(QTextOption::WrapAnywhere);
    option.setUseDesignMetrics(true);
    lines.layout->setTextOption(option);
    const std::vector<int> lengths = wrap ? LineLengths(text, font, lineWidth) : std::vector<int>{int(text.size())};
    const double step = Pt(font.pointSizeF() * kLineSpacing);
    lines.layout->beginLayout();
    double height = 0;
    for (const int length : lengths) {
      QTextLine line = lines.layout->createLine();
      if (!line.isValid()) break;
      line.setNumColumns(length);
      // The engine puts the baseline its ascent below the line's top: the top moves so that the
      // baseline lands where the fixed spacing says.
      line.setPosition(QPointF(0, height + Pt(font.pointSizeF() * kBaseline) - line.ascent()));
      height += step;
    }
    lines.layout->endLayout();
    lines.height = height;
    return lines;
  }

  // The font's outlines at the size they have on this device.
  static QRawFont RawFont(const QFont& font) {
    QRawFont raw = QRawFont::fromFont(font);
    raw.setPixelSize(font.pointSizeF() * kDotsPerInch / 72.0);
    return raw;
  }

  // The chart's texts measured from the font's design, at the chart's pixel size.
  ui::ChartTextMetrics ChartMetrics() const {
    QRawFont raw = QRawFont::fromFont(chartFont_);
    raw.setPixelSize(kChartFontPixels);
    return {int(std::lround(kChartFontPixels * kLineSpacing)), int(std::lround(kChartFontPixels * kBaseline)),
            [raw](const QString& text) { return int(std::ceil(DesignWidth(raw, text))); }};
  }

  // The width of text in this device's pixels, from the font's design advances.
  static double DesignWidth(const QRawFont& raw, const QString& text) {
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    double width = 0;
    for (const QPointF& advance : raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics)) width += advance.x();
    return width;
  }

  // How many characters each line takes: as many of the text's break opportunities as fit (a word
  // wider than the line is broken between its characters), trailing blanks left to overhang.
  std::vector<int> LineLengths(const QString& text, const QFont& font, double lineWidth) const {
    const QRawFont raw = RawFont(font);
    std::vector<int> breaks;  // the ends of the pieces that may not be broken
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) breaks.push_back(int(at));
    if (breaks.empty() || breaks.back() != text.size()) breaks.push_back(int(text.size()));

    std::vector<int> lengths;
    int lineStart = 0;
    int pieceStart = 0;
    double used = 0;
    for (const int end : breaks) {
      const QString piece = text.mid(pieceStart, end - pieceStart);
      const double width = DesignWidth(raw, piece);
      const double inked = DesignWidth(raw, QString(piece).remove(QRegularExpression(QStringLiteral("\\s+$"))));
      if (pieceStart != lineStart && used + inked > lineWidth) {
        lengths.push_back(pieceStart - lineStart);
        lineStart = pieceStart;
        used = 0;
      }
      if (pieceStart == lineStart && inked > lineWidth) {
        // A piece wider than a line: as many characters as fit, then the next line.
        double run = 0;
        for (int i = pieceStart; i < end; ++i) {
          const double advance = DesignWidth(raw, text.mid(i, 1));
          if (run + advance > lineWidth && i > lineStart) {
            lengths.push_back(i - lineStart);
            lineStart = i;
            run = 0;
          }
          run += advance;
        }
        used = run;
      } else {
        used += width;
      }
      pieceStart = end;
    }
    if (lineStart < text.size() || lengths.empty()) lengths.push_back(int(text.size()) - lineStart);
    return lengths;
  }

  void Draw(const Lines& lines, QPointF at, const QColor& colour) {
    if (painter_ == nullptr) return;
    painter_->setPen(colour);
    lines.layout->draw(painter_, at);
  }

  void Flow(const Paragraph& paragraph) {
    const QFont* font = &body_;
    double before = Pt(3);
    double after = Pt(3);
    double keepWithNext = 0;
    switch (paragraph.style) {
      case Paragraph::Style::Title: font = &title_, before = 0, after = Pt(8); break;
      case Paragraph::Style::Heading: font = &heading_, before = Pt(14), after = Pt(5), keepWithNext = Pt(80); break;
      case Paragraph::Style::Subheading: font = &subheading_, before = Pt(8), after = Pt(3), keepWithNext = Pt(60); break;
      case Paragraph::Style::Note: font = &note_; break;
      case Paragraph::Style::Body: break;
    }
    const Lines lines = Wrap(Q(paragraph.text), *font, width());
    if (y_ > top()) y_ += before;
    EnsureRoom(lines.height + keepWithNext);
    const QColor colour = paragraph.finding                          ? kFindingColour
                          : paragraph.style == Paragraph::Style::Note ? kNoteColour
                                                                      : QColor(Qt::black);
    Draw(lines, QPointF(left(), y_), colour);
    y_ += lines.height + after;
  }

  std::vector<double> ColumnWidths(const Table& table) const {
    std::vector<double> widths;
    for (std::size_t column = 0; column < table.columns.size(); ++column) {
      const double share = column < table.widths.size() ? table.widths[column] : 1.0 / double(table.columns.size());
      widths.push_back(share * width());
    }
    return widths;
  }

  // A row's cells wrapped into their columns, and the row's height.
  struct Row {
    std::vector<Lines> cells;
    double height = 0;
  };
  Row Measure(const std::vector<std::string>& cells, const std::vector<double>& widths, const QFont& font,
              const QFont* digestFont) const {
    Row row;
    for (std::size_t column = 0; column < widths.size(); ++column) {
      const QString text = column < cells.size() ? Q(cells[column]) : QString();
      // A digest is one word of 64 digits: set a size smaller, never broken.
      const bool digest = digestFont != nullptr && text.size() == 64 &&
                          std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() || (c >= 'a' && c <= 'f'); });
      row.cells.push_back(Wrap(text, digest ? *digestFont : font, widths[column] - Pt(2 * kCellPadding), !digest));
      row.height = std::max(row.height, row.cells.back().height);
    }
    row.height += Pt(2 * kCellPadding);
    return row;
  }

  void DrawRow(const Row& row, const std::vector<double>& widths, const QColor& fill, const QColor& text) {
    if (painter_ != nullptr) {
      const QRectF band(left(), y_, width(), row.height);
      if (fill.isValid()) painter_->fillRect(band, fill);
      painter_->setPen(QPen(kRuleColour, Pt(0.3)));
      painter_->drawLine(band.bottomLeft(), band.bottomRight());
      double x = left();
      for (std::size_t column = 0; column < row.cells.size(); ++column) {
        Draw(row.cells[column], QPointF(x + Pt(kCellPadding), y_ + Pt(kCellPadding)), text);
        x += widths[column];
      }
    }
    y_ += row.height;
  }

  void Flow(const Table& table) {
    const std::vector<double> widths = ColumnWidths(table);
    const QFont& font = table.compact ? compact_ : cell_;
    const QFont& bold = table.compact ? compactBold_ : cellBold_;
    const Row header = Measure(table.columns, widths, bold, nullptr);
    y_ += Pt(2);
    bool headerOnPage = false;
    for (std::size_t index = 0; index < table.rows.size(); ++index) {
      const Row row = Measure(table.rows[index], widths, font, &digest_);
      if (y_ + row.height > bottom() || (!headerOnPage && y_ + header.height + row.height > bottom())) {
        StartPage();
        headerOnPage = false;
      }
      if (!headerOnPage) {
        DrawRow(header, widths, kHeaderFill, Qt::black);
        headerOnPage = true;
      }
      const bool finding = table.isFinding(index);
      DrawRow(row, widths, finding ? kFindingFill : QColor(), finding ? kFindingColour : QColor(Qt::black));
    }
    if (table.rows.empty()) {
      EnsureRoom(header.height);
      DrawRow(header, widths, kHeaderFill, Qt::black);
    }
    y_ += Pt(6);
  }

  void Flow(const Chart& chart) {
    EnsureRoom(Pt(kChartHeight));
    if (painter_ != nullptr && chart.side < content_.timelines.size()) {
      const ui::TimelineChartData data = ui::MakeChartData(content_.timelines[chart.side]);
      if (!data.empty()) {
        const double scale = kDotsPerInch / kChartPixelsPerInch;
        const QRect area(0, 0, int(width() / scale), int(Pt(kChartHeight) / scale));
        painter_->save();
        painter_->translate(left(), y_);
        painter_->scale(scale, scale);
        ui::TimelineChartPainter(data, {data.first, data.last}, area, chartFont_, ChartMetrics()).Paint(*painter_);
        painter_->restore();
      }
    }
    y_ += Pt(kChartHeight) + Pt(6);
  }

  QPaintDevice& device_;
  QPdfWriter* writer_;
  QPainter* painter_;
  const ReportContent& content_;
  int pageCount_;
  int page_ = 0;
  double y_ = 0;
  QFont title_, heading_, subheading_, body_, note_, cell_, cellBold_, compact_, compactBold_, digest_, chartFont_;
};

}  // namespace

QByteArray RenderReportPdf(const ReportContent& content, const QString& creator) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(kDotsPerInch);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(Q(content.document.title));
    writer.setCreator(creator);
    const int pages = PageFlow(writer, &writer, nullptr, content, 0).Run();
    QPainter painter(&writer);
    PageFlow(writer, &writer, &painter, content, pages).Run();
    painter.end();
  }
  return bytes;
}

}  // namespace vesk::report
