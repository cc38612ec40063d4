/*
 * Converts a KeyboardSnapshot to and from the backup file's JSON. Writing builds an ordered_json
 * tree section by section, with byte records turned into hexadecimal text. Reading first checks
 * the format name and version. It then walks the tree with small helpers that throw Damage, naming
 * the offending value by its path of fields and entries, and parseBackup catches that once. Last
 * it checks the snapshot's own consistency. readBackupFile adds reading from disk and the file's
 * path in messages; its second form also refuses a file for another keyboard.
 */
#include "files/BackupFile.h"

#include "files/ReadableFile.h"
#include "records/HexText.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace kb {
namespace {

// Fields keep the order they are written in, so that the file reads from the top down.
using Json = nlohmann::ordered_json;

// readVersion accepts a file only when "format" is exactly this string.
constexpr const char* kFormatName = "kbconf keyboard backup";

// What is wrong with a file, thrown while it is taken apart and caught at the top.
struct Damage : std::runtime_error {
  using std::runtime_error::runtime_error;
};

template <typename Record>
std::span<std::uint8_t> bytesOf(Record& record) {
  // Views the record's whole object representation as bytes. hexRecord therefore overwrites all of
  // it, and its hex text must hold exactly twice sizeof(Record) digits.
  return {reinterpret_cast<std::uint8_t*>(&record), sizeof record};
}

// ---------------------------------------------------------------- writing

Json keyboardJson(const KeyboardSnapshot& s) {
  // The ids are read back by word(), which takes the first of the two bytes as the high byte.
  return {{"vendorId", hexWord(s.identity.vendorId)},
          {"productId", hexWord(s.identity.productId)},
          {"deviceInfo", recordHex(s.deviceInfo)}};
}

Json geometryJson(const KeyboardSnapshot::Geometry& g) {
  // Plain JSON numbers; readGeometry accepts each only up to 65535.
  return {{"profiles", g.profiles},     {"modes", g.modes},           {"keys", g.keys},
          {"colourKeys", g.colourKeys}, {"colourSets", g.colourSets}, {"macroSlots", g.macroSlots}};
}

Json modesJson(const KeyboardSnapshot& s) {
  Json modes = Json::array();
  for (const _mode_attr_t& mode : s.modes)
    modes.push_back({{"name", mode.getName()}, {"attributes", recordHex(mode)}});
  return modes;
}

Json profilesJson(const KeyboardSnapshot& s) {
  Json profiles = Json::array();
  for (const KeyboardSnapshot::Profile& profile : s.profiles) {
    Json registers = Json::array();
    for (const _reg_mode_t& reg : profile.registers) registers.push_back(recordHex(reg));
    // Each profile's registers are kept as a list of hex records, read back by readProfile.
    profiles.push_back({{"currentMode", profile.currentMode}, {"registers", registers}});
  }
  return profiles;
}

Json colourSetsJson(const KeyboardSnapshot& s) {
  Json sets = Json::array();
  for (const std::vector<rgba_t>& set : s.colourSets) {
    Json colours = Json::array();
    for (const rgba_t& colour : set) colours.push_back(recordHex(colour));
    // Each colour set becomes a nested list, so colour paths read like "colourSets" [0] [2].
    sets.push_back(colours);
  }
  return sets;
}

Json keyCodesJson(const KeyboardSnapshot& s) {
  Json codes = Json::array();
  for (const macro_code_t& code : s.keyCodes) codes.push_back(hexWord(code.word));
  return codes;
}

Json macroSlotsJson(const KeyboardSnapshot& s) {
  Json slots = Json::array();
  for (const MacroSlotRecord& slot : s.macroSlots)
    slots.push_back(
        {{"name", slot.getName()}, {"events", slot.eventCount}, {"record", recordHex(slot)}});
  return slots;
}

// ---------------------------------------------------------------- reading

// `where` names the value being read, as a path of fields and entries; empty for the file's
// top level.
const Json& member(const Json& object, const char* name, const std::string& where) {
  // The file's top level has an empty path, so messages say "the file" instead.
  const std::string owner = where.empty() ? "the file" : where;
  // A value of the wrong kind where an object is expected is also Damage, not a library exception.
  if (!object.is_object()) throw Damage(owner + " is not an object");
  const auto found = object.find(name);
  if (found == object.end()) throw Damage(owner + " has no \"" + name + "\"");
  return *found;
}

std::string field(const std::string& where, const char* name) {
  // field("", "keyboard") gives "\"keyboard\"", and field("\"keyboard\"", "vendorId") gives
  // "\"keyboard\" \"vendorId\"".
  return where.empty() ? std::string("\"") + name + "\"" : where + " \"" + name + "\"";
}

std::string entry(const std::string& where, std::size_t index) {
  // entry("\"modes\"", 3) gives "\"modes\" [3]", so nested messages name the exact entry.
  return where + " [" + std::to_string(index) + "]";
}

unsigned number(const Json& value, const std::string& where, unsigned max) {
  // is_number_unsigned is false for negative and fractional numbers. The range check runs on the
  // 64-bit value before narrowing, so 70000 against a max of 65535 is refused, not truncated.
  if (!value.is_number_unsigned() || value.get<std::uint64_t>() > max)
    throw Damage(where + " is not a whole number from 0 to " + std::to_string(max));
  return value.get<unsigned>();
}

unsigned numberField(const Json& object, const char* name, const std::string& where, unsigned max) {
  return number(member(object, name, where), field(where, name), max);
}

const Json::array_t& array(const Json& value, const std::string& where) {
  if (!value.is_array()) throw Damage(where + " is not a list");
  // A reference into the tree, valid only while root lives; list() uses it at once.
  return value.get_ref<const Json::array_t&>();
}

const std::string& text(const Json& value, const std::string& where) {
  if (!value.is_string()) throw Damage(where + " is not a string");
  return value.get_ref<const std::string&>();
}

void hex(const Json& value, const std::string& where, std::span<std::uint8_t> bytes) {
  if (!readHexText(text(value, where), bytes))
    throw Damage(where + " is not " + std::to_string(2 * bytes.size()) + " hexadecimal digits");
}

std::uint16_t word(const Json& value, const std::string& where) {
  std::uint8_t bytes[2];
  hex(value, where, bytes);
  // bytes[0] is the high byte, so the bytes 0x1a and 0x2b give 0x1a2b.
  return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

template <typename Record, typename Read>
std::vector<Record> list(const Json& value, const std::string& where, Read read) {
  std::vector<Record> records;
  const Json::array_t& entries = array(value, where);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Value-initialised, so each record starts zeroed before read fills it.
    Record record{};
    // Each entry's own path carries its index, so an error deep inside names the entry it sits in.
    read(entries[i], entry(where, i), record);
    records.push_back(record);
  }
  return records;
}

template <typename Record>
void hexRecord(const Json& value, const std::string& where, Record& record) {
  hex(value, where, bytesOf(record));
}

void readKeyboard(const Json& root, KeyboardSnapshot& s) {
  const std::string where = field("", "keyboard");
  const Json& keyboard = member(root, "keyboard", "");
  s.identity.vendorId = word(member(keyboard, "vendorId", where), field(where, "vendorId"));
  s.identity.productId = word(member(keyboard, "productId", where), field(where, "productId"));
  hexRecord(member(keyboard, "deviceInfo", where), field(where, "deviceInfo"), s.deviceInfo);
}

void readGeometry(const Json& root, KeyboardSnapshot& s) {
  const std::string where = field("", "geometry");
  const Json& g = member(root, "geometry", "");
  constexpr unsigned kMax = std::numeric_limits<std::uint16_t>::max();
  // Braced initialisers run left to right, so the first bad count in this order is the one
  // reported.
  s.geometry = {.profiles = numberField(g, "profiles", where, kMax),
                .modes = numberField(g, "modes", where, kMax),
                .keys = numberField(g, "keys", where, kMax),
                .colourKeys = numberField(g, "colourKeys", where, kMax),
                .colourSets = numberField(g, "colourSets", where, kMax),
                .macroSlots = numberField(g, "macroSlots", where, kMax)};
}

void readProfile(const Json& value, const std::string& where, KeyboardSnapshot::Profile& profile) {
  // The 255 limit guarantees the cast to 8 bits loses nothing.
  profile.currentMode = static_cast<std::uint8_t>(numberField(value, "currentMode", where, 255));
  profile.registers = list<_reg_mode_t>(member(value, "registers", where),
                                        field(where, "registers"), hexRecord<_reg_mode_t>);
}

void readModeEntry(const Json& value, const std::string& where, _mode_attr_t& mode) {
  hexRecord(member(value, "attributes", where), field(where, "attributes"), mode);
}

void readSlotEntry(const Json& value, const std::string& where, MacroSlotRecord& slot) {
  hexRecord(member(value, "record", where), field(where, "record"), slot);
}

void readColourSet(const Json& value, const std::string& where, std::vector<rgba_t>& set) {
  // A colour set is itself a list of hex records, read with the same list() helper.
  set = list<rgba_t>(value, where, hexRecord<rgba_t>);
}

void readCode(const Json& value, const std::string& where, macro_code_t& code) {
  code.word = word(value, where);
}

void readTables(const Json& root, KeyboardSnapshot& s) {
  // The top-level fields have an empty path, so member() reports them against "the file".
  const auto at = [&root](const char* name) -> const Json& { return member(root, name, ""); };
  // The tables are read in this order, and the first missing or bad one stops parsing.
  s.modes = list<_mode_attr_t>(at("modes"), field("", "modes"), readModeEntry);
  s.currentProfile = static_cast<std::uint8_t>(numberField(root, "currentProfile", "", 255));
  s.profiles = list<KeyboardSnapshot::Profile>(at("profiles"), field("", "profiles"), readProfile);
  s.currentColourSet = static_cast<std::uint8_t>(numberField(root, "currentColourSet", "", 255));
  s.colourSets =
      list<std::vector<rgba_t>>(at("colourSets"), field("", "colourSets"), readColourSet);
  s.keyCodes = list<macro_code_t>(at("keyCodes"), field("", "keyCodes"), readCode);
  s.macroSlots = list<MacroSlotRecord>(at("macroSlots"), field("", "macroSlots"), readSlotEntry);
}

// The format's name and version first, so that a newer file is told apart from a damaged one.
BackupFileRead readVersion(const Json& root) {
  // is_object is tested first because value() on a non-object would throw. A missing "format"
  // gives null, which never equals the name.
  if (!root.is_object() || root.value("format", Json()) != kFormatName)
    return {BackupFileStatus::Damaged, "not a kbconf keyboard backup", {}};
  const Json version = root.value("version", Json());
  // Zero, negative, fractional or non-numeric versions are all refused as damage.
  if (!version.is_number_unsigned() || version.get<std::uint64_t>() == 0)
    return {BackupFileStatus::Damaged, "the file has no valid \"version\"", {}};
  // dump() prints the file's version number in the message.
  if (version.get<std::uint64_t>() > kBackupFormatVersion)
    return {BackupFileStatus::NewerVersion,
            "the file has format version " + version.dump() +
                ", from a newer kbconf; this one reads version " +
                std::to_string(kBackupFormatVersion) + " and older",
            {}};
  // Ok with an empty snapshot; parseBackup fills it afterwards.
  return {};
}

BackupFileRead damaged(const std::string& reason) {
  return {BackupFileStatus::Damaged, "the file is damaged: " + reason, {}};
}

}  // namespace

