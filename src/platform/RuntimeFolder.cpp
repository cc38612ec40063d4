#include "platform/RuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kb {

namespace {

// A folder of the user's own that nobody else can write to.
bool isPrivateFolder(const std::filesystem::path& folder) {
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The user's cache folder, empty when there is none.
std::filesystem::path cacheFolder(std::string_view xdgCacheHome, std::string_view home) {
  const std::filesystem::path cache(xdgCacheHome);
  if (cache.is_absolute()) return cache;
  const std::filesystem::path homeFolder(home);
  return homeFolder.is_absolute() ? homeFolder / ".cache" : std::filesystem::path();
}

// Creates folder (and its parents) for the user only; an existing one of the user's own is
// made so. False with the reason in error.
bool makePrivateFolder(const std::filesystem::path& folder, std::string& error) {
  std::error_code failed;
  std::filesystem::create_directories(folder.parent_path(), failed);
  if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
    error = folder.string() + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid())
    ::chmod(folder.c_str(), S_IRWXU);
  if (isPrivateFolder(folder)) return true;
  error = folder.string() + " is not a folder of the user's own that only the user can write to";
  return false;
}

std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::filesystem::path privateRuntimeFolder(std::string_view name, std::string_view xdgRuntimeDir,
                                           std::string_view xdgCacheHome, std::string_view home,
                                           std::string& error) {
  const std::filesystem::path runtime(xdgRuntimeDir);
  if (runtime.is_absolute() && isPrivateFolder(runtime)) return runtime;
  const std::filesystem::path cache = cacheFolder(xdgCacheHome, home);
  if (cache.empty()) {
    error = "neither XDG_RUNTIME_DIR nor a home folder is usable";
    return {};
  }
  const std::filesystem::path folder = cache / name;
  if (!makePrivateFolder(folder, error)) return {};
  return folder;
}

std::filesystem::path privateRuntimeFolder(std::string_view name, std::string& error) {
  return privateRuntimeFolder(name, environment("XDG_RUNTIME_DIR"), environment("XDG_CACHE_HOME"),
                              environment("HOME"), error);
}

}  // namespace kb
