/*
 * Plays clips one after another on a single track and cross-fades between them. The current entry
 * heads a chain of older entries, linked by mixingFrom, that still blend out beneath it; later
 * entries wait in a queue. Update moves time forward, raises Completed, starts queued entries and
 * drops finished blends, while Apply turns the chain into a pose. Entries point into the figure
 * data without owning it, so the data must outlive them or be replaced through SetData.
 */
#include "engine/animation/FigureTrack.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

constexpr float never = std::numeric_limits<float>::max();
// Entries blending into each other at once, at most: older ones are dropped.
constexpr int maxMixDepth = 3;

const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}

// Gives how far an entry has blended in: 0.1 s into a 0.4 s mix is 0.25. An entry with no mix time
// counts as fully in at once.
float MixShare(const TrackEntry& entry) {
  if (!(entry.mixDuration > 0)) return 1;
  return std::clamp(entry.MixTime() / entry.mixDuration, 0.0f, 1.0f);
}

}  // namespace

const std::string& TrackEntry::ClipName() const { return clip ? clip->name : EmptyName(); }

// Maps track time to a time inside the clip. For a 2 s clip at track time 5, a loop with no end
// samples 1 and a single run holds at 2. A loop whose trackEnd is 4 holds at 2 from then on, where
// the remainder alone would give 0.
float TrackEntry::SampleTime() const {
  const float duration = AnimationEnd();
  float time = std::clamp(trackTime, 0.0f, std::max(0.0f, trackEnd));
  // Also keeps a zero length away from the remainder below.
  if (duration <= 0) return 0;
  if (!loop) return std::min(time, duration);
  if (time >= trackEnd && time > 0) {
    // Holding at the end of a loop shows the loop's last frame, not its first.
    float within = std::fmod(time, duration);
    return within == 0 ? duration : within;
  }
  return std::fmod(time, duration);
}

void FigureTrack::SetData(const FigureData* newData) {
  // Entries point to clips in the old data, so they go before the pointer changes.
  Clear();
  data = newData;
}

// The pair has a direction: a mix from one clip to another does not cover the way back. Setting a
// pair again overwrites its time.
void FigureTrack::SetMix(std::string_view from, std::string_view to, float seconds) {
  for (Mix& mix : mixes) {
    if (mix.from == from && mix.to == to) {
      mix.seconds = seconds;
      return;
    }
  }
  mixes.push_back({std::string(from), std::string(to), seconds});
}

float FigureTrack::MixFor(std::string_view from, std::string_view to) const {
  for (const Mix& mix : mixes) {
    if (mix.from == from && mix.to == to) return mix.seconds;
  }
  return defaultMix;
}

std::shared_ptr<TrackEntry> FigureTrack::MakeEntry(const FigureClip* clip, bool loop) {
  auto entry = std::make_shared<TrackEntry>();
  entry->clip = clip;
  entry->loop = loop;
  // Loops and empty entries have no end of their own and run until something replaces them.
  entry->trackEnd = loop || !clip ? never : clip->duration;
  if (clip && data) {
    entry->trackBones.reserve(clip->tracks.size());
    // Bone indices are looked up once here and stored in the order of the clip's tracks, so Sample
    // can match the two lists by position. A bone that is not found is stored as -1 and skipped
    // there.
    for (const BoneTrack& track : clip->tracks)
      entry->trackBones.push_back(data->FindBone(track.bone));
    entry->keySlots.reserve(clip->attachments.size());
    for (const AttachmentKey& key : clip->attachments) {
      int bone = -1;
      // The key goes to the first bone with that slot; further bones sharing the slot name are not
      // changed by it.
      for (std::size_t i = 0; i < data->bones.size() && bone < 0; ++i) {
        if (!data->bones[i].slot.empty() && data->bones[i].slot == key.slot)
          bone = static_cast<int>(i);
      }
      entry->keySlots.push_back(bone);
    }
  }
  return entry;
}

Base::Handle<TrackEntry> FigureTrack::Replace(std::shared_ptr<TrackEntry> entry) {
  if (current) {
    // The old entry plays on underneath while the new one blends in.
    int depth = 1;
    // The new entry counts as the first level. If the current entry C already blends over B and B
    // over A, adding D cuts A off and leaves D, C, B.
    for (TrackEntry* from = current.get(); from->mixingFrom; from = from->mixingFrom.get()) {
      if (++depth >= maxMixDepth) {
        from->mixingFrom.reset();
        break;
      }
    }
    entry->mixingFrom = std::move(current);
  }
  current = std::move(entry);
  return Base::Handle<TrackEntry>(current.get());
}

