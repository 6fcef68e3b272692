/*
 * Searches a description's cells in order, for a single match or for copies of one type.
 */
#include "game/legacy/config/UniversalDescription.h"

namespace Simmerak::Legacy {

const UniversalDescriptionCell* UniversalDescription::GetDescriptionCell(const std::string& id,
                                                                         int level) const {
  // The result points into Cells, so adding or removing cells can leave it dangling.
  for (const UniversalDescriptionCell& cell : Cells)
    if (cell.Id == id && cell.Level == level) return &cell;
  return nullptr;
}

std::vector<UniversalDescriptionCell> UniversalDescription::GetCells(eCellType type) const {
  std::vector<UniversalDescriptionCell> found;
  // These are copies; changing them leaves the description untouched.
  for (const UniversalDescriptionCell& cell : Cells)
    if (cell.Type == type) found.push_back(cell);
  return found;
}

}  // namespace Simmerak::Legacy
