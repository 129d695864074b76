#pragma once
// Whole-file reads and crash-safe whole-file writes of the data files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "workbench/system/present_memory.h"

namespace wb {

// A file opens for reading here only when it is a plain file (or a link to one): a
// FIFO, a folder or a device in its place does not open, and never keeps the caller
// waiting.

// True when the file exists and opens for reading.
bool FileOpensForReading(const std::filesystem::path& path);

// A plain file open for reading, as FileOpensForReading opens it, closed when the
// object ends.
class ReadableFile {
 public:
  explicit ReadableFile(const std::filesystem::path& path);
  ~ReadableFile();
  ReadableFile(const ReadableFile&) = delete;
  ReadableFile& operator=(const ReadableFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // The opened file's size and mode (its type and permission bits), as they were when
  // it opened.
  std::uint64_t Size() const { return size_; }
  unsigned Mode() const { return mode_; }
  // Reads on from where the last read ended until dest is full or the file ends; the
  // count read, or nothing when a read fails.
  std::optional<std::size_t> Read(std::span<std::byte> dest);

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
  unsigned mode_ = 0;
};

// A file open for writing, closed when the object ends: one that exists, to append
// to, or one made anew.
class WritableFile {
 public:
  WritableFile() = default;
  ~WritableFile() { Close(); }
  WritableFile(const WritableFile&) = delete;
  WritableFile& operator=(const WritableFile&) = delete;

  // Opens the existing file at path to append to it (closing what was open); false
  // when it does not open.
  bool OpenToAppend(const std::filesystem::path& path);
  // Makes the file anew with the given permissions (closing what was open): the name
  // must be free, so nothing is opened through a link or in place of another file.
  // False (errno set) when it could not be made.
  bool Create(const std::filesystem::path& path, unsigned permissions);
  bool IsOpen() const { return fd_ >= 0; }
  // Writes bytes whole at the file's end; false (errno set) when a write fails.
  bool Write(std::string_view bytes);
  // Cuts the file back to size bytes; false when it cannot.
  bool TruncateTo(std::uint64_t size);
  // Syncs the file's bytes to its disk; false when none is open or the sync fails.
  bool Sync();
  // Closes the file; false (errno set) when the close reports a failed write. Closing
  // a closed file succeeds.
  bool Close();

 private:
  int fd_ = -1;
};

// The size in bytes of a file that opens for reading; nothing when it does not.
std::optional<std::uint64_t> PlainFileSize(const std::filesystem::path& path);

// Reads the file from its start into dest, as far as the file reaches and at most
// dest.size() bytes. Returns the number of bytes read, or nothing when the file
// cannot be opened. Bytes of dest beyond what was read are left as they were.
std::optional<std::size_t> ReadFileStart(const std::filesystem::path& path, std::span<std::byte> dest);

// Reads a data file into dest from its start; whatever the file does not reach is
// zero, so nothing of an earlier read survives. False, with dest all zero, when the
// file does not open.
bool ReadDataFile(const std::filesystem::path& path, std::span<std::byte> dest);

// The whole file; nothing when it cannot be opened or a read fails.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Replaces the file with bytes so that at every moment the file on disk is either
// the old one or the new one whole: a temporary file in the same folder is written,
// flushed and synced, renamed over the target and the folder synced (while a
// FolderSyncBatch is alive, once when it ends). Returns false (and leaves the old
// file untouched) when any step fails; error, when given, then holds the errno of
// that step.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes,
                         int* error = nullptr);

// The same for text held in a string.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, int* error = nullptr);

// Removes what atomic writes killed before their rename left in folder: regular files
// of the program's own user (the effective user id) named exactly as
// WriteFileAtomically names its temporary file, "." + target + "." + six letters or
// digits, whose target name isOwnTarget accepts and that were last modified more than
// a minute ago, so that a write still running in another instance is never touched.
// Nothing else is removed. Returns the count.
int RemoveAtomicWriteLeftovers(const std::filesystem::path& folder,
                               const std::function<bool(std::string_view target)>& isOwnTarget);
// Removes the file name in folder by the same rules: a regular file of the program's
// own user last modified more than a minute ago, such as a download left under a
// fixed name when the program ended during it. True when it was removed.
bool RemoveLeftoverFile(const std::filesystem::path& folder, std::string_view name);
// Syncs the bytes of the file to its disk; false (errno set) when it does not open
// for reading or the sync fails.
bool SyncFile(const std::filesystem::path& path);
// Syncs the folder's entries (names made, renamed or removed) to its disk; false
// when it cannot.
bool SyncFolder(const std::filesystem::path& folder);

// One command's atomic writes share the sync of their folder: while a batch is alive
// on this thread, WriteFileAtomically still syncs every file before its rename but
// leaves its folder to the batch, and when the outermost batch ends each folder
// written into is synced once. Batches nest.
class FolderSyncBatch {
 public:
  FolderSyncBatch();
  ~FolderSyncBatch();
  FolderSyncBatch(const FolderSyncBatch&) = delete;
  FolderSyncBatch& operator=(const FolderSyncBatch&) = delete;
};

// A data file as a command has just written it, kept in memory for the rest of the
// command, so that the command's next step takes the figures from here instead of
// reading them back, and a save of the very same bytes into it can be left out. Only
// the command that wrote the file may keep it, and it forgets it when it ends.
class KeptFile {
 public:
  void Keep(const std::filesystem::path& path, std::span<const std::byte> bytes);
  // Has room for a file of bytes bytes made ready, its memory supplied; a kept file
  // is forgotten when the room must grow.
  void Reserve(std::size_t bytes);
  void Forget();
  // Whether path is the kept file.
  bool Holds(const std::filesystem::path& path) const;
  // Whether path is the kept file and bytes are exactly its bytes.
  bool HoldsSame(const std::filesystem::path& path, std::span<const std::byte> bytes) const;
  // When path is the kept file: fills dest as a read of the file from its start
  // does (at most dest.size() bytes, the rest zero) and returns true.
  bool ReadInto(const std::filesystem::path& path, std::span<std::byte> dest) const;

 private:
  std::filesystem::path path_;
  Block bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace wb
