/*
 * Runs the audio service against one shared configuration and checks what is rendered, what the
 * sources hold and what is logged. Most tests follow one path: ask the service for an instance by
 * key, step frames or render, then compare loudness, clip names or pool counts. Loudness is
 * compared as a ratio to an earlier measurement, so the checks don't depend on the tone's absolute
 * level. Frame counts are chosen from 60 frames a second, usually with a few to spare beyond the
 * nominal length of a fade or sound.
 */
#include "framework/audio/AudioService.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/bundles/Bundle.h"
#include "engine/scene/GameObject.h"
#include "framework/audio/AssetBundleSoundLoader.h"
#include "framework/audio/AudioEmitter.h"
#include "framework/audio/AudioFixture.h"
#include "framework/audio/CoreAudioSource.h"
#include "framework/states/events/Event.h"

namespace Tarvello::Audio {
namespace {

using Testing::AudioFixture;
using Testing::kRate;

// Entries that repeat a key form one sequence: "seq" and "chain" each hold three files, and the
// first "chain" entry sets the play order. "tone" is both a sound key and a group key, "ghost"
// matches no sound, and "escape" points at a file that exists outside the streaming folder.
constexpr const char* kConfig = R"({
  "soundsData": [
    {"key": "tone", "pathToAudioFile": "sounds/tone"},
    {"key": "music", "pathToAudioFile": "sounds/tone", "type": "Music",
     "soundPlaybackData": {"loop": true}},
    {"key": "tagged", "pathToAudioFile": "sounds/tone", "tag": "kitchen",
     "soundPlaybackData": {"defaultVolume": 0.8}},
    {"key": "high", "pathToAudioFile": "sounds/tone", "soundPlaybackData": {"defaultPitch": 2}},
    {"key": "seq", "pathToAudioFile": "sounds/short"},
    {"key": "seq", "pathToAudioFile": "sounds/shortB"},
    {"key": "seq", "pathToAudioFile": "sounds/shortC"},
    {"key": "chain", "pathToAudioFile": "sounds/short", "sequenceOfPlay": "PlayAllSoundsOneByOne"},
    {"key": "chain", "pathToAudioFile": "sounds/shortB"},
    {"key": "chain", "pathToAudioFile": "sounds/shortC"},
    {"key": "blip", "pathToAudioFile": "sounds/short"},
    {"key": "click", "soundSource": "AssetBundle", "pathToAudioFile": "Sounds/Click.wav"},
    {"key": "upper", "soundSource": "AssetBundle", "pathToAudioFile": "Sounds/Upper.WAV"},
    {"key": "broken", "soundSource": "AssetBundle", "pathToAudioFile": "sounds/broken.wav"},
    {"key": "streamed", "soundSource": "StreamingAssets", "pathToAudioFile": "streamed.wav"},
    {"key": "escape", "soundSource": "StreamingAssets", "pathToAudioFile": "../res/sounds/tone.wav"},
    {"key": "missing", "soundSource": "StreamingAssets", "pathToAudioFile": "nothing.wav"}
  ],
  "soundGroupsData": [
    {"groupKey": "loud", "overridePlaybackDataForSounds": true, "sequenceOfPlay": "PlayOneSound",
     "soundPlaybackData": {"defaultVolume": 0.25}, "soundsKeys": {"keys": ["ghost", "blip"]}},
    {"groupKey": "tone", "soundsKeys": {"keys": ["high"]}}
  ]
})";

// Reads the level set on the emitter's source, which can differ from the instance's Volume(). The
// result -1 means there is no emitter to read, so a check for 0 can't pass merely because the
// source is gone.
float OwnVolume(const SoundInstance& instance) {
  auto* source = dynamic_cast<CoreAudioSource*>(instance.get());
  return source && source->Emitter() ? source->Emitter()->source.Volume() : -1.0f;
}

std::string ClipName(const SoundInstance& instance) {
  return instance && instance->Clip() ? instance->Clip()->Name() : "";
}

// Starting in the constructor gives each test body a running service with kConfig. Tests that need
// another node use AudioFixture directly and call Start themselves.
class AudioServiceTest : public AudioFixture {
 protected:
  AudioServiceTest() { Start(kConfig); }
};

