#pragma once

// ConfigStore: the settings read once from config.xml, held in four state values.
//
//   ConfigStore config;                        // construction contents, values joined
//   FileResult r = config.load(locateFiles(appFolder, userConfigFolder(), dataFolder).config);
//   if (config.language() == "cn") ...          // "cn" exactly selects the Chinese texts
//
// The values, in construction order: the language (private), the USB identity, the media keys
// and the function keys (channel 1; a peer built later, such as the macro dialog's, copies the
// lists read here when it joins). Construct the store before any other peer of these values.
//
// Construction contents: an empty language, a zero identity, one empty media key and one empty
// function key. load() writes the file's contents straight into the values (nothing is
// published, no hook runs); when the file cannot be loaded (missing, unreadable, malformed) it
// changes nothing and the result tells why. It never throws. Nothing ever writes config.xml.
//
//   ConfigLoad loaded = config.loadWithFallback(files.config, files.shippedConfig);
//   if (loaded.fellBack()) tell(loaded.result.detail, loaded.fallback);
//
// With a second file, the shipped one: when the first is another file and cannot be loaded
// (it exists, as locateFiles() found, but is unreadable, malformed or too large), the shipped
// file is loaded in its place, so that the key dialog still offers the media keys.

#include <filesystem>
#include <string>

#include "files/FileResult.h"
#include "files/SharedFileKeys.h"
#include "records/ConfigRecords.h"
#include "state/ShapeType.h"

namespace kb {

// What loading the settings came to.
struct ConfigLoad {
  std::filesystem::path file;      // the file looked at first
  FileResult result;               // of that file
  std::filesystem::path fallback;  // the shipped file loaded in its place; empty when none was
  FileResult fallbackResult;       // of the shipped file, when it was loaded in place

  bool fellBack() const { return !fallback.empty(); }
};

class ConfigStore {
 public:
  // The language is private to the store: a channel that no other value uses.
  static constexpr int kLanguageChannel = -1717986919;

  using LanguageValue = ShapeType<std::string, kLanguageChannel, 1, 0>;

  ConfigStore() = default;
  ConfigStore(const ConfigStore&) = delete;
  ConfigStore& operator=(const ConfigStore&) = delete;

  FileResult load(const std::filesystem::path& file);
  ConfigLoad loadWithFallback(const std::filesystem::path& file,
                              const std::filesystem::path& shipped);

  const std::string& language() const { return language_.selected(); }
  const UsbInfo& usbInfo() const { return identity_.selected(); }

  LanguageValue& languageValue() { return language_; }
  IdentityValue& identityValue() { return identity_; }
  MediaKeysValue& mediaKeys() { return mediaKeys_; }
  FunctionKeysValue& functionKeys() { return functionKeys_; }

 private:
  LanguageValue language_;
  IdentityValue identity_;
  MediaKeysValue mediaKeys_;
  FunctionKeysValue functionKeys_;
};

}  // namespace kb
