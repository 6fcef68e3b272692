/*
 * Swaps a record's value cell: the old cell's subscription ends first, then the new cell's changes
 * are re-raised as PropertyUpdated.
 */
#include "framework/data/properties/PropertyData.h"

namespace Tarvello::Data {

void PropertyData::SetProperty(ISmartPropertyPtr cell) {
  lifetime.Restart();
  property = std::move(cell);
  if (!property) return;
  property->SmartPropertyValueChanged.Connect(
      [this](ISmartProperty<>&) { PropertyUpdated.Raise(*this); }, lifetime);
}

}  // namespace Tarvello::Data