TEST_F(AudioServiceTest, MasterTypeAndTagLevelsMultiplyIntoWhatIsHeard) {
  SoundInstance tone = service.Play("blip");  // a group-free key, to prove nothing else plays
  tone->Stop();
  Frames(2);
  SoundInstance sfx = service.Play("high");
  ASSERT_TRUE(sfx && sfx->IsPlaying());
  sfx->Stop();
  // Both effects are stopped and two frames pass, so the measurements below hear the music alone.
  Frames(2);

  // An instance from GetAudioSource stays silent until its own Play. This sound loops, so it can't
  // run out however often Heard renders.
  SoundInstance reference = service.GetAudioSource("music");
  reference->Play();
  const float full = Heard();
  ASSERT_GT(full, 0.05f);
  service.SetVolume(0.5f);
  EXPECT_NEAR(Heard() / full, 0.5f, 0.03f);
  service.SetVolume(0.5f, SoundType::Sfx);
  EXPECT_NEAR(Heard() / full, 0.5f, 0.03f) << "an Sfx level leaves music alone";
  service.SetVolume(0.5f, SoundType::Music);
  // Master 0.5 times music 0.5 gives 0.25 of the first measurement.
  EXPECT_NEAR(Heard() / full, 0.25f, 0.03f);

  // Levels are clamped to the range 0 to 1: 1.7 is stored as 1 and -0.2 as 0. With music at 0 the
  // full master level still yields silence.
  service.SetVolume(1.7f);
  EXPECT_EQ(service.GetVolume(), 1.0f);
  service.SetVolume(-0.2f, SoundType::Music);
  EXPECT_EQ(service.GetVolume(SoundType::Music), 0.0f);
  EXPECT_LT(Heard(), 0.002f);
}

TEST_F(AudioServiceTest, ATagLevelCountsOnceBesideTheSoundsOwnVolume) {
  SoundInstance reference = service.Play("blip");
  reference->Stop();
  SoundInstance tagged = service.Play("tagged");
  ASSERT_TRUE(tagged);
  EXPECT_FLOAT_EQ(OwnVolume(tagged), 0.8f);
  service.SetVolume(0.5f, "kitchen");
  // The sound's own 0.8 times the tag's 0.5 gives 0.4 on the source. A sound started after the
  // change gets the same product, so the tag level is applied at play time as well as to sounds
  // already running.
  EXPECT_FLOAT_EQ(OwnVolume(tagged), 0.4f);
  EXPECT_FLOAT_EQ(tagged->Volume(), 0.8f) << "the sound keeps its own volume";
  SoundInstance later = service.Play("tagged");
  EXPECT_FLOAT_EQ(OwnVolume(later), 0.4f);
  EXPECT_FLOAT_EQ(service.GetVolume("kitchen"), 0.5f);

  service.SetMute(true, std::string("kitchen"));
  EXPECT_EQ(OwnVolume(tagged), 0.0f);
  EXPECT_TRUE(service.IsMuted(std::string("kitchen")));
  // Unmuting returns to 0.4 and not 0.8: the mute leaves the tag's level of 0.5 stored.
  service.SetMute(false, std::string("kitchen"));
  EXPECT_FLOAT_EQ(OwnVolume(tagged), 0.4f);
}

TEST_F(AudioServiceTest, MutesSilenceAndAnnounceOnlyRealChanges) {
  std::vector<std::string> events;
  // Declared after the vector, so it is destroyed first and the handlers' connections end before
  // the vector they write to.
  Base::Lifetime owner;
  service.MutedAllAudio.Connect([&](bool m) { events.push_back(m ? "all on" : "all off"); }, owner);
  service.MutedAudioType.Connect(
      [&](SoundType t, bool m) { events.push_back(SoundTypeName(t) + (m ? " on" : " off")); },
      owner);
  SoundInstance music = service.Play("music");
  const float full = Heard();
  service.SetMute(true);
  EXPECT_LT(Heard(), 0.002f);
  EXPECT_TRUE(service.IsMuted());
  service.SetMute(false);
  EXPECT_NEAR(Heard() / full, 1.0f, 0.03f);
  // Music isn't muted at this point, so this call must announce nothing; that is why only three
  // events are expected below.
  service.SetMute(false, SoundType::Music);
  service.SetMute(true, SoundType::Music);
  EXPECT_LT(Heard(), 0.002f);
  EXPECT_TRUE(music->IsPlaying()) << "muted music keeps running";
  EXPECT_EQ(events, (std::vector<std::string>{"all on", "all off", "Music on"}));
}

