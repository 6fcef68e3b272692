#include "bake/FigureBaker.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <fstream>
#include <functional>
#include <glm/glm.hpp>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "bake/SvgSprite.h"
#include "engine/animation/FigureData.h"
#include "engine/animation/FigureInstance.h"
#include "engine/animation/FigureTrack.h"
#include "engine/render/Sprite.h"

namespace Bake {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr float Unit = 540;  // reference pixels per kitchen unit
constexpr float Tolerance = 1e-3f;

const char* const RigSource = R"(bones:
  body: [root, [0, 0]]
  head: [body, neck]
  arm-r: [body, shoulder]
  hand-r: [arm-r, [0, arm]]
  arm-l: [body, shoulder, mirror]
  leg: [root, [0, 10]]
joints: {neck: [0, -100], shoulder: [40, -80]}
lengths: {arm: 54}
slots:
  - [leg, leg, <skin>/leg, [0, 0]]
  - [head, head, <skin>/head, [0, 0]]
  - [eyes, head, "face/eyes-{eyes}", [0, -20]]
  - [hat, head, <skin>/hat, [0, 0]]
  - [arm-l, arm-l, <skin>/arm, [0, 0]]
  - [arm-r, arm-r, <skin>/arm, [0, 0]]
  - [held, hand-r, <dish>, [0, 30]]
hiddenAtCounter: [leg]
frontOfCounter: [arm-l, arm-r, held]
optional: [hat]
face: {eyes: [open, closed]}
rest: {arm-r: -20, arm-l: -20, face: {eyes: open}}
)";

const char* const WaveSource = R"(name: wave
length: 1
loop: true
tracks:
  arm-r: {rotation: [[0, -20], [0.5, -160], [1, -20]]}
  arm-l: {x: [[0, 0], [1, 10]]}
  held: {visible: [[0, 0, step], [0.5, 1, step]]}
face:
  - [0.25, {eyes: closed}]
events:
  - [0.5, Wave]
)";

const char* const WalkSource = R"(name: walk
length: 1
atCounter: false
tracks:
  leg: {rotation: [[0, 0], [0.5, 30, step], [1, 0]]}
)";

class FigureFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("simmerak-figure-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    Write("rig.yaml", RigSource);
    Write("clips/wave.yaml", WaveSource);
    Write("clips/walk.yaml", WalkSource);
    for (const char* part : {"face/eyes-open", "face/eyes-closed", "kid/head", "kid/arm", "kid/leg",
                             "kid/hat", "gran/head", "gran/arm", "gran/leg"})
      Write(std::string(part) + ".svg", "<svg width=\"8\" height=\"8\"/>");
    Write("kid/skin.yaml", "gender: male\nage: child\njoints:\n  shoulder: [30, -60]\n");
    Write("gran/skin.yaml", "# the rig's own joints\ngender: female\nage: elder\n");
  }
  void TearDown() override { fs::remove_all(folder); }

  void Write(const std::string& name, const std::string& text) {
    fs::create_directories((folder / name).parent_path());
    std::ofstream(folder / name) << text;
  }

  Json Bake(const std::string& skin) {
    return Json::parse(BakeFigureRig(folder, "figures/test").at(skin));
  }

  fs::path folder;
};

Engine::AnimationCurve Curve(const Json& keys) {
  constexpr float Step = std::numeric_limits<float>::infinity();
  std::vector<Engine::Keyframe> frames;
  for (const Json& key : keys)
    frames.push_back({key[0].get<float>(), key[1].get<float>(),
                      key[2].is_null() ? Step : key[2].get<float>(),
                      key[3].is_null() ? Step : key[3].get<float>()});
  return Engine::AnimationCurve(std::move(frames));
}

