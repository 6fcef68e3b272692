/*
 * Builds small zip archives in a scratch folder and checks how they are read, first through Bundle
 * alone and then through Resources, which looks in a folder and in the bundles added to it.
 * WriteZip and the shared kKitchen entries feed nearly all of the tests, and Text turns the bytes
 * read back into strings to compare. The damage tests cut or alter a finished archive and expect
 * an error naming it. The last tests start loads on a worker and poll them to their end, since a
 * load's bundle or error is looked at once IsDone has returned true.
 */
#include "engine/bundles/Bundle.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <thread>
#include <utility>

#include "engine/bundles/Resources.h"
#include "engine/platform/ScratchFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

/// Writes a zip archive with those entries (compressed) and, when given, that comment.
void WriteZip(const fs::path& path, const Entries& entries, const std::string& comment = "") {
  // The ASSERT macros need a function returning void, and a failure here leaves this helper but
  // not the test that called it. ZIP_TRUNCATE makes a second write to the same path start from an
  // empty archive.
  int error = 0;
  zip* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, content] : entries) {
    // A trailing slash marks a folder entry, which has no content to add. The name must not be
    // empty, since back() on an empty string is undefined.
    if (name.back() == '/') {
      zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8);
      continue;
    }
    // The source points into the content without copying it, and the 0 leaves ownership with the
    // caller. The entries must therefore stay alive until zip_close has read them.
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
  }
  if (!comment.empty())
    zip_set_archive_comment(archive, comment.c_str(), static_cast<zip_uint16_t>(comment.size()));
  // libzip compresses and writes the file in zip_close, so most write errors show up here and not
  // in the calls above.
  ASSERT_EQ(zip_close(archive), 0);
}

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Each entry serves a check: a folder that must not be listed, two files that differ only in
// extension, a text with a byte order mark, and 5000 equal bytes that compress well. The S after
// \xBF is no hex digit, so it ends the escape; a text beginning with A to F would be swallowed by
// it.
const Entries kKitchen = {
    {"ui/", ""},
    {"ui/frame.png", "PNG-bytes"},
    {"ui/frame.json", "{\"w\":3}"},
    {"texts/menu.txt", "\xEF\xBB\xBFSoup of the day"},
    {"sounds/sizzle.wav", std::string(5000, 's')},
};

TEST(Bundle, ListsAndReadsEntriesFromAFileOrBytes) {
  Testing::ScratchFolder scratch;
  WriteZip(scratch / "kitchen.zip", kKitchen);
  Result<std::unique_ptr<Bundle>> bundle = Bundle::OpenFile(scratch / "kitchen.zip");
  ASSERT_TRUE(bundle) << bundle.Error();
  // The archive has no comment, so the name is that of the file without its extension.
  EXPECT_EQ((*bundle)->Name(), "kitchen");
  // The entries keep the order in which they were added, and the folder entry "ui/" is left out.
  EXPECT_EQ((*bundle)->Entries(),
            (std::vector<std::string>{"ui/frame.png", "ui/frame.json", "texts/menu.txt",
                                      "sounds/sizzle.wav"}));
  EXPECT_TRUE((*bundle)->Contains("ui/frame.png"));
  EXPECT_FALSE((*bundle)->Contains("ui/"));
  Result<Bytes> sizzle = (*bundle)->Read("sounds/sizzle.wav");
  ASSERT_TRUE(sizzle) << sizzle.Error();
  EXPECT_EQ(Text(*sizzle), std::string(5000, 's'));
  Result<std::string> menu = (*bundle)->ReadText("texts/menu.txt");
  ASSERT_TRUE(menu);
  // The three bytes of the byte order mark are gone from the text that ReadText returns.
  EXPECT_EQ(*menu, "Soup of the day");
  Result<Bytes> missing = (*bundle)->Read("nope.txt");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.GetStatus().Fault(), IoFault::NotFound);
  // The error gives the file name with its extension, although Name() is just "kitchen".
  EXPECT_NE(missing.Error().find("kitchen.zip"), std::string::npos);

  WriteZip(scratch / "named.zip", kKitchen, "city_sf_r01_en");
  Result<Bytes> bytes = ReadBinaryFile(scratch / "named.zip");
  ASSERT_TRUE(bytes);
  Result<std::unique_ptr<Bundle>> fromBytes = Bundle::OpenBytes(bytes.Take(), "download");
  ASSERT_TRUE(fromBytes) << fromBytes.Error();
  // Both a given name, "download", and a comment are present here, and the comment wins.
  EXPECT_EQ((*fromBytes)->Name(), "city_sf_r01_en") << "the archive's comment names it";
  EXPECT_EQ(Text(*(*fromBytes)->Read("ui/frame.png")), "PNG-bytes");
}