// The fade lasts one second, so 30 frames bring the level to about 0.5 and 62 frames take it past
// the end. IsMuted turns true only when the fade is done, not when it is requested.
TEST_F(AudioServiceTest, AMasterFadeMovesAStepCappedAtThreeFrames) {
  SoundInstance music = service.Play("music");
  service.SetMute(true, 1.0f);
  Frames(30);
  EXPECT_NEAR(service.MuteFadeVolume(), 0.5f, 0.04f);
  EXPECT_FALSE(service.IsMuted());
  Frames(32);
  EXPECT_EQ(service.MuteFadeVolume(), 0.0f);
  EXPECT_TRUE(service.IsMuted());
  EXPECT_LT(Heard(), 0.002f);

  // Unmuting puts the fade level back to 1, the starting point the next check relies on.
  service.SetMute(false);
  service.SetMute(true, 1.0f);
  // A step may count for at most three frames, 3/60 = 0.05 s. Of a one-second fade that is 0.05,
  // so the level is 0.95 and not the 0.5 that the full half second would give.
  Step(0.5);
  EXPECT_NEAR(service.MuteFadeVolume(), 0.95f, 0.001f) << "a long frame moves one capped step";
}

TEST_F(AudioServiceTest, TemporaryMutesAreCountedAndFadeBackWhenTheLastIsReleased) {
  SoundInstance music = service.Play("music");
  const float full = Heard();
  service.SetMuteTemporary(true, 0.2f);
  service.SetMuteTemporary(true, 0.2f);
  // A 0.2 s fade takes 12 frames; 14 leave a small margin.
  Frames(14);
  EXPECT_LT(Heard(), 0.002f);
  EXPECT_TRUE(service.IsMuted());
  // Two holds were taken, so the first release leaves one and the sound stays muted. Only the
  // second release starts the fade back.
  service.SetMuteTemporary(false, 0.2f);
  Frames(14);
  EXPECT_LT(Heard(), 0.002f) << "one hold remains";
  service.SetMuteTemporary(false, 0.2f);
  Frames(14);
  EXPECT_NEAR(Heard() / full, 1.0f, 0.03f);
  // The count must not drop below zero here.
  service.SetMuteTemporary(false);
  EXPECT_FALSE(service.IsMuted()) << "a release without a hold changes nothing";
}

// Both sounds use the same 441 Hz file, the second at pitch 2, so about twice as many zero
// crossings are expected in an equal stretch of sound. The first is stopped before the second is
// measured, since two tones together would spoil the count.
TEST_F(AudioServiceTest, PitchRaisesTheToneThatIsHeard) {
  SoundInstance normal = service.GetAudioSource("music");
  normal->Play();
  device->Render(kRate / 40);
  const int base = Testing::ZeroCrossings(device->Render(kRate / 10));
  normal->Stop();
  SoundInstance high = service.GetAudioSource("high");
  high->Play();
  device->Render(kRate / 40);
  const int raised = Testing::ZeroCrossings(device->Render(kRate / 10));
  EXPECT_NEAR(static_cast<double>(raised) / base, 2.0, 0.1);
  EXPECT_FLOAT_EQ(high->Pitch(), 2.0f);
}