Base::Handle<TrackEntry> FigureTrack::SetAnimation(std::string_view name, bool loop) {
  const FigureClip* clip = data ? data->FindClip(name) : nullptr;
  if (!clip) return {};
  auto entry = MakeEntry(clip, loop);
  // The mix time is read while the old entry is still current. With nothing playing there is
  // nothing to blend from, so the clip starts at full share.
  entry->mixDuration = current ? MixFor(current->ClipName(), name) : 0;
  // Cleared only once the clip is known to exist; an unknown name leaves both the playing clip and
  // the queue as they were.
  queue.clear();
  return Replace(std::move(entry));
}

Base::Handle<TrackEntry> FigureTrack::SetEmptyAnimation(float mixDuration) {
  // An entry without a clip samples the rest pose, so the figure blends back to rest.
  auto entry = MakeEntry(nullptr, false);
  entry->mixDuration = std::max(0.0f, mixDuration);
  queue.clear();
  return Replace(std::move(entry));
}

Base::Handle<TrackEntry> FigureTrack::Queue(std::shared_ptr<TrackEntry> entry, float delay) {
  // On an idle track the entry becomes current at once, and Update counts its delay down before
  // the clip moves. In the queue the delay means something else: the track time of the entry
  // before it at which this one starts.
  if (!current) {
    entry->delay = std::max(0.0f, delay);
    entry->mixDuration = 0;
    current = std::move(entry);
    return Base::Handle<TrackEntry>(current.get());
  }
  const TrackEntry& last = queue.empty() ? *current : *queue.back();
  // A positive delay is used as it is; zero or less counts back from the end of the entry before.
  // After a 2 s clip, -0.5 gives a start at 1.5 and -3 gives 0.
  entry->delay = delay > 0 ? delay : std::max(0.0f, last.AnimationEnd() + delay);
  queue.push_back(std::move(entry));
  return Base::Handle<TrackEntry>(queue.back().get());
}

Base::Handle<TrackEntry> FigureTrack::AddAnimation(std::string_view name, bool loop, float delay) {
  const FigureClip* clip = data ? data->FindClip(name) : nullptr;
  if (!clip) return {};
  auto entry = MakeEntry(clip, loop);
  const TrackEntry* last = queue.empty() ? current.get() : queue.back().get();
  entry->mixDuration = last ? MixFor(last->ClipName(), name) : 0;
  return Queue(std::move(entry), delay);
}

Base::Handle<TrackEntry> FigureTrack::AddEmptyAnimation(float mixDuration, float delay) {
  auto entry = MakeEntry(nullptr, false);
  entry->mixDuration = std::max(0.0f, mixDuration);
  auto handle = Queue(entry, delay);
  entry->mixDuration = std::max(0.0f, mixDuration);  // also when it went straight to the track
  return handle;
}

void FigureTrack::Clear() {
  queue.clear();
  current.reset();
}

Base::Handle<TrackEntry> FigureTrack::Current() const {
  return Base::Handle<TrackEntry>(current.get());
}

// Raises Completed when the last step crossed an end. A 2 s loop going from 3.5 to 4.1 passes from
// round 1 to round 2 and completes; a step over several ends still raises it once. Both times are
// capped at trackEnd, so a held entry does not complete again.
void FigureTrack::CheckComplete(const std::shared_ptr<TrackEntry>& entry, float previousTime) {
  const float duration = entry->AnimationEnd();
  const float now = std::min(entry->trackTime, entry->trackEnd);
  previousTime = std::min(previousTime, entry->trackEnd);
  bool completed = false;
  if (duration <= 0) {
    // A clip without length has no end to cross, so the flag limits it to one event.
    completed = !entry->completedOnce;
  } else if (entry->loop) {
    completed = std::floor(now / duration) > std::floor(previousTime / duration);
  } else {
    completed = previousTime < duration && now >= duration;
  }
  if (!completed) return;
  entry->completedOnce = true;
  std::shared_ptr<TrackEntry> keep = entry;  // a handler may replace it
  Completed.Raise(*keep);
}

void FigureTrack::Update(float deltaSeconds) {
  if (!current || !(deltaSeconds > 0)) return;
  // This copy keeps the entry alive if a completion handler replaces or clears the current one.
  std::shared_ptr<TrackEntry> entry = current;
  float step = deltaSeconds * entry->timeScale;
  if (entry->delay > 0) {
    // Only the part of the step beyond the delay moves the clip: a delay of 0.2 and a step of 0.5
    // leave 0.3.
    const float waited = std::min(entry->delay, step);
    entry->delay -= waited;
    step -= waited;
  }
  for (TrackEntry* from = entry->mixingFrom.get(); from; from = from->mixingFrom.get()) {
    // Older entries keep moving while they fade out. Mix time ignores timeScale, so slowing a clip
    // does not lengthen its cross-fade.
    from->trackTime += deltaSeconds * from->timeScale;
    from->mixTime += deltaSeconds;
  }
  entry->mixTime += deltaSeconds;
  const float previous = entry->trackTime;
  entry->trackTime += step;
  CheckComplete(entry, previous);
  if (current != entry) return;  // a completion handler set something new

  // A long step may start several queued entries, each measured against the one before it.
  while (!queue.empty() && current->trackTime >= queue.front()->delay) {
    std::shared_ptr<TrackEntry> next = queue.front();
    queue.erase(queue.begin());
    // Time past the planned start is handed on, so no time is lost: a start at 1.5 reached at 1.6
    // begins the next clip at 0.1.
    const float carried = current->trackTime - next->delay;
    // Once the entry is current, Update would read a remaining delay as time still to wait.
    next->delay = 0;
    next->trackTime = carried;
    next->mixTime = carried;
    Replace(next);
    // The carried time alone may already reach the end of a short clip.
    CheckComplete(next, 0);
    if (current != next) return;
  }
  for (TrackEntry* from = current.get(); from->mixingFrom;) {
    // A fully blended entry hides everything beneath it, so the rest of its chain can go.
    if (MixShare(*from) >= 1) {
      from->mixingFrom.reset();
      break;
    }
    from = from->mixingFrom.get();
  }
}

