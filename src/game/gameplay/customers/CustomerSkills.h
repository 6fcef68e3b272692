#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Simmerak::Gameplay::Restaurants {
class Customer;
}

namespace Simmerak::Gameplay::Restaurants::CustomerSkills {

/// The skill of a special customer: when its order is completed it gives the player a bonus in
/// the running level. `currentLevel` is the strength index, 0 to 2, from the customer's landmark.
class CustomerSkill {
 public:
  virtual ~CustomerSkill() = default;

  /// Applies the bonus to the running level.
  virtual void Trigger() = 0;
  /// Shows the bonus pop-up over the customer's view.
  virtual void ShowBonusReceive(const Customer& customer) {
    ShowBonusReceiveInternal(customer, BonusValue());
  }
  /// The skill's short description for the city menus; `level` is the landmark's building level.
  std::string GetShortDescriptionForMenu(const std::string& localeKey, int level);
  virtual std::vector<std::string> GetShortDescriptionParams() const { return {""}; }
  /// The value the bonus pop-up shows.
  virtual std::string BonusValue() const = 0;
  /// The class name without namespace: the name of the pop-up holder that shows the bonus.
  virtual const char* SkillName() const = 0;

  void SetCustomerId(const std::string& customerId);
  int CurrentLevel() const { return currentLevel; }
  void SetCurrentLevel(int level);

 protected:
  void ShowBonusReceiveInternal(const Customer& customer, const std::string& valueToReplace);

  int currentLevel = 0;
};

/// The eighteen skill names, in alphabetical order.
const std::vector<std::string>& SkillNames();
/// Makes the skill a configuration names, looked up among the eighteen skills only (by class
/// name, with or without namespace); none for any other name.
std::unique_ptr<CustomerSkill> CreateSkill(const std::string& skillTypeName);

}  // namespace Simmerak::Gameplay::Restaurants::CustomerSkills
