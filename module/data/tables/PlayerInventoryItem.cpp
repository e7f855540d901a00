/*
 * Makes a carried-item record in two steps, allocating it through the managed allocator and then
 * storing the id and count without checking either.
 */
#include "module/data/tables/PlayerInventoryItem.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<PlayerInventoryItem> PlayerInventoryItem::createWithId(EquipmentIds itemId, int32_t count)
{
    std::shared_ptr<PlayerInventoryItem> item = qv_managed_allocator<PlayerInventoryItem>::alloc();
    item->initWithId(itemId, count);
    return item;
}

bool PlayerInventoryItem::initWithId(EquipmentIds id, int32_t amount)
{
    itemId = id;
    count = amount;
    return true;
}
