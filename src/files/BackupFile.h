#pragma once

// The backup file: a snapshot of everything the keyboard holds, as versioned JSON that people
// can read (the README describes its fields). Records that the keyboard keeps as bytes (device
// information, mode descriptions and registers, macro slots) are hexadecimal strings, key
// colours "rrggbbaa" strings and key codes four hexadecimal digits; names beside them are there
// for the reader only.
//
// Reading refuses, with a message naming the file and the problem, a file that cannot be read,
// a damaged one (not JSON, truncated, a field missing, of the wrong kind or size, tables that do
// not match the file's own counts), one of a newer format version, and one for another
// keyboard (identity or counts other than those of the keyboard it is meant for).

#include "files/AtomicFile.h"
#include "files/FileResult.h"
#include "records/KeyboardSnapshot.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kb {

// The format version this program writes; files of this version and older are read.
inline constexpr unsigned kBackupFormatVersion = 1;

enum class BackupFileStatus {
  Ok,
  Unreadable,     // missing, not a regular file, too large, or not readable
  Damaged,        // not a backup file of a version this program knows, or broken
  NewerVersion,   // written by a newer program
  OtherKeyboard,  // for a keyboard of another identity or geometry
};

struct BackupFileRead {
  BackupFileStatus status = BackupFileStatus::Ok;
  std::string message;  // empty when ok
  KeyboardSnapshot snapshot;

  bool ok() const { return status == BackupFileStatus::Ok; }
};

// The file's text for a snapshot.
std::string formatBackup(const KeyboardSnapshot& snapshot);

// The snapshot a file's text holds; Damaged or NewerVersion with the reason otherwise (the
// message does not name a file).
BackupFileRead parseBackup(std::string_view text);

// Reads a backup file and checks it as parseBackup does; the message names the file.
BackupFileRead readBackupFile(const std::filesystem::path& path);
// The same, for the keyboard that `keyboard` was read from: a file for another is refused.
BackupFileRead readBackupFile(const std::filesystem::path& path, const KeyboardSnapshot& keyboard);

// Writes a backup file safely (AtomicFile). A folder that does not exist fails, unless the
// caller says to create it.
FileResult writeBackupFile(const std::filesystem::path& path, const KeyboardSnapshot& snapshot,
                           MissingFolder missingFolder = MissingFolder::Fail);

}  // namespace kb
