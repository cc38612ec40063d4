#pragma once

#include "files/XmlFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string_view>

namespace kb::test {

// Writes `text` to `name` in the folder and loads it as the program loads its XML files.
inline pugi::xml_document loadXmlText(const TempFolder& folder, std::string_view name,
                                      std::string_view text) {
  pugi::xml_document document;
  const FileResult loaded = loadXmlFile(folder.write(name, text), document);
  EXPECT_TRUE(loaded.ok()) << loaded.detail;
  return document;
}

}  // namespace kb::test
