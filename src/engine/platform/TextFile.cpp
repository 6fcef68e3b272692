/*
 * Reads and writes whole files through POSIX descriptors, decodes marked text to UTF-8 and appends
 * log lines. ReadTextLines builds on ReadTextFile, which passes the bytes of ReadBinaryFile
 * through DecodeText, so each layer hands on the status of the one below. Both writing paths, the
 * replacing WriteBinaryFile and the appending TextLineWriter, send their bytes through WriteAll,
 * which deals with short and interrupted writes.
 */
#include "engine/platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr char32_t kReplacement = 0xFFFD;

// Appends one code point as one to four bytes. Surrogates and values above U+10FFFF become U+FFFD
// first, so the decoders can pass on broken units unchecked. For example, 0x20AC takes the
// three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t code) {
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = kReplacement;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Builds a number from `size` bytes, most significant first; little-endian input is simply indexed
// from its far end. AC 20 read as little-endian gives 0x20AC. The caller must ensure that `at +
// size` stays within `bytes`.
std::uint32_t Unit(std::string_view bytes, std::size_t at, std::size_t size, bool bigEndian) {
  std::uint32_t unit = 0;
  for (std::size_t i = 0; i < size; ++i) {
    auto byte = static_cast<std::uint8_t>(bytes[at + (bigEndian ? i : size - 1 - i)]);
    unit = (unit << 8) | byte;
  }
  return unit;
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t at = 0;
  while (at + 2 <= bytes.size()) {
    std::uint32_t unit = Unit(bytes, at, 2, bigEndian);
    at += 2;
    // A high surrogate joins with the low one after it: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600. If the next unit is no low surrogate it is not consumed, so the lone half
    // becomes U+FFFD and the next unit is decoded on its own turn.
    if (unit >= 0xD800 && unit <= 0xDBFF && at + 2 <= bytes.size()) {
      std::uint32_t low = Unit(bytes, at, 2, bigEndian);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        at += 2;
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        continue;
      }
    }
    AppendUtf8(out, unit);
  }
  // An odd byte left at the end cannot form a unit and shows up as one U+FFFD.
  if (at < bytes.size()) AppendUtf8(out, kReplacement);
  return out;
}

std::string DecodeUtf32(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size() / 2);
  std::size_t at = 0;
  for (; at + 4 <= bytes.size(); at += 4) AppendUtf8(out, Unit(bytes, at, 4, bigEndian));
  // One to three leftover bytes give a single U+FFFD.
  if (at < bytes.size()) AppendUtf8(out, kReplacement);
  return out;
}

// `substr` shortens its length to what is there, so input shorter than the mark compares unequal
// instead of reading past the end.
bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

