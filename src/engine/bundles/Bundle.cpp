/*
 * Opens zip archives through libzip and unpacks their entries. Both ways of opening build a zip
 * source, hand it to `OpenSource` and pass the archive to `Adopt`, which wraps it in a `Bundle`,
 * settles the name and lists the files once. Ownership moves along that path: the file to its
 * source, the source to the archive, the archive to the `Bundle`, whose destructor discards it.
 * Failures to open or unpack an archive come back through `Damaged`, while system errors on the
 * file itself go through `ErrnoFailure`.
 */
#include "engine/bundles/Bundle.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>

namespace Engine {
namespace {

constexpr std::size_t kReadChunk = 1 << 16;

std::atomic<std::uint64_t> lastSerial{0};

std::string ErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // The text belongs to `error`, so it is copied before `zip_error_fini` frees it.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

Status Damaged(const std::string& shown, const std::string& why) {
  return Status::Failure("The bundle " + shown + " cannot be read: " + why, IoFault::Damaged);
}

// Opens an archive on `source`, which is null when making it failed and set `error`. The
// archive takes the source on success; on failure the source is freed here. Either way
// `error` is finished.
Result<zip*> OpenSource(zip_source_t* source, zip_error_t& error, const std::string& shown) {
  zip* archive =
      source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  if (!archive) {
    std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (source) zip_source_free(source);
    return Damaged(shown, why);
  }
  zip_error_fini(&error);
  return archive;
}

}  // namespace

Result<std::unique_ptr<Bundle>> Bundle::OpenFile(const std::filesystem::path& path) {
  const std::string shown = path.string();
  std::FILE* file = std::fopen(path.c_str(), "rbe");
  if (!file) return ErrnoFailure("Cannot open " + shown, errno);
  struct stat info {};
  if (fstat(fileno(file), &info) != 0) {
    // Saved first because `fclose` may overwrite `errno`.
    int error = errno;
    std::fclose(file);
    return ErrnoFailure("Cannot read " + shown, error);
  }
  // libzip takes an empty file for an empty archive, but a bundle file always has its directory.
  if (info.st_size == 0) {
    std::fclose(file);
    return Damaged(shown, "it is empty");
  }
  zip_error_t error;
  zip_error_init(&error);
  // From here the source owns the file and closes it.
  zip_source_t* source = zip_source_filep_create(file, 0, -1, &error);
  // Without a source nothing else owns the file. `OpenSource` is still called with null, since it
  // turns `error` into the message and finishes it.
  if (!source) std::fclose(file);
  Result<zip*> archive = OpenSource(source, error, shown);
  if (!archive) return archive.GetStatus();
  // No bytes are held for a file. The stem drops only the last extension, so "a.b.zip" falls back
  // to the name "a.b".
  return Adopt(*archive, shown, {}, path.stem().string());
}

Result<std::unique_ptr<Bundle>> Bundle::OpenBytes(Bytes bytes, std::string name) {
  std::string shown = name;
  return Open(std::move(bytes), std::move(shown), std::move(name));
}

Result<std::unique_ptr<Bundle>> Bundle::Open(Bytes bytes, std::string shown,
                                             std::string fallbackName) {
  // libzip takes no bytes for an empty archive, but a bundle file always has its directory.
  if (bytes.empty()) return Damaged(shown, "it is empty");
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer, which stays owned by `bytes` and must outlive the
  // archive.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  Result<zip*> archive = OpenSource(source, error, shown);
  if (!archive) return archive.GetStatus();
  return Adopt(*archive, std::move(shown), std::move(bytes), std::move(fallbackName));
}

Result<std::unique_ptr<Bundle>> Bundle::Adopt(zip* archive, std::string shown, Bytes bytes,
                                              std::string fallbackName) {
  // The source points into `bytes`; moving a vector keeps its buffer, so it stays valid.
  std::unique_ptr<Bundle> bundle(new Bundle(archive, std::move(shown), std::move(bytes)));
  int commentLength = 0;
  const char* comment = zip_get_archive_comment(archive, &commentLength, ZIP_FL_ENC_GUESS);
  bundle->name = comment && commentLength > 0
                     ? std::string(comment, static_cast<std::size_t>(commentLength))
                     : std::move(fallbackName);
  zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    const char* entry = zip_get_name(archive, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
    // The bundle already owns the archive, so returning here discards it through the destructor.
    if (!entry) return Damaged(bundle->shown, "an entry has no readable name");
    std::string entryName(entry);
    // Zip folders are entries whose names end in a slash. `Contains` therefore does not find them.
    if (!entryName.empty() && entryName.back() != '/') bundle->entries.push_back(entryName);
  }
  return bundle;
}

// Serials start at 1, so 0 never belongs to a bundle unless the counter wraps.
Bundle::Bundle(zip* archive, std::string shown, Bytes bytes)
    : archive(archive), shown(std::move(shown)), bytes(std::move(bytes)), serial(++lastSerial) {}

// Closes the archive without writing anything. This body runs before the members are destroyed, so
// `bytes` is still there while libzip lets go of its source.
Bundle::~Bundle() { zip_discard(archive); }

bool Bundle::Contains(std::string_view entry) const {
  return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

Result<Bytes> Bundle::Read(std::string_view entry) const {
  std::string entryName(entry);
  std::string where = shown + " (" + entryName + ")";
  zip_int64_t index = zip_name_locate(archive, entryName.c_str(), ZIP_FL_ENC_GUESS);
  if (index < 0)
    return Status::Failure("The bundle " + shown + " holds no " + entryName, IoFault::NotFound);
  zip_stat_t info;
  zip_stat_init(&info);
  if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &info) != 0)
    return Damaged(where, zip_strerror(archive));
  // Turns an oversized entry away before any unpacking or reserving, when the archive states a
  // size. The limit itself, 268435456 bytes, is allowed.
  if ((info.valid & ZIP_STAT_SIZE) && info.size > kLargestEntry)
    return Damaged(where, "the entry is too large");
  zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
  if (!file) return Damaged(where, zip_strerror(archive));
  Bytes content;
  if (info.valid & ZIP_STAT_SIZE) content.reserve(static_cast<std::size_t>(info.size));
  std::uint8_t chunk[kReadChunk];
  for (;;) {
    zip_int64_t got = zip_fread(file, chunk, sizeof chunk);
    if (got < 0) {
      std::string why = zip_file_strerror(file);
      zip_fclose(file);
      return Damaged(where, why);
    }
    if (got == 0) break;
    // Counts the bytes really unpacked, since the stated size may be absent or wrong. Checking
    // before the insert keeps `content` from ever passing the limit.
    if (content.size() + static_cast<std::size_t>(got) > kLargestEntry) {
      zip_fclose(file);
      return Damaged(where, "the entry is too large");
    }
    content.insert(content.end(), chunk, chunk + got);
  }
  // Closing can report an error of its own, so the content counts as good only after this. The
  // handle is gone by then, which is why the text comes from the code and not from `file`.
  int closed = zip_fclose(file);
  if (closed != 0) return Damaged(where, ErrorText(closed));
  return content;
}

Result<std::string> Bundle::ReadText(std::string_view entry) const {
  Result<Bytes> content = Read(entry);
  // A failed read passes on unchanged, so callers can still tell a missing entry from a damaged
  // one.
  if (!content) return content.GetStatus();
  return DecodeText(
      std::string_view(reinterpret_cast<const char*>(content->data()), content->size()));
}

}  // namespace Engine
