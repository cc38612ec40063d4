#pragma once

namespace kb {

// The application's reverse-DNS id: the name of its .desktop file, icon and metainfo, its
// session bus name and the Wayland app id.
inline constexpr const char* kAppId = "io.github.kbconf.Kbconf";

}  // namespace kb