TEST_F(AudioServiceTest, GroupsWorkOnCopiesSkipUnknownMembersAndHideSoundsOfTheirKey) {
  // The unknown member "ghost" is logged and passed over, so "blip" plays with the group's volume
  // of 0.25. Playing "blip" directly afterwards at 1.0 shows that the override didn't alter the
  // sound's own data.
  SoundInstance grouped = service.Play("loud");
  ASSERT_TRUE(grouped);
  EXPECT_TRUE(console.Has("names the key 'ghost'"));
  EXPECT_FLOAT_EQ(OwnVolume(grouped), 0.25f);
  SoundInstance direct = service.Play("blip");
  EXPECT_FLOAT_EQ(OwnVolume(direct), 1.0f) << "the member keeps its own settings";

  // A group is looked up before a sound of the same key. The group's one member is "high", so
  // pitch 2 tells the two apart, as the plain sound would have pitch 1.
  SoundInstance hidden = service.Play("tone");
  EXPECT_FLOAT_EQ(hidden->Pitch(), 2.0f) << "the group 'tone' plays instead of the sound";

  EXPECT_EQ(service.Play("nothing"), nullptr);
  EXPECT_TRUE(console.Has("There is no sound with a key: 'nothing' in the Audio Config Node."));
}

// Three files and four plays, so the fourth wraps to the first. The position outlives Deinitialize
// and Initialize on the same service, which is why the next play gives the second file and doesn't
// begin again.
TEST_F(AudioServiceTest, PlayOneSoundGoesRoundAndCarriesOnAfterARestart) {
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) names.push_back(ClipName(service.Play("seq")));
  EXPECT_EQ(names, (std::vector<std::string>{"sounds/short.wav", "sounds/shortB.wav",
                                             "sounds/shortC.wav", "sounds/short.wav"}));
  service.Deinitialize();
  service.Initialize();
  EXPECT_EQ(ClipName(service.Play("seq")), "sounds/shortB.wav");
}

TEST_F(AudioServiceTest, AChainPlaysInOrderOnOneInstanceAndEndsOnce) {
  int ended = 0;
  int stopped = 0;
  SoundInstance chain = service.Play("chain", [&] { ++ended; });
  chain->SoundPlaybackStopped.Connect([&] { ++stopped; }, Base::Lifetime::Token::Forever());
  std::vector<std::string> heard{ClipName(chain)};
  // Three sounds of 0.1 s take about 18 frames. The loop runs on to 60 so that a chain that
  // wrongly started over would add a fourth name, and a repeated end would raise the counters.
  for (int i = 0; i < 60; ++i) {
    Frame();
    std::string name = ClipName(chain);
    if (!name.empty() && name != heard.back()) heard.push_back(name);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"sounds/short.wav", "sounds/shortB.wav",
                                             "sounds/shortC.wav"}));
  // The end is reported once for the whole chain, not once for each of its sounds.
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(service.LiveSources(SoundType::Sfx).size(), 0u);
}

TEST_F(AudioServiceTest, AnOwnedInstancePlaysAgainAndEndsOncePerPlay) {
  int stopped = 0;
  SoundInstance own = service.GetAudioSource("blip");
  own->SoundPlaybackStopped.Connect([&] { ++stopped; }, Base::Lifetime::Token::Forever());
  own->Play();
  // No frame passes between Stop and the next Play, and the interrupted play adds no signal of its
  // own: after the sound runs out, the count is 1. The sound lasts six frames, so 20 are ample.
  own->Stop();
  own->Play();
  Frames(20);
  EXPECT_EQ(stopped, 1);
  own->Play();
  EXPECT_TRUE(own->IsPlaying()) << "an owned instance keeps its source";
  Frames(20);
  EXPECT_EQ(stopped, 2);
  own->Pause();
  EXPECT_FALSE(own->IsPaused()) << "pausing a stopped instance does nothing";
}

// The two types react differently to a mute. An effect isn't started at all, its end callback
// stays uncalled and its source returns to the pool, though the caller still gets an instance.
// Music starts and runs unheard, so it can be heard again once unmuted.
TEST_F(AudioServiceTest, AMutedSfxStartsNothingWhileMutedMusicPlaysSilently) {
  service.SetMute(true, SoundType::Sfx);
  bool called = false;
  SoundInstance sfx = service.Play("tone", [&] { called = true; });
  ASSERT_TRUE(sfx);
  EXPECT_FALSE(sfx->IsPlaying());
  EXPECT_FALSE(called);
  // Five is the pool's default size, which kConfig leaves unchanged, so all of its sources are
  // idle.
  EXPECT_EQ(service.GetAudioSourceObjectPool().CountInactive(), 5) << "the source went back";

  service.SetMute(true, SoundType::Music);
  SoundInstance music = service.Play("music");
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_LT(Heard(), 0.002f);
}

