/*
 * Parses layout attribute text into integers, points and integer lists. Integers go through
 * scanNumber and keep all 32 bits, wrapped. A point needs exactly two comma-separated parts that
 * both convert.
 */
#include "ui/toolkit/AttributeParse.h"

#include "records/NumberScan.h"

#include <QStringList>

namespace kb {

int parseIntAttribute(const QString& text) {
  const QByteArray bytes = text.trimmed().toLatin1();
  // All 32 bits: a colour written as 0xAARRGGBB reads as its bits.
  return static_cast<int>(
      scanNumber(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), 0)
          .wrappedUInt32());
}

std::optional<QPoint> parsePointAttribute(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(','));
  // "3,4,5" and "3" both give nullopt.
  if (parts.size() != 2) return std::nullopt;
  bool okX = false;
  bool okY = false;
  const int x = parts[0].trimmed().toInt(&okX);
  const int y = parts[1].trimmed().toInt(&okY);
  if (!okX || !okY) return std::nullopt;
  return QPoint(x, y);
}

QList<int> parseIntList(const QString& text) {
  QList<int> values;
  // Blank text gives an empty list rather than one 0 entry; an empty part between commas reads as
  // 0.
  if (text.trimmed().isEmpty()) return values;
  for (const QString& part : text.split(QLatin1Char(','))) values.append(parseIntAttribute(part));
  return values;
}

}  // namespace kb
