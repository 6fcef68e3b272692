#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Tarvello::TesterGUI::Output {

/// A fixed ring of samples read as a list from the oldest (position 0) to the newest (position
/// `length` - 1); before it is full, positions are slots. A position outside the ring is first
/// brought into it by one turn (-1 is the last slot). A size below 1 makes a ring of one.
template <typename T>
class Buffer {
 public:
  explicit Buffer(std::int32_t size)
      : length(size < 1 ? 1 : size), buffer(static_cast<std::size_t>(length)) {}

  void Add(T value) {
    buffer[static_cast<std::size_t>(writeIndex)] = value;
    writeIndex = (writeIndex + 1) % length;
    lastAddedValue = value;
    ++totalSamples;
  }
  const T& operator[](std::int32_t position) const {
    return buffer[static_cast<std::size_t>(Slot(position))];
  }
  std::int32_t Count() const { return totalSamples < length ? totalSamples : length; }
  std::int32_t Length() const { return length; }
  std::int32_t TotalSamples() const { return totalSamples; }
  std::int32_t WriteIndex() const { return writeIndex; }
  const T& LastAddedValue() const { return lastAddedValue; }
  void Clear() {
    writeIndex = 0;
    totalSamples = 0;
    for (T& slot : buffer) slot = T{};
  }

 protected:
  std::int32_t Slot(std::int32_t position) const {
    position %= length;
    if (position < 0) position += length;
    if (totalSamples <= length) return position;
    return (position + writeIndex) % length;
  }

  std::int32_t length;
  std::vector<T> buffer;
  std::int32_t writeIndex = 0;
  std::int32_t totalSamples = 0;
  T lastAddedValue{};
};

}  // namespace Tarvello::TesterGUI::Output

namespace Tarvello::TesterGUI::FpsCounter {

/// Frame durations in seconds; the value -1 marks a moment and is no duration.
class FrameTimeBuffer : public Output::Buffer<float> {
 public:
  static constexpr float SpecialMarkerValue = -1;
  using Buffer::Buffer;

  struct MinMax {
    float min, max;
  };
  /// The shortest and longest positive durations; with none, both 0.
  MinMax GetMinMaxFromRange() const;
  /// The mean of the positive durations among the entries held.
  float GetAverageFrameTimeInBuffer();
  /// The mean of the newest `steps` positive durations; 0 with none.
  float GetAverageFrameTime(std::int32_t steps) const;
  float GetLastValue() const { return lastAddedValue; }

  float averageInBuffer = 0;
};

}  // namespace Tarvello::TesterGUI::FpsCounter
