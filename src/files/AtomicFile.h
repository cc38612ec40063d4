#pragma once

// Replacing a file so that it is never lost or left half written: the new contents go to a
// temporary file beside the target ("<name>.tmp" in the same folder, so the rename cannot cross
// file systems), are flushed to the disk, and only then renamed over the target. When any step
// fails the temporary file is removed, the previous file stays as it was, and the result says
// what failed.
//
// A target that is a symbolic link is written through: the file the link ends at is replaced
// (its temporary file beside it) and the link stays; a dangling link gets its target created. A
// loop of links fails. A missing folder is created first, or, when the caller says so, fails.
// The new file keeps the permission bits of the file it replaces; a first file gets the usual
// 0666 less the process's umask.

#include <filesystem>
#include <string_view>

#include "files/FileResult.h"

namespace kb {

enum class MissingFolder {
  Create,  // the program's own folder: made by the first save
  Fail,    // a folder the user named: a missing one is a mistake to report
};

FileResult replaceFileAtomically(const std::filesystem::path& target, std::string_view contents,
                                 MissingFolder missingFolder = MissingFolder::Create);

}  // namespace kb