TEST_F(AudioServiceTest, TheSourcePoolGrowsAndKeepsEverySourceForReuse) {
  std::vector<SoundInstance> playing;
  // One more than the initial five, so the pool has to grow. The sixth source is kept afterwards,
  // not destroyed: six are idle once the sounds have ended.
  for (int i = 0; i < 6; ++i) playing.push_back(service.Play("blip"));
  EXPECT_EQ(service.GetAudioSourceObjectPool().CountAll(), 6);
  Frames(20);
  EXPECT_EQ(service.GetAudioSourceObjectPool().CountInactive(), 6);
  EXPECT_FALSE(playing.back()->IsPlaying());
}

TEST_F(AudioServiceTest, SoundsOfOneFileShareOneClipWhichIsKeptForItsNextPlay) {
  SoundInstance first = service.Play("blip");
  SoundInstance second = service.Play("chain");  // its first sound is the same file
  ASSERT_NE(first->Clip(), nullptr);
  EXPECT_EQ(first->Clip(), second->Clip()) << "one file, one decoded clip";
  // Counted before a frame is stepped, while the chain is still on its first file; its later files
  // would add clips of their own.
  EXPECT_EQ(service.Clips().Count(), 1u);
  // A weak pointer adds no owner, so the check after the sounds end isn't satisfied by the test
  // itself holding the clip.
  std::weak_ptr<::Engine::AudioClip> played = first->Clip();
  Frames(60);
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_FALSE(played.expired()) << "a short sound that ended stays decoded";
  SoundInstance again = service.Play("blip");
  ASSERT_NE(again->Clip(), nullptr);
  EXPECT_EQ(again->Clip(), played.lock()) << "and is not decoded again";
  EXPECT_EQ(ClipName(again), "sounds/short.wav");
}

TEST_F(AudioServiceTest, APositionedRequestNeedsALiveSceneObject) {
  // The cast selects the overload that takes a scene object, which a bare nullptr wouldn't do
  // clearly. A null object yields no instance and a logged message, not a sound without a
  // position.
  EXPECT_EQ(service.Play("blip", static_cast<SceneObject>(nullptr)), nullptr);
  EXPECT_TRUE(console.Has(AudioService::NullSceneObjectException));
  auto& stove = scene.CreateObject("stove");
  SoundInstance positioned = service.Play("blip", &stove);
  ASSERT_TRUE(positioned);
  ASSERT_NE(positioned->GetSceneObject(), nullptr);
  EXPECT_EQ(positioned->GetSceneObject()->Name(), "3dSoundSceneObject");
  // The positioned sound gets a child object of its own under the one passed in, whereas an
  // instance from GetAudioSource gets an object named after its key.
  EXPECT_EQ(positioned->GetSceneObject()->Parent(), &stove);

  SoundInstance own = service.GetAudioSource("blip");
  ASSERT_NE(own->GetSceneObject(), nullptr);
  EXPECT_EQ(own->GetSceneObject()->Name(), "blip");
  // The handle is taken by reference and cleared, so the caller is left with null.
  service.DeleteCoreAudioSource(own);
  EXPECT_EQ(own, nullptr);
}

TEST_F(AudioServiceTest, OutputGroupsFollowTheGlobalGroupUnlessARequestNamedOne) {
  SoundInstance follows = service.Play("music");
  // Passing an empty group still counts as a choice: this instance stays without a group when the
  // global one changes, while the one started without the argument follows it.
  SoundInstance fixed = service.Play("music", MixerGroup{});
  auto kitchen = std::make_shared<AudioMixerGroup>("kitchen");
  service.SetGlobalAudioMixerGroup(kitchen);
  auto* followSource = dynamic_cast<CoreAudioSource*>(follows.get());
  auto* fixedSource = dynamic_cast<CoreAudioSource*>(fixed.get());
  EXPECT_EQ(followSource->Emitter()->outputAudioMixerGroup, kitchen);
  EXPECT_EQ(fixedSource->Emitter()->outputAudioMixerGroup, nullptr);
  // Null is refused with a message and the previous global group stays in force.
  service.SetGlobalAudioMixerGroup(nullptr);
  EXPECT_TRUE(console.Has("Unable to find specified AudioMixerGroup."));
  EXPECT_EQ(service.GlobalMixerGroup(), kitchen);
}

