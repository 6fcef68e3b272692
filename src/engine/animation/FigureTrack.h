#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Handle.h"
#include "base/Signal.h"
#include "engine/animation/FigureData.h"

namespace Engine {

class FigureTrack;

/// One clip as it plays, or is waiting to play, on a figure's track. The fields without logic are
/// plain and writable: `trackTime` (seconds into the clip, loops included), `delay` (seconds
/// before it starts: queued entries count it on the previous entry's track time), `trackEnd`
/// (from that track time on the pose holds; a clip played once ends at its end, a looping one
/// never), `timeScale` and `mixDuration` (seconds over which it blends in from what played
/// before). Handles to an entry read null once the track has dropped it.
class TrackEntry : public Base::Trackable {
 public:
  /// The clip's name; empty for the empty clip, which returns the figure to its rest pose.
  const std::string& ClipName() const;
  bool Loop() const { return loop; }
  /// One run of the clip: its duration.
  float AnimationEnd() const { return clip ? clip->duration : 0; }
  /// The clip has played to its end at least once.
  bool IsComplete() const { return trackTime >= AnimationEnd(); }
  float MixTime() const { return mixTime; }

  float trackTime = 0;
  float delay = 0;
  float trackEnd = 0;
  float timeScale = 1;
  float mixDuration = 0;

 private:
  friend class FigureTrack;
  float SampleTime() const;

  const FigureClip* clip = nullptr;
  bool loop = false;
  float mixTime = 0;
  bool completedOnce = false;
  std::vector<int> trackBones;  // bone index for each of the clip's tracks, -1 for none
  std::vector<int> keySlots;    // bone index for each attachment key, -1 for none
  std::shared_ptr<TrackEntry> mixingFrom;
};

/// The pose of every bone of a figure, and what each bone's slot shows (null: nothing). A clip
/// shows the rest attachment in every slot it has no key for; while clips blend, the attachments
/// of the newest one that is at least halfway in show, and before that the ones a newer clip has
/// keyed by its own time.
struct FigurePose {
  std::vector<BonePose> bones;
  std::vector<const std::string*> attachments;
};

/// Plays a figure's clips one after another on a single track. Setting a clip replaces what
/// plays (and what is queued), blending from the old pose over the mix duration chosen by the
/// table of mixes; queued clips follow on their delay. The empty clip blends back to the rest
/// pose. `Completed` is raised each time an entry plays its clip to the end (every loop of a
/// looping one); its handlers may set or queue clips.
///
/// Steady state allocates nothing: poses and scratch buffers keep their size.
class FigureTrack {
 public:
  /// Seconds to blend between clips that have no mix of their own.
  float defaultMix = 0;

  Base::Signal<TrackEntry&> Completed;

  /// Binds the data the clips come from and clears the track; the data must outlive the track.
  void SetData(const FigureData* data);
  const FigureData* Data() const { return data; }

  void SetMix(std::string_view from, std::string_view to, float seconds);
  float MixFor(std::string_view from, std::string_view to) const;

  /// Plays a clip now; a null handle when the data has no such clip.
  Base::Handle<TrackEntry> SetAnimation(std::string_view clip, bool loop);
  /// Queues a clip after the last entry. A positive delay counts from that entry's start; zero or
  /// less counts from its end, so 0 starts the clip when the previous one ends.
  Base::Handle<TrackEntry> AddAnimation(std::string_view clip, bool loop, float delay);
  Base::Handle<TrackEntry> SetEmptyAnimation(float mixDuration);
  Base::Handle<TrackEntry> AddEmptyAnimation(float mixDuration, float delay);
  /// Drops every entry at once: the rest pose shows.
  void Clear();

  /// The entry that plays now; null when the track is empty.
  Base::Handle<TrackEntry> Current() const;

  void Update(float deltaSeconds);
  /// Writes the blended pose; `pose` keeps its buffers between calls.
  void Apply(FigurePose& pose);

 private:
  struct Mix {
    std::string from, to;
    float seconds;
  };

  std::shared_ptr<TrackEntry> MakeEntry(const FigureClip* clip, bool loop);
  Base::Handle<TrackEntry> Queue(std::shared_ptr<TrackEntry> entry, float delay);
  Base::Handle<TrackEntry> Replace(std::shared_ptr<TrackEntry> entry);
  void CheckComplete(const std::shared_ptr<TrackEntry>& entry, float previousTime);
  void Sample(const TrackEntry& entry, std::vector<BonePose>& bones,
              std::vector<const std::string*>& attachments) const;

  const FigureData* data = nullptr;
  std::vector<Mix> mixes;
  std::shared_ptr<TrackEntry> current;
  std::vector<std::shared_ptr<TrackEntry>> queue;
  std::vector<BonePose> scratchBones;
  std::vector<const std::string*> scratchAttachments;
  std::vector<const TrackEntry*> chain;
};

}  // namespace Engine
