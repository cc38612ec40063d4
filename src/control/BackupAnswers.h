#pragma once

// What a backup or a restore came to, as kbconf's verbs and its bus interface answer it: the
// exit code and message from the keyboard logic's results, and the backup file written.

#include "control/ExitCode.h"
#include "files/FileResult.h"
#include "keyboard/KeyboardBackup.h"
#include "records/LinkState.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kb {

// Done when the keyboard takes requests; otherwise the code and message of its link state.
ControlAnswer linkAnswer(LinkState state);

// Done when a backup read the keyboard in full; otherwise the code of why not.
ControlAnswer readingAnswer(const BackupResult& result);
// Done when a backup file was saved; otherwise FileRefused, saying why.
ControlAnswer savingAnswer(const FileResult& written);

// Writes the snapshot a backup read to `file` (a missing folder fails).
ControlAnswer saveBackup(const BackupResult& result, const std::filesystem::path& file);

// A restore's answer: Done (also for a dry run, whose lines are what would change),
// FileRefused with the refusal (nothing was written), ReadBackDiffers with one line per
// difference, or the link state's code when the keyboard could not be reached or read again.
// `lines` gets the differences.
ControlAnswer restoreAnswer(const RestoreResult& result, std::vector<std::string>& lines);

}  // namespace kb
