#pragma once
#include <cstddef>
#include <string>

namespace engine {

/// Reads the file at `path` whole. Its type and size are checked before a byte is read:
/// a folder, a pipe, a device or a file over `maxBytes` is refused, so that nothing
/// named on a command line can hang the start or fill the memory; at most
/// `maxBytes` + 1 bytes are ever read (a file growing meanwhile is refused too).
/// False with a short reason in `error` ("file not found", "it is a folder, not a file").
bool ReadBoundedFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error);

}  // namespace engine
