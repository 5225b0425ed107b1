#pragma once
// The parts of a path as the system spells it: its directory, its last part,
// and the name with another extension.

#include <string>
#include <string_view>

namespace platform {

// "." for a bare name, "/" for a name at the root.
inline std::string directory_of(std::string_view path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

// What follows the last "/", or the whole path without one.
inline std::string last_part(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// path with ext (".pdf") in place of its last part's extension, or after it
// where it has none. A dot that starts the name ("/x/.app") or sits in a
// directory is no extension.
inline std::string with_extension(std::string_view path, std::string_view ext) {
    std::size_t slash = path.rfind('/');
    std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    std::size_t dot = path.rfind('.');
    std::size_t end = dot != std::string_view::npos && dot > start ? dot : path.size();
    return std::string(path.substr(0, end)) + std::string(ext);
}

} // namespace platform
