#pragma once

#include <optional>
#include <string>

namespace Tarvello::TesterGUI::Configuration::PrefsText {

// The invariant text a remembered tester value is stored as, and its reading back: a bool as
// "True" or "False", a number with a point and no grouping, a text as it is. A text that does
// not read as the type gives none.

std::string Write(bool value);
std::string Write(int value);
std::string Write(float value);
std::string Write(const std::string& value);

std::optional<bool> Read(const std::string& text, bool*);
std::optional<int> Read(const std::string& text, int*);
std::optional<float> Read(const std::string& text, float*);
std::optional<std::string> Read(const std::string& text, std::string*);

}  // namespace Tarvello::TesterGUI::Configuration::PrefsText
