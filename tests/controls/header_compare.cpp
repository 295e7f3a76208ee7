// viewer_header_compare DIR DIR: compares the transactions' pictures that the screenshot harness made
// on two platforms (02-trans.png and trans-geometry.txt in each folder): the header's painted line
// above its titles and its bottom line (colours, and where every separator lies), and the rows'
// heights down their left edge. The header and the rows are painted by the list
// itself, so they must come out the same pixel for pixel whatever draws the rest of the window.
// Prints what it measured; exits 1 on a difference, 2 when a picture cannot be read.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

namespace {

struct Run {
  QRgb colour;
  int length;
  bool operator==(const Run&) const = default;
};

struct Picture {
  QImage image;
  QRect header;
  QRect rows;
};

std::optional<QRect> ReadRect(const QStringList& lines, const QString& what) {
  for (const QString& line : lines) {
    const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() == 5 && parts[0] == what) {
      return QRect(parts[1].toInt(), parts[2].toInt(), parts[3].toInt(), parts[4].toInt());
    }
  }
  return std::nullopt;
}

std::optional<Picture> Load(const QString& folder) {
  Picture picture;
  if (!picture.image.load(folder + QStringLiteral("/02-trans.png"))) {
    std::fprintf(stderr, "cannot read %s/02-trans.png\n", qPrintable(folder));
    return std::nullopt;
  }
  picture.image = picture.image.convertToFormat(QImage::Format_RGB32);
  QFile file(folder + QStringLiteral("/trans-geometry.txt"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "cannot read %s/trans-geometry.txt\n", qPrintable(folder));
    return std::nullopt;
  }
  const QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
  const auto header = ReadRect(lines, QStringLiteral("header"));
  const auto rows = ReadRect(lines, QStringLiteral("rows"));
  const QRect inside = picture.image.rect();
  if (!header || !rows || !inside.contains(*header) || !inside.contains(QRect(rows->topLeft(), QSize(2, 2)))) {
    std::fprintf(stderr, "%s/trans-geometry.txt: no header and rows inside the picture\n", qPrintable(folder));
    return std::nullopt;
  }
  picture.header = *header;
  picture.rows = rows->intersected(inside);
  return picture;
}

// The colours met going from `from` by `step` for `count` pixels, as runs of one colour.
std::vector<Run> Runs(const QImage& image, QPoint from, QPoint step, int count) {
  std::vector<Run> runs;
  for (QPoint at = from; count-- > 0; at += step) {
    const QRgb colour = image.pixel(at) & RGB_MASK;
    if (!runs.empty() && runs.back().colour == colour) {
      ++runs.back().length;
    } else {
      runs.push_back({colour, 1});
    }
  }
  return runs;
}

QString Describe(const std::vector<Run>& runs, std::size_t limit) {
  QStringList parts;
  for (std::size_t i = 0; i < runs.size() && i < limit; ++i) {
    parts << QStringLiteral("#%1x%2").arg(runs[i].colour, 6, 16, QLatin1Char('0')).arg(runs[i].length);
  }
  if (runs.size() > limit) parts << QStringLiteral("... (%1 runs)").arg(runs.size());
  return parts.join(QLatin1Char(' '));
}

// One measurement on both pictures; false when they differ.
bool Compare(const char* what, const std::vector<Run>& first, const std::vector<Run>& second) {
  const bool same = first == second;
  std::printf("%s %s\n  %s\n", same ? "same     " : "DIFFERENT", what, qPrintable(Describe(first, 12)));
  if (!same) std::printf("  %s\n", qPrintable(Describe(second, 12)));
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PICTURES_DIR OTHER_PICTURES_DIR\n", argv[0]);
    return 2;
  }
  const auto first = Load(QString::fromLocal8Bit(argv[1]));
  const auto second = Load(QString::fromLocal8Bit(argv[2]));
  if (!first || !second) return 2;

  // The scroll bar beside the list is the platform's and its width may differ: the header is
  // compared over the width both have.
  if (first->header.size() != second->header.size()) {
    std::printf("note: header %dx%d and %dx%d (the platforms' scroll bars)\n", first->header.width(),
                first->header.height(), second->header.width(), second->header.height());
  }
  bool same = first->header.height() == second->header.height();
  if (!same) std::printf("DIFFERENT header height\n");
  const int width = std::min(first->header.width(), second->header.width());
  // Two pixels below the header's top: above the titles, through every separator.
  const auto headerLine = [width](const Picture& p) {
    return Runs(p.image, p.header.topLeft() + QPoint(0, 2), QPoint(1, 0), width);
  };
  const auto bottomLine = [width](const Picture& p) {
    return Runs(p.image, p.header.bottomLeft(), QPoint(1, 0), width);
  };
  // One pixel in from the rows' left edge, before any text: the rows' backgrounds and heights
  // (the harness selects row 1), eight rows down.
  const auto rowEdge = [](const Picture& p) {
    const int height = std::min(p.rows.height(), 8 * 30);
    return Runs(p.image, p.rows.topLeft() + QPoint(1, 0), QPoint(0, 1), height);
  };
  same = Compare("header, above its titles", headerLine(*first), headerLine(*second)) && same;
  same = Compare("header, its bottom line", bottomLine(*first), bottomLine(*second)) && same;
  // The rows' colours follow the platform's selection colour; their heights must not.
  const auto lengths = [](std::vector<Run> runs) {
    for (Run& run : runs) run.colour = 0;
    return runs;
  };
  std::printf("rows, down their left edge:\n  %s\n  %s\n", qPrintable(Describe(rowEdge(*first), 12)),
              qPrintable(Describe(rowEdge(*second), 12)));
  same = Compare("rows' heights", lengths(rowEdge(*first)), lengths(rowEdge(*second))) && same;
  std::printf(same ? "the header and rows are painted alike\n" : "the header or rows differ\n");
  return same ? 0 : 1;
}