TEST(Bundle, ADamagedOrTruncatedBundleIsAnErrorNamingIt) {
  Testing::ScratchFolder scratch;
  fs::path path = scratch / "kitchen.zip";
  WriteZip(path, kKitchen);
  const Bytes whole = *ReadBinaryFile(path);
  // Returns true when the bundle opens and each listed entry reads in full. Damage may show at the
  // opening or at a later read, and in both cases the error must hold the name passed to
  // OpenBytes.
  auto check = [&](Bytes damaged, const std::string& what) {
    Result<std::unique_ptr<Bundle>> bundle = Bundle::OpenBytes(std::move(damaged), "kitchen.zip");
    if (!bundle) {
      EXPECT_NE(bundle.Error().find("kitchen.zip"), std::string::npos) << what;
      return false;
    }
    bool allRead = true;
    for (const std::string& entry : (*bundle)->Entries()) {
      Result<Bytes> content = (*bundle)->Read(entry);
      if (content) continue;
      allRead = false;
      EXPECT_NE(content.Error().find("kitchen.zip"), std::string::npos) << what;
    }
    return allRead;
  };
  // The lengths run 0, 7, 14 and so on, and stay below the full size, so the whole archive is
  // never passed. A zip's directory is found from a record at its end, which each of these cuts
  // damages or removes.
  for (std::size_t length = 0; length < whole.size(); length += 7)
    EXPECT_FALSE(
        check(Bytes(whole.begin(), whole.begin() + length), "cut at " + std::to_string(length)))
        << "a truncated bundle never reads in full, cut at " << length;
  int failures = 0;
  for (std::size_t at = 0; at < whole.size(); ++at) {
    // A fresh copy each round keeps the damage to one byte. XOR with a nonzero value changes the
    // byte whatever it was.
    Bytes flipped = whole;
    flipped[at] ^= 0x5A;
    failures += !check(std::move(flipped), "flipped at " + std::to_string(at));
  }
  // Not each flip has to be noticed, as a zip also holds fields such as timestamps that no
  // checksum covers. The test asks that some flips fail and, inside check, that each failure names
  // the bundle.
  EXPECT_GT(failures, 0);
  EXPECT_FALSE(Bundle::OpenFile(scratch / "absent.zip"));
}

TEST(Bundle, AnOpenedFileHoldsNoArchiveBytesAndStaysAsItWasWhenTheFileIsReplaced) {
  Testing::ScratchFolder scratch;
  const fs::path path = scratch / "kitchen.zip";
  WriteZip(path, kKitchen);
  Result<std::unique_ptr<Bundle>> bundle = Bundle::OpenFile(path);
  ASSERT_TRUE(bundle) << bundle.Error();
  EXPECT_EQ((*bundle)->HeldBytes(), 0u);

  // A newer copy renamed into its place, then the file removed: the opened bundle reads on.
  WriteZip(scratch / "newer.zip", {{"ui/frame.png", "NEWER"}});
  // The rename replaces what the path points to, while the older file's content lives on for
  // whoever still has it open. Opening the path again gives the new content.
  fs::rename(scratch / "newer.zip", path);
  Result<std::unique_ptr<Bundle>> newer = Bundle::OpenFile(path);
  ASSERT_TRUE(newer);
  // Both bundles take the name "kitchen" from the path, so a cache keyed by name would mix them
  // up; the serial tells them apart.
  EXPECT_NE((*newer)->Serial(), (*bundle)->Serial()) << "one name, two bundles";
  // After this neither bundle has a path left to reopen, so the reads below must work from what
  // was opened before.
  fs::remove(path);
  EXPECT_EQ(Text(*(*bundle)->Read("ui/frame.png")), "PNG-bytes");
  EXPECT_EQ(Text(*(*bundle)->Read("sounds/sizzle.wav")), std::string(5000, 's'));
  EXPECT_EQ(Text(*(*newer)->Read("ui/frame.png")), "NEWER");

  WriteZip(scratch / "kept.zip", kKitchen);
  Result<std::unique_ptr<Bundle>> opened =
      Bundle::OpenBytes(*ReadBinaryFile(scratch / "kept.zip"), "kept");
  ASSERT_TRUE(opened);
  EXPECT_GT((*opened)->HeldBytes(), 0u) << "bytes given are the archive itself";

  // A damaged file is an error naming it, as damaged bytes are.
  const Bytes whole = *ReadBinaryFile(scratch / "kept.zip");
  // An empty file, a cut near the start, one in the middle, and one ten bytes short. With no
  // comment the closing record of a zip takes 22 bytes, so the last cut falls inside it.
  for (std::size_t length :
       {std::size_t{0}, std::size_t{30}, whole.size() / 2, whole.size() - 10}) {
    const fs::path cut = scratch / "cut.zip";
    ASSERT_TRUE(WriteBinaryFile(
        cut, std::string_view(reinterpret_cast<const char*>(whole.data()), length)));
    Result<std::unique_ptr<Bundle>> damaged = Bundle::OpenFile(cut);
    ASSERT_FALSE(damaged) << "cut at " << length;
    EXPECT_NE(damaged.Error().find("cut.zip"), std::string::npos) << damaged.Error();
    // Damaged is kept apart from NotFound below, so a caller can tell a broken file from an absent
    // one.
    EXPECT_EQ(damaged.GetStatus().Fault(), IoFault::Damaged);
  }
  Result<std::unique_ptr<Bundle>> absent = Bundle::OpenFile(scratch / "absent.zip");
  ASSERT_FALSE(absent);
  EXPECT_EQ(absent.GetStatus().Fault(), IoFault::NotFound);
}

