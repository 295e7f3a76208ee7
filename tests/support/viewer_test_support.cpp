/*
 * Builds BCD-stamped records, writes them to disk, paints widgets into images, and answers modal
 * windows from a timer while the action that opened them is still blocked.
 */
#include "viewer_test_support.h"

#include <QApplication>
#include <QFile>

namespace vesk::test {
namespace {

// Packs 0 to 99 into two nibbles, tens first: 25 becomes 0x25.
std::uint8_t Bcd(int twoDigits) { return static_cast<std::uint8_t>(((twoDigits / 10) << 4) | (twoDigits % 10)); }

}  // namespace

ModalAnswers::ModalAnswers(std::initializer_list<Answer> answers) : answers_(answers) {
  poll_.setInterval(10);
  // A modal window's own event loop still delivers timer ticks, so this runs while the call that
  // opened the window has yet to return.
  QObject::connect(&poll_, &QTimer::timeout, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    // A window answered may still be the active one until its loop has ended.
    static const char* const kAnswered = "vesk_test_answered";
    if (modal == nullptr || !modal->isVisible() || modal->property(kAnswered).toBool() || answers_.empty()) return;
    // Marked and popped before the call, because an answer may run an event loop itself and let
    // the next tick in here.
    modal->setProperty(kAnswered, true);
    const Answer answer = answers_.front();
    answers_.pop_front();
    answer(*modal);
  });
  poll_.start();
}

ModalAnswers::~ModalAnswers() { poll_.stop(); }

void WriteFile(const QString& name, const Bytes& bytes) {
  QFile file(name);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(name));
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

void RemoveFile(const QString& name) { QFile::remove(name); }

Bytes BcdDateTime(int year, int month, int day, int hour, int minute, int second) {
  return {Bcd(year / 100), Bcd(year % 100), Bcd(month), Bcd(day), Bcd(hour), Bcd(minute), Bcd(second)};
}

Bytes DebugRecord(int sequence, const Bytes& dateTime) {
  Bytes record(130, 0);
  // Four digits in two bytes: 1234 gives 0x12, 0x34.
  record[0] = Bcd(sequence / 100 % 100);
  record[1] = Bcd(sequence % 100);
  const char name[] = "motor.c";
  // Seven characters without the terminator; the zero fill ends the name.
  std::copy(name, name + 7, record.begin() + 2);
  std::copy(dateTime.begin(), dateTime.end(), record.begin() + 105);
  return record;
}

QImage Grab(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace vesk::test