std::string formatBackup(const KeyboardSnapshot& snapshot) {
  const Json root = {{"format", kFormatName},
                     {"version", kBackupFormatVersion},
                     {"keyboard", keyboardJson(snapshot)},
                     {"geometry", geometryJson(snapshot.geometry)},
                     {"modes", modesJson(snapshot)},
                     {"currentProfile", snapshot.currentProfile},
                     {"profiles", profilesJson(snapshot)},
                     {"currentColourSet", snapshot.currentColourSet},
                     {"colourSets", colourSetsJson(snapshot)},
                     {"keyCodes", keyCodesJson(snapshot)},
                     {"macroSlots", macroSlotsJson(snapshot)}};
  // Indent 2, UTF-8 kept as is, and invalid UTF-8 in strings such as names replaced instead of
  // making dump() throw. The text ends with a newline.
  return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

BackupFileRead parseBackup(std::string_view text) {
  Json root;
  try {
    // Malformed or truncated JSON throws parse_error, which is reported as damage.
    root = Json::parse(text);
  } catch (const Json::exception& error) {
    // Without the library's "[json.exception.parse_error.101] " in front.
    const std::string_view what = error.what();
    // Without "] " the library's whole message is kept.
    const std::size_t end = what.find("] ");
    return damaged(std::string(end == std::string_view::npos ? what : what.substr(end + 2)));
  }
  // The version is checked before the structure, so a newer file is reported as NewerVersion
  // rather than as damage from fields it may lack.
  BackupFileRead read = readVersion(root);
  if (!read.ok()) return read;
  try {
    readKeyboard(root, read.snapshot);
    readGeometry(root, read.snapshot);
    readTables(root, read.snapshot);
  } catch (const Damage& damage) {
    return damaged(damage.what());
  }
  // Cross-checks run only once every field has been read, so the tables can be compared with the
  // file's own counts.
  if (auto inconsistency = describeInconsistency(read.snapshot)) return damaged(*inconsistency);
  return read;
}

BackupFileRead readBackupFile(const std::filesystem::path& path) {
  std::string text;
  // A file that cannot be read is Unreadable, with readSmallFile's detail as the message.
  if (FileResult file = readSmallFile(path, text); !file.ok())
    return {BackupFileStatus::Unreadable, file.detail, {}};
  BackupFileRead read = parseBackup(text);
  // The path goes only on failure messages; on success the message stays empty.
  if (!read.ok()) read.message = path.string() + ": " + read.message;
  return read;
}

BackupFileRead readBackupFile(const std::filesystem::path& path, const KeyboardSnapshot& keyboard) {
  BackupFileRead read = readBackupFile(path);
  if (!read.ok()) return read;
  // The keyboard is compared only after the file is fully valid; on a mismatch the snapshot is
  // dropped.
  if (auto mismatch = describeMismatch(read.snapshot, keyboard))
    return {BackupFileStatus::OtherKeyboard, path.string() + ": " + *mismatch, {}};
  return read;
}

FileResult writeBackupFile(const std::filesystem::path& path, const KeyboardSnapshot& snapshot,
                           MissingFolder missingFolder) {
  return replaceFileAtomically(path, formatBackup(snapshot), missingFolder);
}

}  // namespace kb
