#pragma once
// Handles to objects and components that answer "gone" once their object is destroyed.
// Every live GameObject has a slot in one table; a slot's generation grows when its object goes,
// so a stale handle is detected instead of dereferenced.
#include <cstdint>
#include <vector>

namespace zh {

class GameObject;

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object
    friend bool operator==(ObjectId, ObjectId) = default;
};

class ObjectTable {
public:
    // Inline, as every handle asks it on every use: no call and no guard of a local static.
    static ObjectTable& instance() { return table_; }
    ObjectId add(GameObject* object);
    void remove(ObjectId id);
    GameObject* find(ObjectId id) const {  // nullptr when the object is gone
        if (id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        GameObject* object = nullptr;
        std::uint32_t generation = 1;
    };
    // Initialised before any other static (it is constant-initialised), so it outlives every
    // object a static or a thread still holds at exit.
    static ObjectTable table_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

// A handle to a GameObject or to one of its components (T). The component lives exactly as long as
// its object, so the object's id alone tells whether the pointer is still good.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target, ObjectId owner) : target_(target), owner_(owner) {}
    T* get() const { return target_ && ObjectTable::instance().find(owner_) ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    ObjectId owner() const { return owner_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    T* target_ = nullptr;
    ObjectId owner_{};
};

}  // namespace zh
