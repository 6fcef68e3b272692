/*
 * Computes the range and averages of the frame times in the ring, skipping markers and empty slots
 * by taking positive values only.
 */
#include "framework/tester/fps/Buffer.h"

#include <algorithm>

namespace Tarvello::TesterGUI::FpsCounter {

FrameTimeBuffer::MinMax FrameTimeBuffer::GetMinMaxFromRange() const {
  bool any = false;
  MinMax found{0, 0};
  for (float value : buffer) {
    if (!(value > 0)) continue;  // markers and empty slots
    // The first positive value seeds both ends; starting from 0 would pin the minimum there.
    found.min = any ? std::min(found.min, value) : value;
    found.max = any ? std::max(found.max, value) : value;
    any = true;
  }
  return found;
}

float FrameTimeBuffer::GetAverageFrameTimeInBuffer() {
  const std::int32_t held = Count();
  float sum = 0;
  int counted = 0;
  for (std::int32_t i = 0; i < held; ++i)
    if ((*this)[i] > 0) {
      sum += (*this)[i];
      ++counted;
    }
  // Also kept in the public field, which changes only when this runs.
  averageInBuffer = counted ? sum / static_cast<float>(counted) : 0;
  return averageInBuffer;
}

float FrameTimeBuffer::GetAverageFrameTime(std::int32_t steps) const {
  const std::int32_t held = Count();
  float sum = 0;
  int counted = 0;
  // Markers use up steps: for 0.01, 0.03, -1 and two steps, the result is 0.03.
  for (std::int32_t i = 0; i < std::min(steps, held); ++i) {
    const float value = (*this)[held - 1 - i];
    if (value > 0) {
      sum += value;
      ++counted;
    }
  }
  return counted ? sum / static_cast<float>(counted) : 0;
}

}  // namespace Tarvello::TesterGUI::FpsCounter
