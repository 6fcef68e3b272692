#pragma once

#include <any>
#include <sstream>
#include <string>
#include <type_traits>

#include "base/Signal.h"
#include "base/reflection/Reflection.h"
#include "framework/kernel/Errors.h"

namespace Tarvello {

template <typename T = void>
class ISmartProperty;

/// The untyped face of an observable value, for code that handles properties of any type.
template <>
class ISmartProperty<void> {
 public:
  virtual ~ISmartProperty() = default;

  /// Raised with the property itself after each change.
  Base::Signal<ISmartProperty<>&> SmartPropertyValueChanged;

  virtual std::any UntypedValue() const = 0;
  /// Converts and writes; an `InvalidCastException` when `value` does not hold the property's type.
  virtual void SetUntypedValue(const std::any& value) = 0;
  virtual std::string ToString() const = 0;
};

/// Read access to an observable value and its change event.
template <typename T>
class IReadonlySmartProperty {
 public:
  virtual ~IReadonlySmartProperty() = default;
  Base::Signal<T> ValueChanged;
  virtual const T& Value() const = 0;
};

/// Read and write access to an observable value.
template <typename T>
class ISmartProperty : public IReadonlySmartProperty<T>, public ISmartProperty<> {
 public:
  /// Raised with the new and the previous value.
  Base::Signal<T, T> ValueChangedFrom;
  virtual void SetValue(T value) = 0;
};

/// A value holder that tells its listeners when the value changes: the leaves of property trees,
/// persisted properties and settings switches. Writing an equal value does nothing; a change
/// announces itself, inside the write, through `ValueChange()`, `ValueChanged`,
/// `ValueChangedFrom` and `SmartPropertyValueChanged`, in that order.
template <typename T>
class SmartProperty : public ISmartProperty<T> {
 public:
  /// Registers the cell with its one stored member, "storedValue"; defined for the value types
  /// that persisted properties use.
  static void Describe(Base::TypeBuilder<SmartProperty> type);

  SmartProperty() = default;
  explicit SmartProperty(T value) : storedValue(std::move(value)) {}

  const T& Value() const override { return storedValue; }
  void SetValue(T value) override {
    if (value == storedValue) return;
    T last = std::exchange(storedValue, std::move(value));
    OnValueChanged(std::move(last));
  }

  /// Stores `value` without any event; true when it differed.
  bool Update(T value) {
    if (value == storedValue) return false;
    storedValue = std::move(value);
    return true;
  }

  /// Announces a change that `Update` made, as a write would have, with `oldValue` as previous.
  void SendUpdateEvent(T oldValue) { OnValueChanged(std::move(oldValue)); }

  std::any UntypedValue() const override { return storedValue; }
  /// The value as an untyped object; assigning to it does nothing.
  std::any ContentObject() const { return storedValue; }
  void SetContentObject(const std::any&) {}
  void SetUntypedValue(const std::any& value) override {
    const T* typed = std::any_cast<T>(&value);
    if (!typed) throw InvalidCastException("Specified cast is not valid.");
    SetValue(*typed);
  }

  std::string ToString() const override {
    if constexpr (std::is_same_v<T, std::string>) {
      return storedValue;
    } else if constexpr (std::is_same_v<T, bool>) {
      return storedValue ? "True" : "False";
    } else {
      std::ostringstream text;
      text << storedValue;
      return text.str();
    }
  }

 protected:
  /// Runs on every change, before the events.
  virtual void ValueChange() {}

 private:
  void OnValueChanged(T lastValue) {
    ValueChange();
    this->ValueChanged.Raise(storedValue);
    this->ValueChangedFrom.Raise(storedValue, std::move(lastValue));
    this->SmartPropertyValueChanged.Raise(*this);
  }

  T storedValue{};
};

}  // namespace Tarvello