/// Reads a baked document into the engine's figure data, field by field.
std::shared_ptr<Engine::FigureData> ToFigureData(const Json& document) {
  auto data = std::make_shared<Engine::FigureData>();
  for (const Json& bone : document["bones"]) {
    const Json& rest = bone["rest"];
    Engine::RigBone baked;
    baked.name = bone["name"].get<std::string>();
    baked.parent = bone["parent"].get<int>();
    baked.rest.position = {rest["position"][0].get<float>(), rest["position"][1].get<float>()};
    baked.rest.rotation = rest["rotation"].get<float>();
    baked.rest.scale = {rest["scale"][0].get<float>(), rest["scale"][1].get<float>()};
    baked.slot = bone["slot"].get<std::string>();
    baked.attachment = bone["attachment"].get<std::string>();
    baked.drawOrder = bone["drawOrder"].get<int>();
    data->bones.push_back(std::move(baked));
  }
  for (const Json& clip : document["clips"]) {
    Engine::FigureClip baked{
        clip["name"].get<std::string>(), clip["duration"].get<float>(), {}, {}};
    for (const Json& track : clip["tracks"]) {
      Engine::BoneTrack bone{track["bone"].get<std::string>(), {}, {}, {}, {}, {}};
      for (auto [channel, curve] :
           {std::pair{"x", &bone.x}, std::pair{"y", &bone.y}, std::pair{"rotation", &bone.rotation},
            std::pair{"scaleX", &bone.scaleX}, std::pair{"scaleY", &bone.scaleY}})
        if (track.contains(channel)) *curve = Curve(track[channel]);
      baked.tracks.push_back(std::move(bone));
    }
    for (const Json& key : clip["attachments"])
      baked.attachments.push_back({key["time"].get<float>(), key["slot"].get<std::string>(),
                                   key["attachment"].get<std::string>()});
    data->clips.push_back(std::move(baked));
  }
  for (const Json& skin : document["skins"]) {
    Engine::FigureSkin baked{skin["name"].get<std::string>(), {}};
    for (const Json& entry : skin["entries"])
      baked.entries.push_back({entry["slot"].get<std::string>(),
                               entry["attachment"].get<std::string>(),
                               entry["sprite"].get<std::string>()});
    data->skins.push_back(std::move(baked));
  }
  return data;
}

/// A point of a bone, given in the art's measure (pixels, y down from the bone's origin along a
/// limb that hangs down), placed by the engine and turned back into art pixels.
glm::vec2 ArtPoint(const Engine::FigureInstance& figure, const Engine::FigureData& data,
                   const char* bone, glm::vec2 pixels) {
  const glm::vec3 placed =
      figure.BoneMatrix(data.FindBone(bone)) * glm::vec3(pixels.x / Unit, -pixels.y / Unit, 1);
  return {placed.x * Unit, -placed.y * Unit};
}

/// Where the tip of a limb of `length` pixels hanging from `joint` is when turned `degrees`
/// clockwise on screen.
glm::vec2 Tip(glm::vec2 joint, float length, float degrees) {
  const float radians = glm::radians(degrees);
  return joint + glm::vec2(-length * std::sin(radians), length * std::cos(radians));
}

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, Tolerance * Unit) << what;
  EXPECT_NEAR(actual.y, expected.y, Tolerance * Unit) << what;
}

std::string Attachment(const Engine::FigureInstance& figure, const Engine::FigureData& data,
                       const char* bone) {
  const std::string* shown =
      figure.Pose().attachments[static_cast<std::size_t>(data.FindBone(bone))];
  return shown ? *shown : "(none)";
}

TEST_F(FigureFolder, BakedPosesMatchTheArtWhenTheEnginePlaysThem) {
  const Json kid = Bake("kid");
  const auto data = ToFigureData(kid);
  ASSERT_EQ(data->Validate(), "");
  Engine::FigureInstance figure;
  figure.Initialize(data, [](std::string_view) { return Engine::Sprite{}; });
  figure.Track().SetAnimation("wave", true);
  figure.Update(0);

  // The kid's own shoulder; the rest pose and the clip both hold the arm at -20 degrees.
  const glm::vec2 shoulder{30, -60};
  ExpectNear(ArtPoint(figure, *data, "hand-r", {0, 0}), Tip(shoulder, 54, -20), "right hand");
  // The left arm is the right one mirrored: the same angle points the other way.
  ExpectNear(ArtPoint(figure, *data, "arm-l", {0, 54}), Tip({-30, -60}, 54, 20), "left arm");
  ExpectNear(ArtPoint(figure, *data, "held", {0, 0}), Tip(shoulder, 84, -20), "held dish");
  EXPECT_EQ(Attachment(figure, *data, "eyes"), "open");
  EXPECT_EQ(Attachment(figure, *data, "held"), "");
  EXPECT_EQ(Attachment(figure, *data, "leg"), "") << "legs hide behind the counter";

  figure.Update(0.5f);
  ExpectNear(ArtPoint(figure, *data, "hand-r", {0, 0}), Tip(shoulder, 54, -160), "raised hand");
  // An x offset on a mirrored bone moves it outward, as it would the right one.
  ExpectNear(ArtPoint(figure, *data, "arm-l", {0, 0}), {-35, -60}, "left shoulder moved");
  EXPECT_EQ(Attachment(figure, *data, "eyes"), "closed");
  EXPECT_EQ(Attachment(figure, *data, "held"), "dish");
  EXPECT_EQ(Attachment(figure, *data, "head"), "head");

  const Json& wave = kid["clips"][1];
  ASSERT_EQ(wave["name"], "wave");
  EXPECT_EQ(wave["loop"], true);
  EXPECT_EQ(wave["events"], Json::parse(R"([{"time": 0.5, "name": "Wave"}])"));
}

