// Until the cage ship is built: it keeps the catches it is given.
#include "module/hunt/gear/CageShip.h"

#include "module/hunt/scene/CatchDataNode.h"

void CageShip::addCatchData(const std::shared_ptr<CatchDataNode>& catchData) { catches.push_back(catchData); }
void CageShip::addActorToCage(const std::shared_ptr<engine::Node>&) {}
bool CageShip::isActorInShip(const std::shared_ptr<Actor>&) const { return false; }
bool CageShip::isActorInsideCage(const std::shared_ptr<Actor>&) const { return false; }
void CageShip::reelInHook() {}
void CageShip::zombiesLiftedToCageWithArray(const std::vector<std::weak_ptr<Actor>>&) {}
