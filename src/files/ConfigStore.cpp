/*
 * Loads config.xml into the store's four values, with loadWithFallback retrying from the shipped
 * file.
 */
#include "files/ConfigStore.h"

#include "files/ConfigFile.h"
#include "files/XmlFile.h"

namespace kb {
namespace {

// Replaces all elements of a list value and selects the first one, without notification.
template <class Value, class T>
void replaceList(Value& value, const std::vector<T>& elements) {
  // The final false is assign()'s no-notification flag; the count is narrowed to the int that
  // assign() takes.
  value.assign(elements.data(), static_cast<int>(elements.size()), false);
  value.setIndex(0);
}

}  // namespace

FileResult ConfigStore::load(const std::filesystem::path& file) {
  pugi::xml_document document;
  FileResult result = loadXmlFile(file, document);
  // Returns before touching any value, so a failed load leaves all four as they were.
  if (!result.ok()) return result;

  const ConfigContents contents = readConfigDocument(document);
  language_.setSelected(&contents.language);
  identity_.setSelected(&contents.usb);
  replaceList(mediaKeys_, contents.mediaKeys);
  replaceList(functionKeys_, contents.functionKeys);
  return result;
}

ConfigLoad ConfigStore::loadWithFallback(const std::filesystem::path& file,
                                         const std::filesystem::path& shipped) {
  ConfigLoad loaded{file, load(file), {}, {}};
  // No retry when the first file is the shipped one; fallback then stays empty and fellBack() is
  // false.
  if (loaded.result.ok() || file == shipped) return loaded;
  loaded.fallback = shipped;
  // The first file's result stays in result and the shipped file's goes to fallbackResult.
  loaded.fallbackResult = load(shipped);
  return loaded;
}

}  // namespace kb