TEST_F(FigureFolder, StepsHoldTheirValueAndWalkingShowsTheLegs) {
  const Json kid = Bake("kid");
  const Json& walk = kid["clips"][0];
  ASSERT_EQ(walk["name"], "walk");
  EXPECT_TRUE(walk["attachments"].empty()) << "walking keeps the legs shown";
  const auto data = ToFigureData(kid);
  Engine::FigureInstance figure;
  figure.Initialize(data, [](std::string_view) { return Engine::Sprite{}; });
  figure.Track().SetAnimation("walk", false);
  const int leg = data->FindBone("leg");
  for (auto [time, degrees] :
       {std::pair{0.25f, 0.f}, std::pair{0.25f, 30.f}, std::pair{0.25f, 30.f}}) {
    figure.Update(time);
    // Clockwise on screen is clockwise in the figure's y-up space too, once y is flipped back.
    EXPECT_NEAR(figure.Pose().bones[static_cast<std::size_t>(leg)].rotation, -degrees, Tolerance)
        << "after " << time;
  }
}

TEST_F(FigureFolder, EachSkinWearsItsOwnPartsAndJoints) {
  const Json gran = Bake("gran");
  EXPECT_EQ(gran["skins"][0]["name"], "gran");
  EXPECT_EQ(gran["skins"][0]["age"], "elder");
  std::set<std::string> sprites;
  for (const Json& entry : gran["skins"][0]["entries"]) sprites.insert(entry["sprite"]);
  EXPECT_EQ(sprites,
            (std::set<std::string>{"figures/test/gran/leg", "figures/test/gran/head",
                                   "figures/test/gran/face/eyes-open",
                                   "figures/test/gran/face/eyes-closed", "figures/test/gran/arm"}))
      << "the optional hat is left out";
  EXPECT_EQ(gran["skins"][0]["entries"].size(), 6u) << "both arms wear the one arm sprite";
  const auto data = ToFigureData(gran);
  const Engine::RigBone& arm = data->bones[static_cast<std::size_t>(data->FindBone("arm-r"))];
  EXPECT_NEAR(arm.rest.position.x, 40 / Unit, Tolerance);
  EXPECT_NEAR(arm.rest.position.y, 80 / Unit, Tolerance);
  EXPECT_EQ(Bake("kid")["skins"][0]["entries"].size(), gran["skins"][0]["entries"].size() + 1)
      << "the kid wears the hat";
}

TEST_F(FigureFolder, EachSkinsAtlasHoldsEverySpriteItsFigureNames) {
  const std::string figure = folder.filename().string();
  std::map<std::string, std::set<std::string>> ids;
  for (const auto& [group, files] : FigureArtGroups(folder.parent_path(), folder))
    for (const ArtFile& file : files) {
      ids[group].insert(file.id);
      EXPECT_TRUE(fs::exists(file.file)) << file.id;
    }
  const auto skin = [&figure](const std::string& name, std::set<std::string> parts) {
    std::set<std::string> named;
    for (const std::string& part : parts) named.insert(figure + "/" + name + "/" + part);
    return std::pair{figure + "/" + name, named};
  };
  EXPECT_EQ(ids,
            (std::map<std::string, std::set<std::string>>{
                skin("gran", {"arm", "head", "leg", "face/eyes-open", "face/eyes-closed"}),
                skin("kid", {"arm", "hat", "head", "leg", "face/eyes-open", "face/eyes-closed"})}))
      << "the shared face is copied into each skin and makes no atlas of its own";
  for (const auto& [name, json] : BakeFigureRig(folder, figure)) {
    const Json document = Json::parse(json);
    for (const Json& entry : document["skins"][0]["entries"])
      EXPECT_TRUE(ids[figure + "/" + name].contains(entry["sprite"].get<std::string>()))
          << name << " draws " << entry["sprite"] << " from another atlas";
  }
}

