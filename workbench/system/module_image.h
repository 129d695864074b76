#pragma once
// A shared object loaded from its bytes in memory: copied into an anonymous file in
// memory, sealed against changes and loaded from there, so that nothing is read from
// disk and nothing is looked up on a library search path but the system libraries it
// links.
#include <span>
#include <string>
#include <string_view>

namespace wb {

using ModuleImage = std::span<const unsigned char>;

// Loads the shared object whose bytes image holds, under the name file, and returns
// the address of its symbol entry; null with the reason, which starts with file.
// Loaded locally and never unloaded: nothing of it is seen by the program or by
// another library, and what it makes lives until the process ends.
void* LoadModuleImage(std::string_view file, ModuleImage image, std::string_view entry, std::string& reason);

}  // namespace wb
