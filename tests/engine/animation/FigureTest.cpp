/*
 * Plays a small hand-built figure through FigureTrack, FigureInstance and the Figure component,
 * and compares poses, sprites and vertices with values worked out by hand. A track moves its clips
 * on in Update and writes a pose only in Apply; an instance does both in its own Update and then
 * picks sprites by skin; the component is driven by the scene manager's clocks. SetData takes a
 * raw pointer, so each track test keeps the shared data alive beside its track. MakeFigure builds
 * new data on each call, which lets a test add bones or break fields freely.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Figure.h"
#include "engine/animation/FigureData.h"
#include "engine/animation/FigureInstance.h"
#include "engine/animation/FigureTrack.h"
#include "engine/render/DrawList.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

constexpr float tolerance = 1e-4f;

// A body with a head (a face slot) and an arm; "idle" bobs the body, "happy" tilts the head and
// smiles halfway through.
std::shared_ptr<FigureData> MakeFigure() {
  auto data = std::make_shared<FigureData>();
  // Parents stand before their children, which Validate insists on. The body has no slot and so
  // draws nothing, and the arm's draw order of 1 puts it before the head's 2, the reverse of their
  // order here.
  data->bones = {
      {"body", -1, {}, "", "", 0},
      {"head", 0, {{0, 1}, 0, {1, 1}}, "face", "neutral", 2},
      {"arm", 0, {{0.5f, 0}, 0, {1, 1}}, "arm", "arm", 1},
  };
  FigureClip idle{"idle", 1, {}, {}};
  // After the bone name the curves are x, y, rotation, x scale and y scale. An empty curve leaves
  // that channel at the bone's rest value.
  idle.tracks.push_back({"body", {}, AnimationCurve::Linear(0, 0, 1, 0.5f), {}, {}, {}});
  FigureClip happy{"happy", 0.5f, {}, {{0.25f, "face", "happy"}}};
  happy.tracks.push_back({"head", {}, {}, AnimationCurve::Linear(0, 0, 0.5f, 90), {}, {}});
  FigureClip walk{"walk", 1, {}, {}};
  walk.tracks.push_back({"arm", {}, {}, {}, AnimationCurve::Linear(0, 1, 1, 2), {}});
  data->clips = {idle, happy, walk};
  // The first skin is the default one. The elder has only a neutral face, so its arm and its smile
  // have to come from the kid.
  data->skins = {
      {"kid",
       {{"face", "neutral", "kid_face"},
        {"face", "happy", "kid_smile"},
        {"arm", "arm", "kid_arm"}}},
      {"elder", {{"face", "neutral", "elder_face"}}},
  };
  return data;
}

TEST(FigureTrack, BlendsFromTheOldClipOverTheMixDuration) {
  auto data = MakeFigure();
  FigureTrack track;
  track.SetData(data.get());
  // The mix belongs to this ordered pair of clips and is copied into the new entry's mixDuration
  // when happy follows idle.
  track.SetMix("idle", "happy", 0.5f);
  FigurePose pose;
  track.SetAnimation("idle", true);
  track.Update(0.5f);
  track.Apply(pose);
  EXPECT_NEAR(pose.bones[0].position.y, 0.25f, tolerance);

  Base::Handle<TrackEntry> idle = track.Current();
  Base::Handle<TrackEntry> happy = track.SetAnimation("happy", false);
  EXPECT_EQ(happy->mixDuration, 0.5f);
  track.Update(0.25f);
  track.Apply(pose);
  // Halfway through the mix: idle at 0.75 s (0.375 up) blends with happy's rest body (0).
  EXPECT_NEAR(pose.bones[0].position.y, 0.1875f, tolerance);
  // Happy has turned the head 45 degrees by 0.25 s, and the half-done mix shows half of that. The
  // head's height stays at its rest value of 1, since neither clip moves it.
  EXPECT_NEAR(pose.bones[1].rotation, 22.5f, tolerance);
  EXPECT_NEAR(pose.bones[1].position.y, 1, tolerance);
  ASSERT_TRUE(pose.attachments[1]);
  EXPECT_EQ(*pose.attachments[1], "happy");

  track.Update(0.25f);
  track.Apply(pose);
  EXPECT_NEAR(pose.bones[0].position.y, 0, tolerance);
  EXPECT_NEAR(pose.bones[1].rotation, 90, tolerance);
  EXPECT_TRUE(happy->IsComplete());
  // The handle empties by itself when the track lets go of the entry, so code that keeps one must
  // test it before use.
  EXPECT_FALSE(idle);  // dropped once the mix ended

  track.Update(1);
  track.Apply(pose);
  EXPECT_NEAR(pose.bones[1].rotation, 90, tolerance);  // a clip played once holds its end
  // A mix of zero takes effect at once: the next Apply shows the rest pose, with no Update in
  // between.
  track.SetEmptyAnimation(0);
  track.Apply(pose);
  EXPECT_NEAR(pose.bones[1].rotation, 0, tolerance);
  EXPECT_EQ(*pose.attachments[1], "neutral");
}

TEST(FigureTrack, AClipsOwnKeysShowFromItsStartAndTheRestAtHalfway) {
  // A guest nodding off (eyes shut, a doze over the head) is served: the served clip's smile
  // shows as it starts blending in; the eyes it does not key stay shut until it is halfway in.
  auto data = MakeFigure();
  data->bones.push_back({"eyes", 1, {}, "eyes", "open", 3});
  data->clips.push_back({"doze", 1, {}, {{0, "face", "doze"}, {0, "eyes", "shut"}}});
  data->clips.push_back({"served", 1, {}, {{0, "face", "hearts"}, {0.8f, "face", "happy"}}});
  FigureTrack track;
  track.SetData(data.get());
  // Used for clip pairs without a mix of their own. With 0.6, the update of 0.1 below is a sixth
  // of the way in and the next one, at 0.4, is two thirds in, so the halfway point at 0.3 lies
  // between them.
  track.defaultMix = 0.6f;
  FigurePose pose;
  track.SetAnimation("doze", true);
  track.Update(0.5f);
  track.SetAnimation("served", false);
  track.Update(0.1f);
  track.Apply(pose);
  EXPECT_EQ(*pose.attachments[1], "hearts");
  EXPECT_EQ(*pose.attachments[3], "shut") << "a slot the new clip leaves alone waits";
  track.Update(0.3f);
  track.Apply(pose);
  EXPECT_EQ(*pose.attachments[1], "hearts");
  EXPECT_EQ(*pose.attachments[3], "open") << "halfway in, the new clip's rest shows";
  // Served is now at 0.9 s, past its second face key at 0.8.
  track.Update(0.5f);
  track.Apply(pose);
  EXPECT_EQ(*pose.attachments[1], "happy");
}

TEST(FigureTrack, PlaysQueuedClipsOnTheirDelays) {
  auto data = MakeFigure();
  FigureTrack track;
  track.SetData(data.get());
  std::vector<std::string> completed;
  Base::Lifetime life;
  // The life object bounds the connection, so it is declared after the vector the handler writes
  // to and ends before it.
  track.Completed.Connect([&](TrackEntry& entry) { completed.push_back(entry.ClipName()); }, life);
  track.SetAnimation("happy", false);
  auto idle = track.AddAnimation("idle", true, 0);
  // A delay above zero counts from the start of the clip before it: walk takes over 0.25 s into
  // idle. Idle never gets to its loop end at 1 s, which is why it is absent from the completed
  // list.
  auto walk = track.AddAnimation("walk", false, 0.25f);
  EXPECT_EQ(idle->delay, 0.5f);  // zero: when happy ends
  EXPECT_FALSE(track.AddAnimation("missing", false, 0));
  struct Step {
    float delta;
    const char* playing;
  };
  // The deltas are exact in binary, so the switches at 0.5 s and 0.75 s fall exactly on an update
  // and not one later.
  for (auto [delta, playing] : {Step{0.25f, "happy"}, Step{0.25f, "idle"}, Step{0.125f, "idle"},
                                Step{0.125f, "walk"}, Step{1, "walk"}}) {
    track.Update(delta);
    EXPECT_EQ(track.Current()->ClipName(), playing);
  }
  EXPECT_EQ(completed, (std::vector<std::string>{"happy", "walk"}));
  EXPECT_NEAR(walk->trackTime, 1, tolerance);

  auto empty = track.AddEmptyAnimation(0.3f, 0);
  EXPECT_EQ(empty->mixDuration, 0.3f);
  // Clear drops the queued entries as well as the playing one, so the handle to the waiting empty
  // clip is let go too.
  track.Clear();
  EXPECT_FALSE(track.Current());
  EXPECT_FALSE(empty);
  EXPECT_FALSE(track.SetAnimation("missing", false));
}

TEST(FigureTrack, CompletionHandlersMaySetTheNextClip) {
  auto data = MakeFigure();
  FigureTrack track;
  track.SetData(data.get());
  Base::Lifetime life;
  int loops = 0;
  track.Completed.Connect(
      [&](TrackEntry& entry) {
        ++loops;
        // This replaces the current entry while the track is still inside the Update that raised
        // the event. The track has to cope with its playing entry changing under it.
        if (entry.ClipName() == "walk") track.SetAnimation("happy", false);
      },
      life);
  track.SetAnimation("walk", true);
  track.Update(1.5f);
  EXPECT_EQ(track.Current()->ClipName(), "happy");
  // Happy lasts 0.5 s and does not loop, so running it for a whole second completes it once. With
  // walk's single loop that makes 2.
  track.Update(1);
  EXPECT_EQ(loops, 2);
}

TEST(FigureTrack, HonoursWrittenTrackTimeDelayEndAndTimeScale) {
  auto data = MakeFigure();
  FigureTrack track;
  track.SetData(data.get());
  Base::Lifetime life;
  int completions = 0;
  track.Completed.Connect([&](TrackEntry&) { ++completions; }, life);
  FigurePose pose;

  auto happy = track.SetAnimation("happy", false);
  happy->trackTime = 0.4f;  // skip most of it, so it ends sooner
  track.Update(0.1f);
  EXPECT_EQ(completions, 1);

  auto walk = track.SetAnimation("walk", true);
  // Without a mix the pose read at the end is walk's alone, with nothing of happy blended in.
  walk->mixDuration = 0;
  walk->delay = 0.25f;
  track.Update(0.25f);
  EXPECT_EQ(walk->trackTime, 0);  // still waiting
  walk->timeScale = 2;
  // At double speed 0.25 s of play counts as 0.5 s of track time.
  track.Update(0.25f);
  EXPECT_NEAR(walk->trackTime, 0.5f, tolerance);
  walk->trackEnd = 0.75f;  // a loop stopped at a time holds there
  // Track time would reach 2.5 but stops at 0.75, where the scale curve from 1 to 2 gives 1.75.
  // The loop end at 1 s is never passed, so the completion count does not rise.
  track.Update(1);
  track.Apply(pose);
  EXPECT_NEAR(pose.bones[2].scale.x, 1.75f, tolerance);
  EXPECT_EQ(completions, 1);
}

TEST(FigureInstance, WearsSkinsWithFallbackAndDrawsInDrawOrder) {
  auto data = MakeFigure();
  FigureInstance figure;
  std::vector<std::string> looked;
  figure.Initialize(data, [&](std::string_view name) {
    looked.emplace_back(name);
    Sprite sprite;
    sprite.name = name;
    // The arm gets a texture of its own, so the figure's two quads do not share one and their
    // order must still hold in the draw list.
    sprite.texture = {name == "kid_arm" ? 2u : 1u, 64, 64};
    sprite.size = {100, 100};
    sprite.uv = {0, 0, 1, 1};
    return sprite;
  });
  EXPECT_EQ(figure.ShownSprite(1).name, "kid_face");
  EXPECT_TRUE(figure.SetSkin("elder"));
  EXPECT_FALSE(figure.SetSkin("ghost"));
  // The index form refuses a number past the two skins. A refused call leaves the skin as it was,
  // as the name check below shows.
  EXPECT_FALSE(figure.SetSkin(5));
  EXPECT_EQ(figure.SkinName(figure.Skin()), "elder");
  EXPECT_EQ(figure.ShownSprite(1).name, "elder_face");
  EXPECT_EQ(figure.ShownSprite(2).name, "kid_arm");  // from the default skin
  EXPECT_FALSE(figure.ShownSprite(0));
  const std::size_t lookups = looked.size();
  figure.Update(0.1f);
  EXPECT_EQ(looked.size(), lookups);  // nothing changed: nothing looked up

  // Happy keys the smile, which the elder lacks, so the shown sprite falls back to the kid's. At
  // its end the head has turned 90 degrees.
  figure.Track().SetAnimation("happy", false);
  figure.Update(0.5f);
  EXPECT_EQ(figure.ShownSprite(1).name, "kid_smile");
  glm::vec3 head = figure.BoneMatrix(1) * glm::vec3(1, 0, 1);
  EXPECT_NEAR(head.x, 0, tolerance);  // turned a quarter: its x axis points up
  EXPECT_NEAR(head.y, 2, tolerance);

  DrawList list;
  figure.Draw(list, glm::mat4(1), Color::White());
  auto vertices = list.Vertices();
  // Two quads of four vertices each: the body has no slot and adds none.
  ASSERT_EQ(vertices.size(), 8u);
  // Where a quad puts its picture's top-left corner, whichever of its corners comes first.
  auto topLeft = [&](std::size_t first) {
    for (std::size_t i = first; i < first + 4; ++i)
      if (vertices[i].uv == glm::vec2(0, 0)) return vertices[i].position;
    // NaN equals nothing, itself included, so a quad without that corner fails the checks instead
    // of passing by chance.
    return glm::vec2(NAN, NAN);
  };
  // A picture of 100 pixels is one unit wide here. Centred on the arm at (0.5, 0), its top-left
  // corner lies at (0, 0.5).
  EXPECT_EQ(topLeft(0), glm::vec2(0, 0.5f));  // the arm first
  // The head, turned a quarter, puts its picture's top-left corner at the lower left.
  EXPECT_NEAR(topLeft(4).x, -0.5f, tolerance);
  EXPECT_NEAR(topLeft(4).y, 0.5f, tolerance);
}

Sprite Square(std::string_view name) {
  Sprite sprite;
  sprite.name = name;
  sprite.texture = {1, 64, 64};
  sprite.size = {100, 100};
  sprite.uv = {0, 0, 1, 1};
  return sprite;
}

TEST(Figure, PlaysUnscaledMirrorsAndClonesItsLook) {
  SceneManager manager;
  Scene& scene = manager.CreateScene("Main");
  GameObject& customer = scene.CreateObject("Customer");
  Figure& figure = customer.AddComponent<Figure>();
  figure.Initialize(MakeFigure(), Square);
  figure.SetSkin("elder");
  figure.unscaled = true;
  figure.Track().SetAnimation("walk", true);
  // With the scale and the scaled delta both at zero, only the unscaled delta of 0.5 can move the
  // clip on.
  manager.Time().SetTimeScale(0);
  manager.Time().deltaTime = 0;
  manager.Time().unscaledDeltaTime = 0.5f;
  manager.Update();
  EXPECT_NEAR(figure.Track().Current()->trackTime, 0.5f, tolerance);
  EXPECT_NEAR(figure.Instance().Pose().bones[2].scale.x, 1.5f, tolerance);

  customer.Transform().SetLocalScale({-1, 1, 1});
  DrawList list;
  figure.Draw(list, glm::mat4(1));
  // Mirroring turns the quads' winding round, and both must still be in the list.
  ASSERT_EQ(list.Vertices().size(), 8u);
  // The arm (0.5 right of the body, 1.5 wide from the walk) mirrors to the left: its picture's
  // left edge on the right.
  auto atTexture = [&](glm::vec2 uv) {
    for (std::size_t i = 0; i < 4; ++i)
      if (list.Vertices()[i].uv == uv) return list.Vertices()[i].position;
    return glm::vec2(NAN, NAN);
  };
  // The arm's centre goes from 0.5 to -0.5 and its half width is 0.75, so the picture's left edge
  // lands at 0.25 and its right edge at -1.25.
  EXPECT_NEAR(atTexture({0, 0}).x, -0.5f + 0.75f, tolerance);
  EXPECT_NEAR(atTexture({1, 0}).x, -0.5f - 0.75f, tolerance);

  GameObject& copy = manager.Clone(customer, nullptr);
  Figure* cloned = copy.GetComponent<Figure>();
  ASSERT_TRUE(cloned);
  EXPECT_EQ(cloned->Instance().SkinName(cloned->Instance().Skin()), "elder");
  // The clone takes over the figure data and the skin but not the playing clip, so whoever clones
  // a figure must start an animation on it.
  EXPECT_FALSE(cloned->Track().Current());
  EXPECT_TRUE(cloned->HasClip("walk"));
}

TEST(FigureData, NamesItsFirstFault) {
  auto data = MakeFigure();
  EXPECT_EQ(data->Validate(), "");
  EXPECT_TRUE(data->HasClip("single dish") == false && data->HasClip("idle"));
  // There are only three bones, so index 7 is past the end as well as not before its child.
  data->bones[0].parent = 7;
  EXPECT_NE(data->Validate().find("does not come before it"), std::string::npos);
  FigureInstance figure;  // unchecked data still poses without reading outside the bones
  figure.Initialize(data, {});
  figure.Track().SetAnimation("idle", false);
  figure.Update(0.5f);
  EXPECT_NEAR(figure.BoneMatrix(0)[2].y, 0.25f, tolerance);  // the body, as a root
  // Each fault is put into new data, since Validate reports only one and an earlier fault would
  // hide the next.
  data = MakeFigure();
  data->clips[0].tracks[0].bone = "tail";
  EXPECT_NE(data->Validate().find("\"tail\""), std::string::npos);
  data = MakeFigure();
  data->bones[2].name = "head";
  EXPECT_NE(data->Validate().find("used twice"), std::string::npos);
}

}  // namespace
}  // namespace Engine
