/*
 * Reads whole files into memory, and replaces whole files by way of a temporary one that takes the
 * target's name only after its bytes are synced. A failure before the rename leaves the target as
 * it was.
 */
#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/store/StoreLog.h"

namespace eng {

namespace fs = std::filesystem;

std::optional<std::vector<uint8_t>> ReadFileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes;
  char buffer[1 << 16];
  // The last read usually comes up short and sets the fail state, so gcount() is checked too or
  // the tail would be lost: 70000 bytes arrive as 65536 and then 4464.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
  }
  if (in.bad()) {
    StoreLog("cannot read " + file.string());
    return std::nullopt;
  }
  return bytes;
}

static bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A signal can interrupt write before it moves any bytes; that is a retry, not a failure.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Best effort: the rename has already happened by now, so a failure here is not reported.
static void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool WriteFileAtomic(const fs::path& file, std::span<const uint8_t> bytes, std::string* error) {
  auto fail = [&](const std::string& message) {
    if (error)
      *error = message;
    else
      StoreLog(message);
    return false;
  };
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return fail("cannot create folder " + folder.string() + ": " + ec.message());
  std::string temp = (folder / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return fail("cannot create a temporary file in " + folder.string() + ": " + std::strerror(errno));
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // Taken before close, which may change errno and hide why the write or fsync failed.
  int savedErrno = errno;
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    savedErrno = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return fail("cannot write " + file.string() + ": " + std::strerror(savedErrno));
  }
  SyncFolder(folder);  // makes the rename itself survive a power loss
  return true;
}

}  // namespace eng
