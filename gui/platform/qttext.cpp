/*
 * ToQString decodes strict UTF-8 and falls back to a byte-by-byte Windows-1252 reading when
 * decoding fails, FromQString encodes UTF-8, and ToDisplayText turns carriage-return line ends
 * into "\n" for widgets.
 */
#include "gui/platform/qttext.h"

#include <QStringDecoder>
#include <array>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unused
// codes map to themselves, as the code page's converter does.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString FromWindows1252(std::string_view text) {
  QString result;
  result.reserve(static_cast<qsizetype>(text.size()));
  for (const char c : text) {
    // Bytes outside 0x80..0x9F equal their Latin-1 code points and widen directly; only that range
    // goes through the table.
    const auto byte = static_cast<unsigned char>(c);
    result.append(byte >= 0x80 && byte < 0xA0 ? QChar(kWindows1252High[byte - 0x80])
                                              : QChar(static_cast<char16_t>(byte)));
  }
  return result;
}

}  // namespace

QString ToQString(std::string_view text) {
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString result = decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  // Any invalid sequence makes the whole text Windows-1252, never a mix of both readings.
  return decoder.hasError() ? FromWindows1252(text) : result;
}

std::string FromQString(const QString& text) {
  return text.toStdString();
}

QString ToDisplayText(std::string_view text) {
  const QString source = ToQString(text);
  QString result;
  result.reserve(source.size());
  for (qsizetype i = 0; i < source.size(); ++i) {
    if (source[i] != u'\r') {
      result.append(source[i]);
      continue;
    }
    qsizetype nEnd = i;
    // Counts the run of "\r": if "\n" follows, the run and the "\n" make one break; otherwise no
    // skip is made and the loop revisits each "\r", so "a\r\rb" gives "a\n\nb".
    while (nEnd < source.size() && source[nEnd] == u'\r') {
      ++nEnd;
    }
    if (nEnd < source.size() && source[nEnd] == u'\n') {
      i = nEnd;  // "\r\n", "\r\r\n": one line end
    }
    result.append(u'\n');
  }
  return result;
}
