#pragma once

// Loading an XML file with pugixml's default parse options and automatic encoding detection
// (several top-level elements are accepted).

#include <cstdint>
#include <filesystem>

#include <pugixml.hpp>

#include "files/FileResult.h"

namespace kb {

// The largest file that is read: far above what the program's own files ever hold (ten macro
// groups of a few hundred events take some tens of kilobytes), low enough that a stray huge
// file costs neither seconds nor gigabytes.
inline constexpr std::uintmax_t kMaxReadFileSize = 4 * 1024 * 1024;

// Loads path into document. Only a regular file (or a link to one) of at most kMaxReadFileSize
// bytes is read. On failure the document is left empty and the result tells why.
FileResult loadXmlFile(const std::filesystem::path& path, pugi::xml_document& document);

// The text of an attribute of element; empty when element or attribute is missing.
std::string_view attributeText(const pugi::xml_node& element, const char* name);

}  // namespace kb
