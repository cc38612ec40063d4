#pragma once

// Files that carry macro groups from one installation to another: a "record" element holding
// "group" elements with their "item" elements, exactly as macro.xml holds them (a macro.xml
// itself can be imported; its settings are ignored).
//
//   FileResult r = writeMacroGroupFile(path, {group});
//   MacroGroupFile file = readMacroGroupFile(path);       // file.result tells why it failed
//   MacroGroupImport fit = fitImportedGroups(existing, file.groups);
//
// Import appends whole groups only: each one that fits gets the first slot id that no group
// uses and a name that no group has (distinctGroupName), keeps its items, and the rest are
// listed as left out, unchanged.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "files/FileResult.h"
#include "files/MacroFile.h"

namespace kb {

// Macro groups and slot ids: at most ten groups, ids 0 to 9.
inline constexpr std::size_t kMaxMacroGroups = 10;

struct MacroGroupFile {
  FileResult result;
  std::vector<MacroGroupContents> groups;  // empty unless result is ok
};

struct MacroGroupImport {
  std::vector<MacroGroupContents> added;  // with their new ids, in file order
  std::vector<MacroGroupContents> left;   // did not fit, unchanged
};

// The file's text: the groups in order, indented with tabs, UTF-8.
std::string macroGroupFileText(const std::vector<MacroGroupContents>& groups);
// Writes the groups, replacing the file safely (through a link to its target). A folder that
// does not exist is not created: the write fails and says so.
FileResult writeMacroGroupFile(const std::filesystem::path& path,
                               const std::vector<MacroGroupContents>& groups);

// Reads a group file. A file that is not well-formed XML, has no top-level "record", holds an
// element other than "group" in it or other than "item" in a group, or holds no group at all is
// Malformed, with a detail that says which.
MacroGroupFile readMacroGroupFile(const std::filesystem::path& path);

// The name itself when no group has it; otherwise "<name> (2)", "<name> (3)", ... the first
// that none has.
// A name that already ends in such a number counts on from it ("Paste (2)" gives "Paste (3)").
std::string distinctGroupName(const std::string& name, const std::vector<std::string>& taken);

// Gives each incoming group, in order, the smallest id from 0 to 9 that neither an existing
// group nor an earlier incoming one uses, while fewer than ten groups exist in all, and a name
// distinct from theirs.
MacroGroupImport fitImportedGroups(const std::vector<MacroRecordGpInfo>& existing,
                                   std::vector<MacroGroupContents> incoming);

}  // namespace kb
