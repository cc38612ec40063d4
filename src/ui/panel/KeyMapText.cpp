/*
 * Turns a key's entry of the key code table into the label and tool tip the key picture shows.
 * describe asks resolveKeyAssignment what a code stands for and words each kind of assignment. It
 * takes media key and combination names from the spans given to the constructor and macro names
 * from the groups. Key names come from the key table, reworded through kKeyWords where it has a
 * row. showKeyMap runs describe over every key of the picture and writes the mark, label and tip
 * back onto the key.
 */
#include "ui/panel/KeyMapText.h"

#include "keyboard/KeyAssignment.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <array>
#include <string_view>

namespace kb {

namespace {

// Keys whose name in the key table is no name to show: how a label and a sentence name them.
struct KeyWords {
  // Compared with KeyTableRow::name; label is the short form drawn on the key, full the form used
  // inside tool tip sentences.
  std::string_view tableName;
  const char* label;
  const char* full;
};

// Searched in order by wordsFor, so the first row with a matching table name wins; keys with no
// row keep their table name.
constexpr std::array<KeyWords, 28> kKeyWords{{
    {"PrintScreen", "PrtSc", "Print Screen"},
    {"ScrollLock", "ScrLk", "Scroll Lock"},
    {"Backspace", "Back", "Backspace"},
    {"Insert", "Ins", "Insert"},
    {"PageUp", "PgUp", "Page Up"},
    {"NumLock", "Num", "Num Lock"},
    {"Delete", "Del", "Delete"},
    {"PageDown", "PgDn", "Page Down"},
    {"CapsLock", "Caps", "Caps Lock"},
    {"\xE2\x80\x98", "'", "'"},
    {"ShiftLeft", "Shift", "Left Shift"},
    {"ShiftRight", "Shift", "Right Shift"},
    {"CtrlLeft", "Ctrl", "Left Ctrl"},
    {"CtrlRight", "Ctrl", "Right Ctrl"},
    {"AltLeft", "Alt", "Left Alt"},
    {"AltRight", "Alt", "Right Alt"},
    {"WinLeft", "Win", "Left Win"},
    {"WinRight", "Win", "Right Win"},
    {"SpaceBar", "Space", "Space"},
    {"App", "Menu", "Menu"},
    {"ArrowUp", "\xE2\x86\x91", "Up"},
    {"ArrowDown", "\xE2\x86\x93", "Down"},
    {"ArrowLeft", "\xE2\x86\x90", "Left"},
    {"ArrowRight", "\xE2\x86\x92", "Right"},
    {"Pad Enter", "Pad Ent", "Pad Enter"},
    {"mouse left lick", "LMB", "Left mouse button"},
    {"mouse center lick", "MMB", "Middle mouse button"},
    {"mouse right lick", "RMB", "Right mouse button"},
}};

// Linear search over the rows; nullptr when the key's name has no row, so callers fall back to the
// name itself.
const KeyWords* wordsFor(const KeyTableRow& key) {
  const auto found = std::find_if(kKeyWords.begin(), kKeyWords.end(),
                                  [&](const KeyWords& w) { return w.tableName == key.name; });
  return found == kKeyWords.end() ? nullptr : &*found;
}

// Passes the view's length explicitly, as a string_view need not end in a null character.
QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Every word of the panel is looked up in the "kbconf" translation context.
QString tr(const char* text) { return QCoreApplication::translate("kbconf", text); }

// A number the keyboard holds that no list names, as the user may look it up.
QString hex(unsigned value) { return QStringLiteral("0x%1").arg(value, 2, 16, QLatin1Char('0')); }

// Words for a macro's play mode; any value other than 0, 1 or 2 is shown as its number, e.g. 5
// gives "play mode 5".
QString playModeWords(std::int32_t playMode) {
  switch (playMode) {
    case 0:
      return tr("play the set count");
    case 1:
      return tr("repeat while held");
    case 2:
      return tr("toggle on and off");
    default:
      return tr("play mode %1").arg(playMode);
  }
}

// The name of a key, or its usage when the key table does not know it.
QString usageName(std::uint16_t usage, QString (*name)(const KeyTableRow&)) {
  // A usage below kKeyPageUsageEnd is looked up by HID usage, any other falls back to row 0. A row
  // with an empty name gives the hex form, e.g. usage 10 gives "0x0a".
  const KeyTableRow& key =
      usage < kKeyPageUsageEnd ? keyByHidUsage(static_cast<std::uint8_t>(usage)) : keyTable()[0];
  return key.name.empty() ? hex(usage) : name(key);
}

}  // namespace

KeyMapText::KeyMapText(const std::list<MacroRecordGroup>& groups,
                       std::span<const MacroFuncKey> mediaKeys,
                       std::span<const MacroCombKey> combinations)
    : groups_(groups), mediaKeys_(mediaKeys), combinations_(combinations) {}

QString KeyMapText::shortName(const KeyTableRow& key) {
  // Uses the label column when the key has a row in kKeyWords, else the table name read as UTF-8.
  const KeyWords* words = wordsFor(key);
  return words ? QString::fromUtf8(words->label) : fromUtf8(key.name);
}

QString KeyMapText::fullName(const KeyTableRow& key) {
  // Uses the full column when the key has a row in kKeyWords, else the table name read as UTF-8.
  const KeyWords* words = wordsFor(key);
  return words ? QString::fromUtf8(words->full) : fromUtf8(key.name);
}

// Joins the short names of the combination's keys with '+', e.g. pairs naming CtrlLeft and C give
// "Ctrl+C"; only the low byte of each pair's first member is used as the usage.
QString KeyMapText::combinationKeys(const MacroCombKey& combination) const {
  QStringList keys;
  for (const MacroKeyPair& pair : combination.codes)
    keys << usageName(static_cast<std::uint16_t>(pair.first & 0xFF), &KeyMapText::shortName);
  return keys.join(QLatin1Char('+'));
}

// Each case returns label and tip directly; Macro breaks out of the switch so the macro wording
// after it handles that kind.
KeyMapEntry KeyMapText::describe(const QString& keyName, macro_code_t code) const {
  const KeyAssignment a = resolveKeyAssignment(code, groups_, mediaKeys_, combinations_);
  switch (a.kind) {
    case KeyAssignment::Kind::OwnFunction:
      return {QString(), keyName};
    case KeyAssignment::Kind::Key:
      // A key value at or past the key page's end has no key table row, so it is shown as a media
      // key by its hex number.
      if (a.value >= kKeyPageUsageEnd)
        return {tr("Media"), tr("%1 → media key %2").arg(keyName, hex(a.value))};
      return {usageName(a.value, &KeyMapText::shortName),
              QStringLiteral("%1 → %2").arg(keyName, usageName(a.value, &KeyMapText::fullName))};
    case KeyAssignment::Kind::MediaKey: {
      // mediaKey and combination are indices from resolveKeyAssignment into the spans given to the
      // constructor; their names are translated in the empty context.
      const QString name = QCoreApplication::translate("", mediaKeys_[a.mediaKey].name.c_str());
      return {name, tr("%1 → %2 (media key)").arg(keyName, name)};
    }
    case KeyAssignment::Kind::Combination: {
      const MacroCombKey& combination = combinations_[a.combination];
      const QString keys = combinationKeys(combination);
      return {keys,
              tr("%1 → %2 (%3)")
                  .arg(keyName, QCoreApplication::translate("", combination.name.c_str()), keys)};
    }
    case KeyAssignment::Kind::Macro:
      break;
  }
  const QString how = playModeWords(a.playMode);
  // Without a group, or with an unnamed one, the macro is named by its slot number, a.value.
  if (!a.group || a.group->name().empty())
    return {tr("Macro"),
            tr("%1 → macro in slot %2 · %3").arg(keyName, QString::number(a.value), how)};
  const QString name = QString::fromStdString(a.group->name());
  return {name, tr("%1 → macro '%2' · %3").arg(keyName, name, how)};
}

void showKeyMap(std::vector<CoordButtonInfo>& keys, std::span<const macro_code_t> codes,
                const KeyMapText& text) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    CoordButtonInfo& key = keys[i];
    // Keys past the end of codes get a default-constructed code.
    const macro_code_t code = i < codes.size() ? codes[i] : macro_code_t{};
    const KeyMapEntry entry = text.describe(QString::fromStdString(key.name), code);
    // Only keys whose code is not their own function are marked, and only marked keys keep a tool
    // tip; the others get an empty one.
    key.marked = code.type() != MacroCodeOwnFunction;
    key.label = entry.label.toStdString();
    key.tip = key.marked ? entry.tip.toStdString() : std::string();
  }
}

}  // namespace kb
