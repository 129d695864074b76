/*
 * Two helpers around the Share interface. CopyDataFile turns a local file away before any copy
 * when FileOpensForReading refuses it, and otherwise hands it to Share::Copy.
 * ShareFolder::FromPath splits a server path into the share and the folder inside it.
 */
#include "workbench/core/share.h"

#include <utility>

#include "workbench/system/file_io.h"

namespace wb {

ShareResult CopyDataFile(Share& share, const std::filesystem::path& localFile, std::string_view name) {
  // The refusal is CopyFailed with the path in the detail, and the share is never asked to copy.
  if (!FileOpensForReading(localFile)) return {ShareStatus::CopyFailed, "not a plain file: " + localFile.string()};
  return share.Copy(localFile, name);
}

ShareFolder ShareFolder::FromPath(std::string server, std::uint16_t port, std::string_view path) {
  ShareFolder result;
  result.server = std::move(server);
  result.port = port;
  std::string element;
  bool first = true;
  // Empty elements are dropped, so leading, doubled and trailing separators add nothing:
  // "\\a//b/c\\" gives share "a" and folder "b/c".
  auto flush = [&] {
    if (element.empty()) return;
    if (first) {
      result.share = element;
      first = false;
    } else {
      if (!result.folder.empty()) result.folder += '/';
      result.folder += element;
    }
    element.clear();
  };
  for (const char ch : path) {
    if (ch == '\\' || ch == '/') {
      flush();
    } else {
      element += ch;
    }
  }
  // The last element has no separator after it, so it is flushed here.
  flush();
  return result;
}

}  // namespace wb