TEST_F(FigureFolder, BadSourcesAreErrorsNamingFileAndLine) {
  struct Case {
    const char* file;
    std::string text;
    const char* message;
  };
  const std::string rig = RigSource;
  const std::string wave = WaveSource;
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
  };
  for (const Case& bad : std::initializer_list<Case>{
           {"rig.yaml", replaced(rig, "[arm-r, [0, arm]]", "[nobody, [0, arm]]"),
            "rig.yaml:5: parent \"nobody\" does not come before \"hand-r\""},
           {"rig.yaml", replaced(rig, "[0, arm]", "[0, reach]"), "the rig has no length \"reach\""},
           {"clips/wave.yaml", replaced(wave, "arm-l: {x", "tail: {x"),
            "wave.yaml:6: the rig has no bone \"tail\""},
           {"clips/wave.yaml", replaced(wave, "arm-l: {x", "arm-l: {spin"),
            "\"spin\" is no channel"},
           {"clips/wave.yaml", replaced(wave, "[0.5, -160]", "[0, -160]"),
            "wave.yaml:5: times must rise"},
           {"clips/wave.yaml", replaced(wave, "[1, 10]", "[1.5, 10]"),
            "time 1.5 lies outside the clip"},
           {"clips/wave.yaml", replaced(wave, "eyes: closed", "eyes: squint"),
            "wave.yaml:9: \"squint\" is no state of eyes"},
           {"clips/wave.yaml", replaced(wave, "name: wave", "name: walk"),
            "clip \"walk\" is also in walk.yaml"},
           {"gran/skin.yaml", "joints:\n  elbow: [1, 2]\n",
            "skin.yaml:2: the rig has no joint \"elbow\""},
           {"gran/skin.yaml", "age: toddler\n", "age \"toddler\" is not one the game knows"},
       }) {
    SetUp();
    Write(bad.file, bad.text);
    try {
      BakeFigureRig(folder, "figures/test");
      ADD_FAILURE() << bad.message;
    } catch (const ContentError& error) {
      EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
    }
  }
  SetUp();
  fs::remove(folder / "gran/arm.svg");
  EXPECT_THROW(
      {
        try {
          BakeFigureRig(folder, "figures/test");
        } catch (const ContentError& error) {
          EXPECT_NE(std::string(error.what()).find("skin \"gran\" lacks the part \"arm\""),
                    std::string::npos);
          throw;
        }
      },
      ContentError);
}

TEST_F(FigureFolder, AFaceStateNamedNoneNeedsNoSpriteAndDrawsNothing) {
  std::string rig = RigSource;
  rig.replace(rig.find("  - [hat,"), 0, "  - [mark, head, \"face/mark-{mark}\", [0, -40]]\n");
  rig.replace(rig.find("face: {eyes: [open, closed]}"), 28,
              "face: {eyes: [open, closed], mark: [none, star]}");
  Write("rig.yaml", rig);
  Write("face/mark-star.svg", "<svg width=\"8\" height=\"8\"/>");
  const Json baked = Bake("kid");
  std::vector<std::string> marks;
  for (const Json& entry : baked["skins"][0]["entries"])
    if (entry["slot"] == "mark") marks.push_back(entry["attachment"].get<std::string>());
  EXPECT_EQ(marks, std::vector<std::string>{"star"}) << "only a state with a picture has one";
  for (const Json& bone : baked["bones"]) {
    if (bone["name"] != "mark") continue;
    EXPECT_EQ(bone["attachment"], "none") << "the mark starts blank";
  }
}

TEST_F(FigureFolder, BakesOnlyWhatChanged) {
  const fs::path figures = folder.parent_path() / (folder.filename().string() + "-all");
  const fs::path output = figures / "out";
  fs::remove_all(figures);
  fs::create_directories(figures);
  fs::copy(folder, figures / "people", fs::copy_options::recursive);
  EXPECT_EQ(BakeFigures(figures, output), 2);
  EXPECT_TRUE(fs::exists(output / "figures/people/kid.json"));
  EXPECT_EQ(BakeFigures(figures, output), 0);
  std::ofstream(figures / "people/clips/wave.yaml", std::ios::app) << "# touched\n";
  EXPECT_EQ(BakeFigures(figures, output), 2);
  fs::remove_all(figures);
}

}  // namespace
}  // namespace Bake