void FigureTrack::Sample(const TrackEntry& entry, std::vector<BonePose>& bones,
                         std::vector<const std::string*>& attachments) const {
  for (std::size_t i = 0; i < data->bones.size(); ++i) {
    // Every bone restarts from rest, so nothing stays in the reused lists from the entry sampled
    // before.
    bones[i] = data->bones[i].rest;
    attachments[i] = &data->bones[i].attachment;
  }
  if (!entry.clip) return;
  const float time = entry.SampleTime();
  const FigureClip& clip = *entry.clip;
  for (std::size_t k = 0; k < clip.tracks.size() && k < entry.trackBones.size(); ++k) {
    const int bone = entry.trackBones[k];
    if (bone < 0) continue;
    const BoneTrack& track = clip.tracks[k];
    BonePose& pose = bones[static_cast<std::size_t>(bone)];
    if (track.x.Length()) pose.position.x += track.x.Evaluate(time);
    if (track.y.Length()) pose.position.y += track.y.Evaluate(time);
    if (track.rotation.Length()) pose.rotation += track.rotation.Evaluate(time);
    if (track.scaleX.Length()) pose.scale.x *= track.scaleX.Evaluate(time);
    if (track.scaleY.Length()) pose.scale.y *= track.scaleY.Evaluate(time);
  }
  for (std::size_t k = 0; k < clip.attachments.size() && k < entry.keySlots.size(); ++k) {
    const AttachmentKey& key = clip.attachments[k];
    // Relies on time order. A later key for the same slot overwrites an earlier one, so with keys
    // at 0 and 1 a time of 1.5 shows the second.
    if (key.time > time) break;
    const int bone = entry.keySlots[k];
    if (bone >= 0) attachments[static_cast<std::size_t>(bone)] = &key.attachment;
  }
}

void FigureTrack::Apply(FigurePose& pose) {
  const std::size_t count = data ? data->bones.size() : 0;
  pose.bones.resize(count);
  pose.attachments.resize(count);
  // With nothing playing this rest pose is the result.
  for (std::size_t i = 0; i < count; ++i) {
    pose.bones[i] = data->bones[i].rest;
    pose.attachments[i] = &data->bones[i].attachment;
  }
  if (!current || !count) return;
  chain.clear();
  for (const TrackEntry* entry = current.get(); entry; entry = entry->mixingFrom.get())
    chain.push_back(entry);
  scratchBones.resize(count);
  scratchAttachments.resize(count);
  // Oldest first: each newer entry blends over what the older ones made.
  for (std::size_t c = chain.size(); c-- > 0;) {
    const TrackEntry& entry = *chain[c];
    Sample(entry, scratchBones, scratchAttachments);
    // The oldest entry has nothing beneath it and is taken whole, whatever its own mix time says.
    // A newer one at share 0.25 that turns a bone to 40 degrees over an older 0 gives 10.
    const float share = c == chain.size() - 1 ? 1 : MixShare(entry);
    for (std::size_t i = 0; i < count; ++i)
      pose.bones[i] = BonePose::Blend(pose.bones[i], scratchBones[i], share);
    // Attachments cannot be blended, so the newer entry's full set takes over at the halfway
    // point. Before that only the slots its clip has keyed so far change.
    if (share >= 0.5f) {
      pose.attachments = scratchAttachments;
    } else if (entry.clip) {
      // What a clip keys itself shows from its start: a mood it sets (a smile, a mark over the
      // head) does not wait for its pose to blend halfway in, under the old clip's face.
      const float time = entry.SampleTime();
      const FigureClip& clip = *entry.clip;
      for (std::size_t k = 0; k < clip.attachments.size() && k < entry.keySlots.size(); ++k) {
        const AttachmentKey& key = clip.attachments[k];
        if (key.time > time) break;
        if (const int bone = entry.keySlots[k]; bone >= 0)
          pose.attachments[static_cast<std::size_t>(bone)] = &key.attachment;
      }
    }
  }
}

}  // namespace Engine
