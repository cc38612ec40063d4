/*
 * Reads, writes and merges files of macro groups. readMacroGroupFile loads the XML, checks its
 * shape with groupsProblem, and only then parses the groups with readMacroGroup. fitImportedGroups
 * gives incoming groups free slot ids through firstFreeId and unique names through
 * distinctGroupName. It adds each new id and name to the taken lists, so later incoming groups
 * avoid earlier ones.
 */
#include "files/MacroGroupExchange.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "files/AtomicFile.h"
#include "files/XmlFile.h"

namespace kb {
namespace {

// Why the record's contents are not macro groups, or empty when they are.
std::string groupsProblem(const pugi::xml_node& record) {
  if (!record) return "it has no \"record\" element";
  std::size_t groups = 0;
  for (const pugi::xml_node& group : record.children()) {
    if (group.type() != pugi::node_element) continue;
    // Only the first foreign element is named in the detail, and the check stops there.
    if (std::strcmp(group.name(), "group") != 0)
      return std::string("it holds a \"") + group.name() + "\" element where groups belong";
    for (const pugi::xml_node& item : group.children()) {
      if (item.type() == pugi::node_element && std::strcmp(item.name(), "item") != 0)
        return std::string("a group holds a \"") + item.name() + "\" element";
    }
    ++groups;
  }
  // A record that holds nothing but whitespace or comments also ends up here.
  if (groups == 0) return "it holds no macro group";
  return {};
}

std::int32_t firstFreeId(const std::vector<std::int32_t>& taken) {
  // Returns -1 when every id from 0 to 9 is taken. Duplicate ids in taken do no harm.
  for (std::int32_t id = 0; id < static_cast<std::int32_t>(kMaxMacroGroups); ++id) {
    if (std::find(taken.begin(), taken.end(), id) == taken.end()) return id;
  }
  return -1;
}

bool isTaken(const std::vector<std::string>& taken, const std::string& name) {
  return std::find(taken.begin(), taken.end(), name) != taken.end();
}

// Splits "<base> (<n>)" with n from 2 up into base and n; any other name is its own base, 1.
std::pair<std::string, int> numberedName(const std::string& name) {
  const std::size_t open = name.rfind(" (");
  // Needs room for " (", at least one digit and ")". For "Paste (2)", open is 5 and size is 9, so
  // the digits are "2".
  if (open == std::string::npos || name.size() < open + 4 || name.back() != ')') return {name, 1};
  const std::string digits = name.substr(open + 2, name.size() - open - 3);
  // Six digits at most keep stoi inside the int range. A leading zero makes "(02)" part of the
  // base.
  if (digits.size() > 6 || digits.front() == '0' ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return {name, 1};
  const int number = std::stoi(digits);
  // "(1)" is not treated as a number: "Paste (1)", when taken, becomes "Paste (1) (2)".
  return number < 2 ? std::pair{name, 1} : std::pair{name.substr(0, open), number};
}

}  // namespace

std::string distinctGroupName(const std::string& name, const std::vector<std::string>& taken) {
  if (!isTaken(taken, name)) return name;
  const auto [base, number] = numberedName(name);
  // Ends after at most taken.size() + 1 tries, because the candidates are all different and only
  // that many names can be taken.
  for (int next = number + 1;; ++next) {
    std::string candidate = base + " (" + std::to_string(next) + ")";
    if (!isTaken(taken, candidate)) return candidate;
  }
}

std::string macroGroupFileText(const std::vector<MacroGroupContents>& groups) {
  pugi::xml_document document;
  pugi::xml_node record = document.append_child("record");
  for (const MacroGroupContents& group : groups) appendMacroGroup(record, group);
  return macroDocumentText(document);
}

FileResult writeMacroGroupFile(const std::filesystem::path& path,
                               const std::vector<MacroGroupContents>& groups) {
  return replaceFileAtomically(path, macroGroupFileText(groups), MissingFolder::Fail);
}

MacroGroupFile readMacroGroupFile(const std::filesystem::path& path) {
  pugi::xml_document document;
  MacroGroupFile file;
  file.result = loadXmlFile(path, document);
  // A failure to load keeps loadXmlFile's own status and detail.
  if (!file.result.ok()) return file;
  const pugi::xml_node record = document.child("record");
  if (const std::string problem = groupsProblem(record); !problem.empty()) {
    file.result = {FileStatus::Malformed,
                   path.string() + ": not a file of macro groups: " + problem};
    return file;
  }
  // After groupsProblem has passed, every element child is a "group", so this picks the same
  // elements as forEachChildElement would.
  for (const pugi::xml_node& group : record.children("group"))
    file.groups.push_back(readMacroGroup(group));
  return file;
}

MacroGroupImport fitImportedGroups(const std::vector<MacroRecordGpInfo>& existing,
                                   std::vector<MacroGroupContents> incoming) {
  MacroGroupImport fit;
  std::vector<std::int32_t> takenIds;
  std::vector<std::string> takenNames;
  for (const MacroRecordGpInfo& info : existing) {
    takenIds.push_back(info.id);
    takenNames.push_back(info.name);
  }
  // Counts existing plus added groups, so an existing group whose id lies outside 0 to 9 still
  // uses up one of the ten places.
  std::size_t groups = existing.size();
  for (MacroGroupContents& group : incoming) {
    // Existing ids 0 and 2, both named "A", with two incoming groups named "A": the first gets id
    // 1 and "A (2)", the second gets id 3 and "A (3)".
    const std::int32_t id = groups < kMaxMacroGroups ? firstFreeId(takenIds) : -1;
    if (id < 0) {
      // Groups that are left out keep their original id and name, and stay in file order.
      fit.left.push_back(std::move(group));
      continue;
    }
    group.info.id = id;
    group.info.name = distinctGroupName(group.info.name, takenNames);
    takenIds.push_back(id);
    takenNames.push_back(group.info.name);
    ++groups;
    fit.added.push_back(std::move(group));
  }
  return fit;
}

}  // namespace kb