// The entry names are lower case while the configured paths are "Sounds/Click.wav" and
// "Sounds/Upper.WAV", so the path is matched without regard to case, but the extension isn't.
// "broken" is configured too but absent from this archive, and that doesn't stop the load.
TEST_F(AudioServiceTest, BundleSoundsAreLoadedOnceUntilTheirKeysAreReleased) {
  Testing::WriteZip(scratch / "sounds.zip", {{"assets/sounds/click.wav", Testing::Wav(441, 0.5f)},
                                             {"assets/sounds/upper.WAV", Testing::Wav(441, 0.5f)}});
  auto bundle = ::Engine::Bundle::OpenFile(scratch / "sounds.zip");
  ASSERT_TRUE(bundle);

  SoundInstance early = service.Play("click");
  EXPECT_TRUE(
      console.Has("forgot to load the Asset Bundle first. Requested asset: 'Sounds/Click.wav'"));
  EXPECT_EQ(service.LoadAssetBundleSounds(nullptr), std::nullopt);

  auto keys = service.LoadAssetBundleSounds(bundle->get());
  ASSERT_TRUE(keys);
  EXPECT_EQ(*keys, std::vector<std::string>{"click"}) << "upper-case extensions are not sounds";
  SoundInstance click = service.Play("click");
  EXPECT_TRUE(click && click->IsPlaying());

  // Loading keys that are still held fails as a whole and names them. They have to be unloaded
  // before the same bundle can be loaded again.
  EXPECT_EQ(service.LoadAssetBundleSounds(bundle->get()), std::nullopt);
  EXPECT_TRUE(console.Has("Duplicated keys: click."));
  std::vector<std::string> none{"nothing"};
  service.UnloadAssetBundleSounds(&none);
  EXPECT_TRUE(console.Has("No sounds to unload!"));
  service.UnloadAssetBundleSounds(&*keys);
  EXPECT_TRUE(service.LoadAssetBundleSounds(bundle->get())) << "released keys load again";
}

TEST_F(AudioServiceTest, ARoutineLoadThatCannotReadASoundStillAnswers) {
  Testing::WriteZip(scratch / "bad.zip", {{"assets/sounds/click.wav", Testing::Wav(441, 0.5f)},
                                          {"assets/sounds/broken.wav", "not a sound"}});
  auto bundle = ::Engine::Bundle::OpenFile(scratch / "bad.zip");
  ASSERT_TRUE(bundle);
  int answers = 0;
  // Starts as an empty list, not as nullopt, so the final nullopt can only have come from the
  // callback.
  std::optional<std::vector<std::string>> got{std::vector<std::string>{}};
  service.LoadAssetBundleSoundsAsync(bundle->get(), [&](auto keys) {
    ++answers;
    got = keys;
  });
  Frames(5);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(got, std::nullopt);
  // One unreadable sound fails the whole load: the good "click" clip isn't kept either.
  EXPECT_TRUE(service.BundleSoundLoader()->LoadedAudioClips().empty());
}

TEST_F(AudioServiceTest, DeinitializingStopsSoundsAndRemovesTheEngineObjects) {
  SoundInstance music = service.Play("music");
  ASSERT_NE(scenes.Find("Tarvello.Audio.AudioSourceObjectPoolRoot"), nullptr);
  service.Deinitialize();
  // The lookups follow one frame, so the objects need not be gone at the moment Deinitialize
  // returns.
  Frame();
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_EQ(scenes.Find("Tarvello.Audio.AudioSourceObjectPoolRoot"), nullptr);
  EXPECT_EQ(scenes.Find("Supervisor"), nullptr);
}

