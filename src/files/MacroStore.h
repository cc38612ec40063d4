#pragma once

// MacroStore: the macro editor's settings and the macro groups, kept in macro.xml.
//
//   MacroStore macros(locateFiles(appFolder, userConfigFolder(), dataFolder).macro);
//   if (!macros.loadResult().ok()) log(macros.loadResult().detail);
//
// Its two values are linked on channel 1; the keyboard logic, the keyboard panel and the macro
// dialog hold peers of them. Construct the store before any of those peers, so that they copy
// what was loaded when they join. The constructor joins the values, installs the store's hook
// on both, then loads the file straight into them (nothing is published, nothing saved).
//
// From then on every change that reaches either value (a peer's publication that changes the
// store's copy, or a forced one) rewrites the whole file on the dispatcher thread. A save
// writes beside the file and renames over it, so a failed save leaves the previous file intact;
// the failure is written to standard error, kept in lastSaveResult() and handed to the
// failure listener (once per run of failed saves), and the next change tries again.
//
// Destroy the store after the dispatcher has drained (ShapeDispatcher::waitIdle) to keep the
// last change: once destruction has begun, arriving changes are no longer saved.
//
// When the file exists but could not be loaded (unreadable, malformed or too large), the first
// save moves it aside to "<file>.broken" (or "<file>.broken.<n>" when that name is taken)
// before writing, so the user's macros are never overwritten by the empty list the store
// started with; asidePath() names that place from the start, for the user to be told. Until a
// save, the file stays where it is.
//
// A file that is a symbolic link is written through to the link's target, which is also what
// is moved aside; the link stays.

#include <filesystem>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <vector>

#include "files/FileResult.h"
#include "files/MacroFile.h"
#include "files/MacroRecordGroup.h"
#include "files/SharedFileKeys.h"
#include "records/MacroRecords.h"

namespace kb {

class MacroStore {
 public:
  explicit MacroStore(std::filesystem::path file);
  ~MacroStore();
  MacroStore(const MacroStore&) = delete;
  MacroStore& operator=(const MacroStore&) = delete;

  const std::filesystem::path& path() const { return path_; }
  FileResult loadResult() const { return loadResult_; }
  // Where the file that exists but could not be loaded is kept from the first save on; empty
  // when the file loaded or was missing.
  std::filesystem::path asidePath() const;
  // Ok until a save fails; then the failure, until a later save succeeds.
  FileResult lastSaveResult() const;
  // Called on the dispatcher thread when a save fails after the last one succeeded (or after
  // the start): the user's latest changes are then only in memory. Set it before changes come.
  using SaveFailureListener = std::function<void(const FileResult&)>;
  void setSaveFailureListener(SaveFailureListener listener);

  // The values' current contents as file records.
  MacroFileContents contents() const;

  MacroSettingsValue& settings() { return settings_; }
  MacroGroupList& groups() { return groups_; }

 private:
  void load();
  MacroRecordParam readSettings() const;
  std::vector<MacroGroupContents> readGroups() const;
  // Writes the file from the last contents seen, updated with the parts given; run by the
  // hooks on the dispatcher thread, with the lock of the value that changed held.
  void save(std::optional<MacroRecordParam> settings,
            std::optional<std::vector<MacroGroupContents>> groups);
  void onSettingsChanged(int channel, const MacroRecordParam* items, int count, int oldCount,
                         int index, int oldIndex, int tag);
  void onGroupsChanged(int channel, const std::list<MacroRecordGroup>* items, int count,
                       int oldCount, int index, int oldIndex, int tag);
  FileResult moveUnloadedFileAside();

  const std::filesystem::path path_;
  FileResult loadResult_;
  // Set by the destructor while it holds both values' locks; hooks read it under theirs.
  bool closing_ = false;
  mutable std::mutex saveLock_;         // guards the fields below; nothing is locked under it
  std::filesystem::path unloadedFile_;  // the file to move aside before a save, if any
  std::filesystem::path aside_;         // where it goes
  FileResult lastSave_;
  SaveFailureListener saveFailureListener_;
  MacroFileContents saved_;  // what the file holds, or is to hold

  MacroSettingsValue settings_;
  MacroGroupList groups_;
};

// The file records of a settings record and a group list.
MacroFileContents macroFileContents(const MacroRecordParam& settings,
                                    const std::list<MacroRecordGroup>& groups);

}  // namespace kb
