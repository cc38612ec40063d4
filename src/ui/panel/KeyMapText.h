#pragma once

#include "files/MacroRecordGroup.h"
#include "records/ConfigRecords.h"
#include "records/CoordButtonInfo.h"
#include "records/KeyTable.h"
#include "records/KeyboardRecords.h"

#include <QString>

#include <list>
#include <span>
#include <vector>

namespace kb {

// What the key picture of the Keys page says of one key: a short second label drawn on it
// and its tool tip.
struct KeyMapEntry {
  QString label;  // empty for a key with its own function
  QString tip;

  bool operator==(const KeyMapEntry& other) const = default;
};

// The words for what a reassigned key does, from its entry of the keyboard's key code table
// and the names of the media keys, key combinations and macro groups:
//
//   another key     "B"            "A → B"
//   a media key     "Mute"         "F2 → Mute (media key)"
//   a combination   "Ctrl+C"       "C → Copy (Ctrl+C)"
//   a macro         "Hello"        "J → macro 'Hello' · repeat while held"
//   own function    ""             "J"
//
// Words are translated ("kbconf" context; media key and combination names as the key dialog
// shows them); key names stay as they are. The label is whole: the picture cuts it to fit.
class KeyMapText {
 public:
  // The lists are read, not copied: they must outlive the calls.
  KeyMapText(const std::list<MacroRecordGroup>& groups, std::span<const MacroFuncKey> mediaKeys,
             std::span<const MacroCombKey> combinations);

  KeyMapEntry describe(const QString& keyName, macro_code_t code) const;

  // A key of the keyboard page as a label names it ("Shift", "PgUp", "↑") and as a sentence
  // does ("Left Shift", "Page Up", "Up").
  static QString shortName(const KeyTableRow& key);
  static QString fullName(const KeyTableRow& key);

 private:
  QString combinationKeys(const MacroCombKey& combination) const;

  const std::list<MacroRecordGroup>& groups_;
  std::span<const MacroFuncKey> mediaKeys_;
  std::span<const MacroCombKey> combinations_;
};

// Marks, labels and tool tips of the key picture's keys from the key code table: entry i
// belongs to key i, and a key beyond the table has its own function.
void showKeyMap(std::vector<CoordButtonInfo>& keys, std::span<const macro_code_t> codes,
                const KeyMapText& text);

}  // namespace kb