TEST_F(AudioServiceTest, PlayingFromAStartTimeAndFadingAnInstanceOut) {
  SoundInstance late = service.Play("music", 1.5f);
  ASSERT_TRUE(late);
  EXPECT_NEAR(late->Time(), 1.5f, 0.01f);
  // A negative start time is treated as 0.
  SoundInstance early = service.Play("music", -2.0f);
  EXPECT_NEAR(early->Time(), 0.0f, 0.01f);
  early->Stop();

  late->SetVolume(0.6f);
  late->FadeOut(1.0f);
  // Half of a one-second fade from 0.6 leaves 0.3 on the source. The fade lowers only the source's
  // level; the instance's own volume stays 0.6 and serves the next play.
  Frames(30);
  EXPECT_NEAR(OwnVolume(late), 0.3f, 0.03f);
  EXPECT_TRUE(late->IsPlaying());
  Frames(32);
  EXPECT_FALSE(late->IsPlaying());
  EXPECT_FLOAT_EQ(late->Volume(), 0.6f) << "a later play is heard at the old volume";
}

// The type's fade shows on the source itself: about 0.5 after 30 of 60 frames. The type counts as
// muted only once the fade has ended, and by then the source is at exactly 0. The way back takes
// 0.5 s, or 30 frames, and ends at exactly 1.
TEST_F(AudioServiceTest, ATypeFadeOutEndsBelowAFloorAndThenMutesTheType) {
  SoundInstance music = service.Play("music");
  service.SetMute(true, SoundType::Music, 1.0f);
  Frames(30);
  EXPECT_NEAR(OwnVolume(music), 0.5f, 0.04f);
  EXPECT_FALSE(service.IsMuted(SoundType::Music));
  Frames(35);
  EXPECT_TRUE(service.IsMuted(SoundType::Music));
  EXPECT_EQ(OwnVolume(music), 0.0f);
  service.SetMute(false, SoundType::Music, 0.5f);
  Frames(40);
  EXPECT_FALSE(service.IsMuted(SoundType::Music));
  EXPECT_FLOAT_EQ(OwnVolume(music), 1.0f);
}

TEST_F(AudioServiceTest, AStreamedSoundStartsWhenItsFileArrivesAndStaysInTheShippedFolder) {
  SoundInstance streamed = service.Play("streamed");
  ASSERT_TRUE(streamed);
  // Play returns before the file is loaded, so callers must expect a null clip until a frame has
  // passed.
  EXPECT_EQ(streamed->Clip(), nullptr);
  Frame();
  EXPECT_NE(streamed->Clip(), nullptr);
  EXPECT_TRUE(streamed->IsPlaying());
  EXPECT_GT(Heard(), 0.05f);

  // The target exists, so a null clip here means the path was refused, not that the file was
  // absent. The next case covers an absent file, which is logged by name.
  SoundInstance escape = service.Play("escape");
  Frames(2);
  EXPECT_EQ(escape->Clip(), nullptr) << "a path out of the shipped folder is refused";
  SoundInstance missing = service.Play("missing");
  Frames(2);
  EXPECT_EQ(missing->Clip(), nullptr);
  EXPECT_FALSE(missing->IsPlaying());
  EXPECT_TRUE(console.Has("nothing.wav"));
}

TEST_F(AudioFixture, ATypeWithoutADefaultVolumeStartsAtFullLevel) {
  Start(R"({"defaultSoundsTypesVolumes": [{"type": "Sfx", "volume": 0.5}]})");
  EXPECT_FLOAT_EQ(service.GetVolume(SoundType::Sfx), 0.5f);
  EXPECT_FLOAT_EQ(service.GetVolume(SoundType::Music), 1.0f);
  EXPECT_FLOAT_EQ(service.GetVolume(SoundType::Voice), 1.0f);
  EXPECT_FLOAT_EQ(service.GetVolume(), 1.0f);
}

