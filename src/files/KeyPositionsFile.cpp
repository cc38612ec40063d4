/*
 * Parses a keyboard picture's positions document into one CoordButtonInfo per key element, and
 * turns a key's rect text into a KeyRect. The path overload loads the file and hands the document
 * to the document overload, and each key element's rect attribute goes through parseKeyRect.
 */
#include "files/KeyPositionsFile.h"

#include "files/XmlFile.h"
#include "records/NumberScan.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace kb {

namespace {

// Narrows to int32 by saturating, so an edge sum that leaves the int range stops at its end
// instead of wrapping.
std::int32_t clampToInt32(long long v) {
  return static_cast<std::int32_t>(std::clamp<long long>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

KeyRect parseKeyRect(const std::string& text) {
  std::string compact = text;
  std::erase(compact, ' ');
  // "%d,%d,%d,%d": reading stops at the first missing number or separator; the numbers
  // not read stay 0. Values beyond the int range, and edges past it, stop at its ends.
  std::array<long long, 4> v{};
  // Spaces were removed first, so "10, 20, 30, 40" is scanned as "10,20,30,40" and gives x 10, y
  // 20, right 40, bottom 60.
  std::string_view rest = compact;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i > 0) {
      if (rest.empty() || rest.front() != ',') break;
      rest.remove_prefix(1);
    }
    const ScannedNumber n = scanNumber(rest, 10);
    if (n.digits == 0) break;
    v[i] = n.clampedInt32();
    rest.remove_prefix(n.end);
  }
  // The four values stay long long so that x + w and y + h cannot overflow: x 2147483647 with w 1
  // sums to 2147483648, which clampToInt32 turns into 2147483647.
  const auto [x, y, w, h] = v;
  return KeyRect{clampToInt32(x), clampToInt32(y), clampToInt32(x + w), clampToInt32(y + h)};
}

std::vector<CoordButtonInfo> readKeyPositions(const std::string& path) {
  pugi::xml_document doc;
  // Every load failure gives no keys, and its status and detail are dropped.
  if (!loadXmlFile(path, doc).ok()) return {};
  return readKeyPositions(doc);
}

std::vector<CoordButtonInfo> readKeyPositions(const pugi::xml_document& doc) {
  std::vector<CoordButtonInfo> keys;
  const pugi::xml_node root = doc.child("positions");
  if (!root) return keys;
  // Counts element children only, so text and comment nodes between keys never take a position.
  int position = 0;
  for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element) continue;
    CoordButtonInfo key;
    key.position = position++;
    key.id = node.attribute("id").as_int(-1);
    key.value = node.attribute("value").as_int(-1);
    key.index = node.attribute("index").as_int(-1);
    key.background = node.attribute("bground").as_uint(0);
    key.foreground = node.attribute("fground").as_uint(0);
    key.name = node.attribute("name").as_string();
    // Without a rect attribute the key keeps the rect that CoordButtonInfo starts with.
    if (const pugi::xml_attribute rect = node.attribute("rect"))
      key.rect = parseKeyRect(rect.as_string());
    keys.push_back(std::move(key));
  }
  return keys;
}

}  // namespace kb
