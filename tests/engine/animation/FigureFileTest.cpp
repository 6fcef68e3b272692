/*
 * Checks that figure JSON becomes FigureData or is refused with an error text, both from a string
 * and from a named file under a folder. The Baked document feeds the parse test, which goes on to
 * pose a FigureInstance with the result, and is written to a scratch folder for the file test. In
 * the refused cases the data pointer is null and the error is not empty, so the two always have to
 * agree.
 */
#include "engine/animation/FigureFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/FigureInstance.h"
#include "engine/platform/ScratchFolder.h"

namespace Engine {
namespace {

// A two-bone figure as the baker writes it: a waving arm with a stepped face change.
const char* const Baked = R"({
  "bones": [
    {"name": "body", "parent": -1, "rest": {"position": [0, 0], "rotation": 0, "scale": [1, 1]},
     "slot": "body", "attachment": "body", "drawOrder": 0},
    {"name": "arm", "parent": 0, "rest": {"position": [0.1, 0.2], "rotation": -20, "scale": [-1, 1]},
     "slot": "arm", "attachment": "arm", "drawOrder": 2}
  ],
  "clips": [
    {"name": "wave", "duration": 1, "loop": true,
     "tracks": [{"bone": "arm", "rotation": [[0, 0, 0, 0], [0.5, 90, null, null]]}],
     "attachments": [{"time": 0.25, "slot": "body", "attachment": ""}],
     "events": [{"time": 0.5, "name": "Wave"}]}
  ],
  "skins": [
    {"name": "kid", "age": "child", "entries": [
      {"slot": "body", "attachment": "body", "sprite": "figures/kid/body"},
      {"slot": "arm", "attachment": "arm", "sprite": "figures/kid/arm"}]},
    {"name": "gran", "entries": []}
  ]
})";

TEST(FigureFile, ReadsEveryFieldTheBakerWrites) {
  const FigureLoadResult loaded = ParseFigureData(Baked);
  // Stops the test on a parse error, because the data pointer is null then and the next line
  // dereferences it.
  ASSERT_EQ(loaded.error, "");
  const FigureData& data = *loaded.data;
  ASSERT_EQ(data.bones.size(), 2u);
  EXPECT_EQ(data.bones[1].parent, 0);
  EXPECT_EQ(data.bones[1].rest.position, glm::vec2(0.1f, 0.2f));
  EXPECT_EQ(data.bones[1].rest.scale, glm::vec2(-1, 1));
  EXPECT_EQ(data.bones[1].drawOrder, 2);
  const FigureClip* wave = data.FindClip("wave");
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->duration, 1);
  ASSERT_EQ(wave->attachments.size(), 1u);
  EXPECT_EQ(wave->attachments[0].attachment, "");
  EXPECT_TRUE(wave->tracks[0].x.Keys().empty()) << "channels left out stay empty";
  EXPECT_EQ(wave->tracks[0].rotation.Length(), 2);
  EXPECT_TRUE(std::isinf(wave->tracks[0].rotation.Key(1).inTangent)) << "null is a step";
  // Find may come back empty, so a missing entry compares as an empty string and fails the check
  // instead of dereferencing null.
  EXPECT_EQ(data.skins[0].Find("arm", "arm") ? *data.skins[0].Find("arm", "arm") : "",
            "figures/kid/arm");

  // The loaded data drives a figure: the stepped key holds until its time.
  FigureInstance figure;
  figure.Initialize(loaded.data, [](std::string_view) { return Sprite{}; });
  figure.Track().SetAnimation("wave", true);
  // Rotation keys are offsets from the rest rotation of -20. At 0.4 s the key at 0 still holds,
  // giving -20 + 0; at 0.6 s the key at 0.5 has taken over, giving -20 + 90 = 70.
  figure.Update(0.4f);
  EXPECT_NEAR(figure.Pose().bones[1].rotation, -20, 1e-3);
  figure.Update(0.2f);
  EXPECT_NEAR(figure.Pose().bones[1].rotation, 70, 1e-3);
}

TEST(FigureFile, RefusesBrokenDocumentsWithAReason) {
  // In turn: no text, an object cut short, an empty bone list, a bone with only a name, and parent
  // index 5 in a list of one bone.
  for (const char* text :
       {"", "{", R"({"bones": []})", R"({"bones": [{"name": "a"}], "clips": [], "skins": []})",
        R"({"bones": [{"name": "a", "parent": 5, "rest": {"position": [0, 0],
                               "rotation": 0, "scale": [1, 1]}, "slot": "", "attachment": "",
                               "drawOrder": 0}], "clips": [], "skins": []})"}) {
    const FigureLoadResult loaded = ParseFigureData(text);
    EXPECT_EQ(loaded.data, nullptr) << text;
    EXPECT_NE(loaded.error, "") << text;
  }
}

TEST(FigureFile, LoadsOnlyFromInsideItsFolder) {
  const Testing::ScratchFolder scratch;
  const std::filesystem::path& folder = scratch.Path();
  std::filesystem::create_directories(folder / "customers_0");
  std::ofstream(folder / "customers_0" / "kid.json") << Baked;
  EXPECT_NE(LoadFigureFile(folder, "customers_0/kid").data, nullptr);
  // The third name would resolve to the very file that just loaded and is refused all the same.
  // The last is well formed but has no file behind it.
  for (const char* name : {"../customers_0/kid", "/etc/passwd", "customers_0/../customers_0/kid",
                           "customers_0\\kid", "", "customers_0/none"}) {
    const FigureLoadResult loaded = LoadFigureFile(folder, name);
    EXPECT_EQ(loaded.data, nullptr) << name;
    EXPECT_NE(loaded.error, "") << name;
  }
}

}  // namespace
}  // namespace Engine