// Loops because `write` may accept only part of the bytes; the accepted part is dropped from the
// front and the rest is tried again. `shown` serves only the error message, so a caller writing to
// a temporary file can name the real target.
Status WriteAll(int descriptor, std::string_view bytes, const fs::path& shown) {
  while (!bytes.empty()) {
    ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      // A signal arrived before anything was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return ErrnoFailure("Cannot write " + shown.string(), errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

// Flushes the folder entry itself, since syncing a file does not by itself make its new name
// durable. Failures are ignored: by then the rename has already taken effect.
void SyncFolder(const fs::path& folder) {
  int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

std::string DecodeText(std::string_view bytes) {
  using namespace std::string_view_literals;
  if (StartsWith(bytes, "\xEF\xBB\xBF"sv)) return std::string(bytes.substr(3));
  // The UTF-32 little-endian mark begins with the UTF-16 one, FF FE, so it must be tested first;
  // otherwise such text would be decoded as UTF-16.
  if (StartsWith(bytes, "\xFF\xFE\0\0"sv)) return DecodeUtf32(bytes.substr(4), false);
  if (StartsWith(bytes, "\0\0\xFE\xFF"sv)) return DecodeUtf32(bytes.substr(4), true);
  if (StartsWith(bytes, "\xFF\xFE"sv)) return DecodeUtf16(bytes.substr(2), false);
  if (StartsWith(bytes, "\xFE\xFF"sv)) return DecodeUtf16(bytes.substr(2), true);
  return std::string(bytes);
}

Result<Bytes> ReadBinaryFile(const fs::path& path) {
  int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return ErrnoFailure("Cannot open " + path.string(), errno);
  Bytes bytes;
  // The size only saves reallocations. The loop below reads until end of file, so a file that
  // grows, or one that reports size zero, is still read in full.
  if (struct stat status{}; fstat(descriptor, &status) == 0 && status.st_size > 0)
    bytes.reserve(static_cast<std::size_t>(status.st_size));
  std::uint8_t buffer[1 << 16];
  for (;;) {
    ssize_t got = read(descriptor, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      // `close` may overwrite errno, so the reason is kept before the descriptor is released.
      int error = errno;
      close(descriptor);
      return ErrnoFailure("Cannot read " + path.string(), error);
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  close(descriptor);
  return bytes;
}

Result<std::string> ReadTextFile(const fs::path& path) {
  Result<Bytes> bytes = ReadBinaryFile(path);
  if (!bytes) return bytes.GetStatus();
  return DecodeText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// Every failure before the rename removes the temporary file and leaves the old file at `path` as
// it was.
Status WriteBinaryFile(const fs::path& path, std::string_view bytes, unsigned mode) {
  fs::path temporary = path;
  // The temporary file sits in the target's folder because `rename` cannot cross file systems.
  // `mkostemp` replaces the X characters in `pattern`, which from then on holds the real name.
  temporary += ".tmp-XXXXXX";
  std::string pattern = temporary.string();
  int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor < 0) return ErrnoFailure("Cannot create a file beside " + path.string(), errno);
  // The status argument is built before this runs, so its errno is read before `close` and
  // `unlink` can change it.
  auto fail = [&](Status status) {
    close(descriptor);
    unlink(pattern.c_str());
    return status;
  };
  // Sets the mode explicitly, so the process umask does not alter it.
  if (fchmod(descriptor, static_cast<mode_t>(mode)) != 0)
    return fail(ErrnoFailure("Cannot set the mode of " + path.string(), errno));
  if (Status written = WriteAll(descriptor, bytes, path); !written) return fail(written);
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content.
  if (fsync(descriptor) != 0) return fail(ErrnoFailure("Cannot write " + path.string(), errno));
  // `fail` is not used from here on, because it would close the descriptor a second time.
  if (close(descriptor) != 0) {
    int error = errno;
    unlink(pattern.c_str());
    return ErrnoFailure("Cannot write " + path.string(), error);
  }
  if (rename(pattern.c_str(), path.c_str()) != 0) {
    int error = errno;
    unlink(pattern.c_str());
    return ErrnoFailure("Cannot replace " + path.string(), error);
  }
  SyncFolder(path.parent_path());
  return {};
}

// Empty lines in the middle are kept. "a\r\nb\n" gives "a" and "b": the CR ends "a", the LF after
// it is skipped, and nothing remains after the last LF.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\n' && text[at] != '\r') continue;
    lines.emplace_back(text.substr(start, at - start));
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    start = at + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

Result<std::vector<std::string>> ReadTextLines(const fs::path& path) {
  Result<std::string> text = ReadTextFile(path);
  if (!text) return text.GetStatus();
  return SplitLines(*text);
}

Result<TextLineWriter> TextLineWriter::Open(const fs::path& path, bool append) {
  // O_NOFOLLOW makes `open` fail with ELOOP when the last part of the path is a symbolic link;
  // that case gets its own message below.
  int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  int descriptor = open(path.c_str(), flags, 0600);
  if (descriptor < 0 && errno == ELOOP)
    return Status::Failure(path.string() + " is a link, and no file is written through a link",
                           IoFault::Denied);
  if (descriptor < 0) return ErrnoFailure("Cannot open " + path.string(), errno);
  return TextLineWriter(descriptor, path);
}

// Leaves -1 in the source, so only one writer closes the descriptor.
TextLineWriter::TextLineWriter(TextLineWriter&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)), path(std::move(other.path)) {}

TextLineWriter& TextLineWriter::operator=(TextLineWriter&& other) noexcept {
  if (this != &other) {
    if (descriptor >= 0) close(descriptor);
    descriptor = std::exchange(other.descriptor, -1);
    path = std::move(other.path);
  }
  return *this;
}

TextLineWriter::~TextLineWriter() {
  if (descriptor >= 0) close(descriptor);
}

Status TextLineWriter::WriteLine(std::string_view line) {
  if (descriptor < 0) return Status::Failure("The file " + path.string() + " is closed");
  // Text and line break go out from one buffer, so they normally reach the file in a single
  // `write`.
  std::string whole(line);
  whole += '\n';
  return WriteAll(descriptor, whole, path);
}

Status WriteTextFile(const fs::path& path, std::string_view text, unsigned mode) {
  return WriteBinaryFile(path, text, mode);
}

}  // namespace Engine