// Needs no running service: the node is built straight from a null tree.
TEST(AudioConfigNode, AMissingSectionGivesTheDefaults) {
  auto node = Configuration::AudioConfigNode::FromPropertyTree(nullptr);
  EXPECT_EQ(node->audio3DPoolSize, 5);
  EXPECT_EQ(node->audioSourcePoolSize, 5);
  EXPECT_EQ(node->maximumFadeStepInFrames, 3);
  EXPECT_EQ(node->defaultSoundsTypesVolumes.size(), 3u);
  EXPECT_EQ(node->musicVolumeConfigurationKey, "musicVolume");
  EXPECT_TRUE(node->soundsData.empty());
  Configuration::SoundData sound;
  EXPECT_EQ(sound.sequenceOfPlay, Configuration::SequenceOfPlay::PlayOneSound);
  // The defaults differ: a sound key goes round its files, a group picks at random. The group
  // "tone" in kConfig relies on this default but has a single member, so its result is still
  // certain.
  EXPECT_EQ(Configuration::SoundGroupData{}.sequenceOfPlay,
            Configuration::SequenceOfPlay::PlayOneRandomSound);
  EXPECT_EQ(sound.soundSource, "Resources");
  EXPECT_EQ(sound.soundPlaybackData.priority, 128);
}

// Matching is case-sensitive and exact, so "a/b.OGG", a name without an extension and ".aiff" all
// give Unknown.
TEST(SupportedSoundFileTypes, MatchesExtensionsExactly) {
  struct Case {
    const char* path;
    AudioContainerType type;
  };
  for (auto [path, type] :
       {Case{"a/b.ogg", AudioContainerType::OggVorbis},
        Case{"a/b.OGG", AudioContainerType::Unknown}, Case{"a/b", AudioContainerType::Unknown},
        Case{"b.aiff", AudioContainerType::Unknown}, Case{"b.mp3", AudioContainerType::Mpeg}})
    EXPECT_EQ(SupportedSoundFileTypes::GetAudioType(path), type) << path;
}

TEST_F(AudioServiceTest, ASerializedEventPlaysTheSoundItsParameterNames) {
  auto& parameter = scene.CreateObject("Sound").AddComponent<SoundParameter>();
  parameter.soundKey = "music";
  Events::Event<> event;
  Events::EventAction<> action;
  action.actionType = Events::ActionType::Static;
  action.classType = "Tarvello.Audio.AudioCommands";
  action.classMethod = "Play";
  action.parameterType = Events::ParameterType::Component;
  action.parameters.parametersComponent = &parameter;
  // The action is copied into the event, so its fields have to be filled in before this line. The
  // component is held by pointer and must outlive Execute.
  event.actions = {action};
  event.Initialize();
  // Initialize alone starts nothing; the sound comes from Execute.
  EXPECT_LT(Heard(), 0.01f);
  event.Execute();
  Frames(2);
  EXPECT_GT(Heard(), 0.05f);
}

TEST_F(AudioServiceTest, KeepsWhereAFolderSoundWasFoundButNotThatOneWasMissing) {
  EXPECT_FALSE(service.LocateSound("sounds/late")) << "no such file yet";
  (void)::Engine::WriteBinaryFile(scratch / "res/sounds/late.wav", Testing::Wav(441.0f, 0.1f));
  const auto found = service.LocateSound("sounds/late");
  ASSERT_TRUE(found) << "a miss is not kept";
  EXPECT_EQ(found->name, "sounds/late.wav");
  EXPECT_EQ(found->bundle, nullptr);
  // Found once, the place is kept: a file beside it that the folder's order would put first is
  // not looked for again.
  (void)::Engine::WriteBinaryFile(scratch / "res/sounds/late.aif", Testing::Wav(441.0f, 0.1f));
  // The .aif file would win a fresh search, as the last lookup shows, so still getting the .wav
  // proves that the stored place was used.
  EXPECT_EQ(service.LocateSound("sounds/late")->name, "sounds/late.wav");
  // New resources are searched afresh.
  ::Engine::Resources other(scratch / "res");
  service.SetResources(&other);
  EXPECT_EQ(service.LocateSound("sounds/late")->name, "sounds/late.aif");
  // The local resources die when this body ends, before the fixture's destructor deinitializes the
  // service, so the service has to be pointed back at the fixture's own.
  service.SetResources(resources.get());
}

}  // namespace
}  // namespace Tarvello::Audio