TEST(Resources, FindsPathsWithoutExtensionInTheFolderThenTheBundles) {
  Testing::ScratchFolder scratch;
  fs::create_directories(scratch / "res" / "ui");
  ASSERT_TRUE(WriteTextFile(scratch / "res" / "ui" / "button.png", "folder-button"));
  ASSERT_TRUE(WriteTextFile(scratch / "res" / "ui" / "frame.txt", "folder-frame"));
  // This file lies beside the resource folder, where "../secret" plus ".txt" would reach it if
  // paths could climb out.
  ASSERT_TRUE(WriteTextFile(scratch / "secret.txt", "outside"));
  WriteZip(scratch / "kitchen.zip", kKitchen);
  // The comment gives this archive the name "kitchen" despite its file name, which sets up the
  // clash below.
  WriteZip(scratch / "second.zip", {{"extra/only.txt", "second"}}, "kitchen");

  Resources resources(scratch / "res");
  ASSERT_TRUE(resources.AddBundle(Bundle::OpenFile(scratch / "kitchen.zip").Take()));
  Status again = resources.AddBundle(Bundle::OpenFile(scratch / "second.zip").Take());
  ASSERT_FALSE(again) << "a second bundle named kitchen is refused";
  EXPECT_NE(again.Error().find("kitchen"), std::string::npos);

  struct Case {
    std::string path;
    std::string text;  // empty when nothing is found
  };
  // "ui/frame" could match frame.txt in the folder or two files in the bundle, and the folder's
  // text is expected. "sounds/sizz" shows that a mere prefix is no match, and "ui" that a folder
  // is not a file.
  const Case bytes[] = {
      {"ui/button", "folder-button"},
      {"ui/frame", "folder-frame"},   // the folder comes before the bundles
      {"ui/frame.png", "PNG-bytes"},  // a full name finds that file
      {"sounds/sizzle", std::string(5000, 's')},
      {"sounds/sizz", ""},
      {"../secret", ""},
      {"ui", ""},
  };
  for (const Case& c : bytes) {
    Result<Bytes> found = resources.ReadBytes(c.path);
    // A failed read is turned into an empty string, so one comparison serves for found and missing
    // paths alike.
    EXPECT_EQ(found ? Text(*found) : "", c.text) << c.path;
  }
  Result<std::string> menu = resources.ReadText("texts/menu");
  ASSERT_TRUE(menu);
  EXPECT_EQ(*menu, "Soup of the day");

  Resources bundleOnly;
  ASSERT_TRUE(bundleOnly.AddBundle(Bundle::OpenFile(scratch / "kitchen.zip").Take()));
  // The bundle lists frame.png before frame.json, yet the json is returned, so the order of
  // extensions decides and not that of the entries.
  EXPECT_EQ(*bundleOnly.ReadText("ui/frame"), "{\"w\":3}") << "text extensions come first";
  // The caller's own list of extensions replaces the default choice, so the same path now leads to
  // the png.
  std::optional<ResourceLocation> image = bundleOnly.Locate("ui/frame", {".png"});
  ASSERT_TRUE(image);
  EXPECT_EQ(image->name, "ui/frame.png");
  EXPECT_EQ(bundleOnly.BundleNames(), std::vector<std::string>{"kitchen"});
  EXPECT_TRUE(bundleOnly.UnloadBundle("kitchen"));
  EXPECT_FALSE(bundleOnly.ReadBytes("ui/frame"));
  // A second unload finds nothing under that name and reports it by returning false.
  EXPECT_FALSE(bundleOnly.UnloadBundle("kitchen"));
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

/// Polls a load as a frame loop would; the worker's pace is the only wait.
bool Finish(BundleLoad& load) {
  // The count is bounded so that a load which never ends fails the caller's assertion instead of
  // hanging the test run.
  for (int frame = 0; frame < 1'000'000; ++frame) {
    if (load.IsDone()) return true;
    std::this_thread::yield();
  }
  return false;
}

TEST(Resources, LoadsABundleOnAWorkerAndRefusesASecondOfTheSameName) {
  Testing::ScratchFolder scratch;
  WriteZip(scratch / "kitchen.zip", kKitchen);
  Resources resources;
  std::shared_ptr<BundleLoad> first = resources.LoadBundleAsync(scratch / "kitchen.zip");
  std::shared_ptr<BundleLoad> second = resources.LoadBundleAsync(scratch / "kitchen.zip");
  std::shared_ptr<BundleLoad> missing = resources.LoadBundleAsync(scratch / "absent.zip");
  // The first load is polled to its end before the second, and the second is the one refused for
  // its name.
  ASSERT_TRUE(Finish(*first));
  ASSERT_TRUE(Finish(*second));
  ASSERT_TRUE(Finish(*missing));
  ASSERT_NE(first->GetBundle(), nullptr) << first->Error();
  EXPECT_EQ(first->GetBundle()->Name(), "kitchen");
  EXPECT_EQ(first->Progress(), 1.0f);
  EXPECT_TRUE(first->Error().empty());
  EXPECT_EQ(second->GetBundle(), nullptr);
  EXPECT_NE(second->Error().find("already loaded"), std::string::npos) << second->Error();
  EXPECT_EQ(missing->GetBundle(), nullptr);
  EXPECT_NE(missing->Error().find("absent.zip"), std::string::npos) << missing->Error();
  EXPECT_EQ(resources.BundleNames(), std::vector<std::string>{"kitchen"});
  EXPECT_EQ(Text(*resources.ReadBytes("ui/frame")), "{\"w\":3}");

  // The load outlives the Resources that started it. It must still come to an end, with an error
  // and no bundle, so that a caller polling it does not wait forever.
  std::shared_ptr<BundleLoad> orphan;
  {
    Resources gone;
    orphan = gone.LoadBundleAsync(scratch / "kitchen.zip");
  }
  ASSERT_TRUE(Finish(*orphan));
  EXPECT_EQ(orphan->GetBundle(), nullptr);
  EXPECT_FALSE(orphan->Error().empty());
}

TEST(Resources, WaitsForTheLoadsStillReadingTheirFiles) {
  // A pipe stands for a file that a busy machine is slow to read: the worker's open lasts until
  // the test opens the other end, and what it then reads (nothing) is no bundle.
  Testing::ScratchFolder scratch;
  const fs::path pipe = scratch / "slow.zip";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

  Resources resources;
  EXPECT_TRUE(resources.WaitForLoads(0)) << "no load started";
  std::shared_ptr<BundleLoad> load = resources.LoadBundleAsync(pipe);
  // The worker cannot get past opening the pipe while no writer exists, so this wait has to run
  // out whatever the machine's speed.
  EXPECT_FALSE(resources.WaitForLoads(20)) << "the file is still being read";
  EXPECT_FALSE(load->IsDone());

  // Opening a pipe for writing blocks in turn until a reader opens it, so this also works if the
  // worker has not reached its own open yet.
  const int writer = open(pipe.c_str(), O_WRONLY);  // lets the worker's open through
  ASSERT_GE(writer, 0);
  // Closing without a write gives the reader an end of file at once, so the worker gets zero
  // bytes.
  close(writer);
  EXPECT_TRUE(resources.WaitForLoads(60'000));
  // Once waited for, the first poll ends the load.
  ASSERT_TRUE(load->IsDone());
  EXPECT_EQ(load->GetBundle(), nullptr);
  EXPECT_NE(load->Error().find("slow.zip"), std::string::npos) << load->Error();
}

}  // namespace
}  // namespace Engine
