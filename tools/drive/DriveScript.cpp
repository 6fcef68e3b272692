#include "drive/DriveScript.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <random>
#include <sstream>
#include <string_view>
#include <vector>

#include "drive/DriveHost.h"

namespace Drive {

namespace {

constexpr int DragSteps = 10;
constexpr double MonkeyLongestWait = 2.0;

constexpr const char* UpgradesButton = "LevelSelect/Frame/Body/Upgrades/Open";
constexpr const char* LevelSelectPlay = "LevelSelect/Frame/Body/Stage/Play";
constexpr const char* UpgradeConfirm = "UIRestaurantUpgradePopup/Frame/Body/Upgrade";
/// A restaurant's upgrades screen is named for it ("sf.r1_pancake_cafe_upgrades"); each card
/// under its body shows its next upgrade's price as a label.
constexpr std::string_view UpgradesScreenSuffix = "_upgrades/Frame/Body/";
constexpr std::string_view PriceLabel = "/Caption/Price/Value";
/// More purchases than a screen has cards would mean a price that never changes.
constexpr int MostPurchases = 12;
/// The map's button to the city selection, and its button to the next level, which shows once a
/// city's map is up.
constexpr const char* CitySelectionButton = "ButtonTravel";
constexpr const char* MapPlayButton = "NextLevelButton";
/// Loading another city's map and its pictures takes the game some seconds.
constexpr double TravelSeconds = 60;

/// True when a state line says the player is on the map of `city`.
bool OnMapOf(const std::string& state, const std::string& city) {
  return state.find("\"state\":\"CityState\"") != std::string::npos &&
         state.find("\"city\":\"" + city + "\"") != std::string::npos;
}

/// The whole number of `key` in a state line; 0 when it has none.
long StateNumber(const std::string& state, std::string_view key) {
  const std::string field = "\"" + std::string(key) + "\":";
  const std::size_t at = state.find(field);
  if (at == std::string::npos) return 0;
  long value = 0;
  const char* begin = state.data() + at + field.size();
  std::from_chars(begin, state.data() + state.size(), value);
  return value;
}

/// A card on an upgrades screen: its path from the screen on, and its price.
struct UpgradeOffer {
  std::string card;
  long price = 0;
};

/// The cards the tree shows with a price: the screen's name on, so that a name search finds them.
std::vector<UpgradeOffer> PricedCards(const std::vector<TreeEntry>& tree) {
  std::vector<UpgradeOffer> offers;
  for (const TreeEntry& entry : tree) {
    const std::string_view path = entry.path;
    if (!path.ends_with(PriceLabel)) continue;
    const std::size_t body = path.find(UpgradesScreenSuffix);
    if (body == std::string_view::npos) continue;
    const std::string_view card = path.substr(0, path.size() - PriceLabel.size());
    if (card.find('/', body + UpgradesScreenSuffix.size()) != std::string_view::npos) continue;
    long price = 0;
    const char* end = entry.text.data() + entry.text.size();
    auto [stop, error] = std::from_chars(entry.text.data(), end, price);
    if (error != std::errc() || stop != end || entry.text.empty()) continue;
    // From the start of the screen's name: the segment after the last '/' before it.
    const std::size_t screen = path.rfind('/', body);
    offers.push_back(
        {std::string(card.substr(screen == std::string_view::npos ? 0 : screen + 1)), price});
  }
  return offers;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream stream(line);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

/// The rest of `line` after its first `count` words, as typed (texts may hold blanks).
std::string Rest(const std::string& line, int count) {
  std::size_t at = 0;
  for (int i = 0; i < count; ++i) {
    at = line.find_first_not_of(" \t", at);
    at = line.find_first_of(" \t", at);
    if (at == std::string::npos) return {};
  }
  at = line.find_first_not_of(" \t", at);
  return at == std::string::npos ? std::string() : line.substr(at);
}

bool ParseNumber(const std::string& word, double& value) {
  const char* end = word.data() + word.size();
  auto [stop, error] = std::from_chars(word.data(), end, value);
  return error == std::errc() && stop == end && std::isfinite(value);
}

bool ParseCount(const std::string& word, int& value) {
  const char* end = word.data() + word.size();
  auto [stop, error] = std::from_chars(word.data(), end, value);
  return error == std::errc() && stop == end && value >= 0;
}

}  // namespace

bool DriveScript::Run(std::istream& input, std::ostream& output) {
  bool succeeded = true;
  for (std::string line; !quit && std::getline(input, line);) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    if (line.back() == '\r') line.pop_back();
    std::string failure;
    try {
      failure = Execute(line, output);
    } catch (const std::exception& error) {
      failure = std::string("exception: ") + error.what();
    }
    if (std::optional<std::string> breach = host.TakeBreach())
      failure = *breach + (failure.empty() ? "" : "; and then: " + failure);
    if (failure.empty()) {
      output << "ok\n";
    } else {
      output << "error: " << failure << '\n';
      succeeded = false;
    }
    output.flush();
  }
  if (!quit) host.Quit();
  return succeeded;
}

std::string DriveScript::Execute(const std::string& line, std::ostream& output) {
  const std::vector<std::string> words = Words(line);
  const std::string& command = words.at(0);
  const std::size_t arguments = words.size() - 1;
  auto number = [&](std::size_t index, double& value) {
    return index < words.size() && ParseNumber(words[index], value);
  };
  auto usage = [&](const char* form) { return "usage: " + command + " " + form; };

  if (command == "wait") {
    double seconds = 0;
    if (arguments != 1 || !number(1, seconds) || seconds < 0) return usage("SECONDS");
    host.Run(seconds);
    return {};
  }
  if (command == "until" || command == "gone") {
    double seconds = MaxWaitSeconds;
    if (arguments < 1 || arguments > 2 || (arguments == 2 && !number(2, seconds)) || seconds < 0)
      return usage("NAME [SECONDS]");
    return WaitFor(words[1], std::min(seconds, MaxWaitSeconds), command == "until");
  }
  if (command == "tap") {
    if (arguments != 1) return usage("NAME");
    return TapName(words[1]);
  }
  if (command == "tap-at") {
    double x = 0, y = 0;
    if (arguments != 2 || !number(1, x) || !number(2, y)) return usage("X Y");
    Tap(static_cast<float>(x), static_cast<float>(y));
    return {};
  }
  if (command == "drag") {
    // A held path through two points or more: X Y X Y [X Y ...].
    if (arguments < 4 || arguments % 2 != 0) return usage("X Y X Y [X Y ...]");
    std::vector<float> path;
    for (std::size_t i = 1; i <= arguments; ++i) {
      double value = 0;
      if (!number(i, value)) return usage("X Y X Y [X Y ...]");
      path.push_back(static_cast<float>(value));
    }
    DragPath(path);
    return {};
  }
  if (command == "key") {
    if (arguments != 1) return usage("NAME");
    if (!host.Key(words[1])) return "no key is named " + words[1];
    host.Step();
    return {};
  }
  if (command == "tree") {
    if (arguments != 0) return usage("");
    for (const TreeEntry& entry : host.Tree())
      output << entry.path << ' ' << std::lround(entry.rect.x) << ' ' << std::lround(entry.rect.y)
             << ' ' << std::lround(entry.rect.width) << ' ' << std::lround(entry.rect.height)
             << (entry.text.empty() ? "" : " \"" + entry.text + "\"") << '\n';
    return {};
  }
  if (command == "marks") {
    return host.LessonMarks(Rest(line, 1), output);
  }
  if (command == "fit") {
    if (arguments != 0) return usage("");
    return host.ScreenFit(output);
  }
  if (command == "expect") {
    if (arguments < 1) return usage("NAME TEXT");
    const std::string expected = Rest(line, 2);
    const auto shown = host.TextOf(words[1]);
    if (!shown) return words[1] + " shows no text";
    if (*shown != expected) return words[1] + " shows \"" + *shown + "\"";
    return {};
  }
  if (command == "shot") {
    if (arguments != 1) return usage("FILE");
    if (auto failure = host.Shot(words[1])) return *failure;
    return {};
  }
  if (command == "state") {
    if (arguments != 0) return usage("");
    output << host.State() << '\n';
    return {};
  }
  if (command == "skip-time") {
    double seconds = 0;
    if (arguments != 1 || !number(1, seconds) || seconds < 0) return usage("SECONDS");
    host.SkipTime(seconds);
    return {};
  }
  if (command == "network") {
    if (arguments != 1 || (words[1] != "on" && words[1] != "off")) return usage("on|off");
    host.SetNetwork(words[1] == "on");
    return {};
  }
  if (command == "pause" || command == "resume") {
    if (arguments != 0) return usage("");
    command == "pause" ? host.Pause() : host.Resume();
    host.Step();
    return {};
  }
  if (command == "monkey") {
    int count = 0;
    if (arguments != 1 || !ParseCount(words[1], count)) return usage("N");
    return Monkey(count);
  }
  if (command == "buy-upgrades") {
    if (arguments != 0) return usage("");
    return BuyRecommendedUpgrades(output);
  }
  if (command == "enter") {
    if (arguments != 1) return usage("STATE");
    return host.EnterState(words[1]);
  }
  if (command == "open") {
    if (arguments != 1) return usage("WINDOW");
    return host.OpenWindow(words[1]);
  }
  if (command == "travel-on") {
    if (arguments != 0) return usage("");
    return TravelOn();
  }
  if (command == "autoplay") {
    int count = 0;
    if (arguments < 1 || arguments > 2 || !ParseCount(words[1], count)) return usage("N [NAME]");
    if (auto failure = host.Autoplay(count, arguments == 2 ? words[2] : std::string(), output))
      return *failure;
    return {};
  }
  if (command == "kill-at-write" || command == "writes") {
    const std::string uncounted = command + ": the save's writes are not counted (--count-writes)";
    if (command == "writes") {
      if (arguments != 0) return usage("");
      const std::optional<int> made = host.WritesMade();
      if (!made) return uncounted;
      output << "writes " << *made << '\n';
      return {};
    }
    int step = 0;
    if (arguments != 1 || !ParseCount(words[1], step)) return usage("N");
    if (!host.KillAtWrite(step)) return uncounted;
    return {};
  }
  if (command == "quit") {
    if (arguments != 0) return usage("");
    host.Quit();
    quit = true;
    return {};
  }
  return "unknown command " + command;
}

std::string DriveScript::WaitFor(const std::string& name, double seconds, bool visible) {
  for (double waited = 0;; waited += StepSeconds) {
    if (host.FindVisible(name).has_value() == visible) return {};
    if (waited >= seconds) break;
    host.Step();
  }
  std::ostringstream why;
  why << name << (visible ? " did not appear" : " did not go") << " within " << seconds << " s";
  return why.str();
}

std::string DriveScript::TapName(const std::string& name) {
  std::string why;
  const std::optional<ScreenPoint> point = host.TapPoint(name, why);
  if (!point) return why;
  Tap(point->x, point->y);
  return {};
}

void DriveScript::Tap(float x, float y) {
  host.PointerDown(x, y);
  host.Step();
  host.PointerUp(x, y);
  host.Step();
}

void DriveScript::Drag(float fromX, float fromY, float toX, float toY) {
  DragPath({fromX, fromY, toX, toY});
}

void DriveScript::DragPath(const std::vector<float>& path) {
  host.PointerDown(path[0], path[1]);
  host.Step();
  for (std::size_t at = 2; at + 1 < path.size(); at += 2) {
    const float fromX = path[at - 2], fromY = path[at - 1], toX = path[at], toY = path[at + 1];
    for (int step = 1; step <= DragSteps; ++step) {
      const float t = static_cast<float>(step) / DragSteps;
      host.PointerMove(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t);
      host.Step();
    }
  }
  host.PointerUp(path[path.size() - 2], path.back());
  host.Step();
}

std::string DriveScript::BuyRecommendedUpgrades(std::ostream& output) {
  constexpr double OpenSeconds = 2, PopupSeconds = 10, SettleSeconds = 1;
  // Before the upgrades are open to the player the level select has no such button.
  if (!host.FindVisible(UpgradesButton)) return {};
  if (std::string failure = TapName(UpgradesButton); !failure.empty()) return failure;
  host.Run(OpenSeconds);
  for (int bought = 0; bought < MostPurchases; ++bought) {
    const long coins = StateNumber(host.State(), "coins");
    const UpgradeOffer* best = nullptr;
    const std::vector<UpgradeOffer> offers = PricedCards(host.Tree());
    for (const UpgradeOffer& offer : offers) {
      if (offer.price > coins || (best && offer.price >= best->price)) continue;
      // The recommended mark is a picture, which the tree does not list.
      if (host.FindVisible(offer.card + "/Recommended")) best = &offer;
    }
    if (!best || !TapName(best->card).empty()) break;
    if (!WaitFor(UpgradeConfirm, PopupSeconds, true).empty()) break;
    host.Run(SettleSeconds);
    if (!TapName(UpgradeConfirm).empty()) break;
    if (std::string failure = WaitFor(UpgradeConfirm, PopupSeconds, false); !failure.empty())
      return failure;
    host.Run(SettleSeconds);
    output << "bought " << best->card.substr(best->card.rfind('/') + 1) << " for " << best->price
           << " coins\n";
  }
  host.Key("Escape");
  host.Step();
  WaitFor(LevelSelectPlay, OpenSeconds + 3, true);
  host.Run(SettleSeconds);
  return {};
}

std::string DriveScript::TravelOn() {
  constexpr double OpenSeconds = 5, SettleSeconds = 1;
  std::string why;
  const std::optional<Destination> next = host.NextCity(why);
  if (!next) return why;
  // The map's own button opens the city selection once the city is done, and so does the lesson
  // after the first city, which then points at the second city's card: the same taps follow it.
  if (!host.FindVisible(next->button)) {
    if (std::string failure = TapName(CitySelectionButton); !failure.empty()) return failure;
    if (std::string failure = WaitFor(next->button, OpenSeconds, true); !failure.empty())
      return failure;
  }
  // The window grows in before its buttons take a tap.
  host.Run(SettleSeconds);
  if (std::string failure = TapName(next->button); !failure.empty()) return failure;
  for (double waited = 0; waited < TravelSeconds; waited += StepSeconds) {
    if (OnMapOf(host.State(), next->city) && host.FindVisible(MapPlayButton)) return {};
    host.Step();
  }
  std::ostringstream failure;
  failure << "the map of " << next->city << " did not open within " << TravelSeconds << " s";
  return failure.str();
}

std::string DriveScript::ScreenSignature() {
  // What a player could tell apart: where they are, and every text and control on screen. Places
  // are left out, so an idle animation alone does not count as the screen answering.
  std::string signature = host.State();
  for (const TreeEntry& entry : host.Tree()) {
    signature += '\n';
    signature += entry.path;
    signature += '\t';
    signature += entry.text;
  }
  return signature;
}

std::string DriveScript::Monkey(int count) {
  // The monkey has its own generator, seeded from the run's seed, so its choices repeat
  // exactly and never disturb the game's own random draws.
  std::mt19937 random(seed);
  ++seed;  // a second monkey in the same run does something else
  const ScreenRect screen = host.Screen();
  auto point = [&](float& x, float& y) {
    x = std::uniform_real_distribution<float>(screen.x, screen.x + screen.width)(random);
    y = std::uniform_real_distribution<float>(screen.y, screen.y + screen.height)(random);
  };
  std::string signature = ScreenSignature();
  double quietSeconds = 0;
  int quietPokes = 0;
  for (int i = 0; i < count; ++i) {
    float x = 0, y = 0, toX = 0, toY = 0;
    switch (std::uniform_int_distribution<int>(0, 10)(random)) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
        point(x, y);
        if (!host.WouldConfirmQuit(x, y)) Tap(x, y);
        quietSeconds += 2 * StepSeconds;
        ++quietPokes;
        break;
      case 5:
        point(x, y);
        point(toX, toY);
        // A drag that starts or ends on the quit button may click it.
        if (!host.WouldConfirmQuit(x, y) && !host.WouldConfirmQuit(toX, toY)) Drag(x, y, toX, toY);
        quietSeconds += (DragSteps + 2) * StepSeconds;
        ++quietPokes;
        break;
      case 6:
        host.Key("Escape");
        host.Step();
        quietSeconds += StepSeconds;
        ++quietPokes;
        break;
      case 7:
        host.Pause();
        host.Step();
        host.Resume();
        host.Step();
        quietSeconds += 2 * StepSeconds;
        break;
      case 10:
        // Now and then the player does what the lesson's hand shows.
        if (const std::optional<ScreenRect> hint = host.Hint()) {
          Tap(hint->x + hint->width / 2, hint->y + hint->height / 2);
        } else {
          point(x, y);
          if (!host.WouldConfirmQuit(x, y)) Tap(x, y);
        }
        quietSeconds += 2 * StepSeconds;
        ++quietPokes;
        break;
      default: {
        const double seconds = std::uniform_real_distribution<double>(0, MonkeyLongestWait)(random);
        host.Run(seconds);
        quietSeconds += seconds;
        break;
      }
    }
    if (host.QuitRequested())
      return "the game quit during random play, after " + std::to_string(i + 1) + " actions";
    if ((i + 1) % MonkeyLookEvery != 0) continue;
    std::string now = ScreenSignature();
    if (now != signature) {
      signature = std::move(now);
      quietSeconds = 0;
      quietPokes = 0;
    } else if (quietSeconds >= DeadScreenSeconds && quietPokes >= DeadScreenPokes) {
      std::ostringstream why;
      why << "dead screen after " << i + 1 << " actions: " << quietPokes << " taps, drags and back"
          << " keys over " << std::lround(quietSeconds) << " s changed nothing on screen; state "
          << host.State() << "; holding the screen: " << host.ScreenHolds();
      return why.str();
    }
  }
  return {};
}

}  // namespace Drive
