/*
 * Gives each live object a slot and reuses freed ones, last freed first. The generation in the id
 * keeps a stale id from matching the slot's next owner.
 */
#include "platform/core/handle.h"

namespace zh {

constinit ObjectTable ObjectTable::table_;

ObjectId ObjectTable::add(GameObject* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void ObjectTable::remove(ObjectId id) {
    if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) return;
    Slot& slot = slots_[id.index];
    slot.object = nullptr;
    // Wraps from 4294967295 past 0 to 1, since 0 never names a live object.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(id.index);
}

}  // namespace zh
