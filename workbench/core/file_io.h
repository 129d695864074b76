#pragma once
// Whole-file reads and crash-safe whole-file writes of the data files.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace wb {

// True when the file exists and opens for reading.
bool FileOpensForReading(const std::filesystem::path& path);

// Reads the file from its start into dest, as far as the file reaches and at most
// dest.size() bytes. Returns the number of bytes read, or nothing when the file
// cannot be opened. Bytes of dest beyond what was read are left as they were.
std::optional<std::size_t> ReadFileStart(const std::filesystem::path& path, std::span<std::byte> dest);

// Replaces the file with bytes so that at every moment the file on disk is either
// the old one or the new one whole: a temporary file in the same folder is written,
// flushed and synced, renamed over the target and the folder synced. Returns false
// (and leaves the old file untouched) when any step fails.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes);

// The same for text held in a string.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Removes what atomic writes killed before their rename left in folder: regular files
// named exactly as WriteFileAtomically names its temporary file, "." + target + "."
// + six letters or digits, whose target name isOwnTarget accepts and that were last
// modified more than a minute ago, so that a write still running in another instance
// is never touched. Nothing else is removed. Returns the count.
int RemoveAtomicWriteLeftovers(const std::filesystem::path& folder,
                               const std::function<bool(std::string_view target)>& isOwnTarget);

}  // namespace wb
