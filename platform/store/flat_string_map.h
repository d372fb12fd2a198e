#pragma once
// A small open-addressing hash map from text to V for a few hundred keys that are never removed.
// Looking up a key by string_view allocates nothing; items keep their index for life, so other
// tables can refer to them by index.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/fnv.h"

namespace zh {

template <class V>
class FlatStringMap {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::size_t size() const { return items_.size(); }
    // The index of `key`, or npos when absent.
    std::size_t indexOf(std::string_view key) const {
        if (slots_.empty()) return npos;
        std::uint32_t slot = slots_[slotFor(key)];
        return slot == 0 ? npos : slot - 1;
    }
    // Adds `key` (which must be absent) and returns its index.
    std::size_t insert(std::string_view key, V value) {
        if ((items_.size() + 1) * 4 > slots_.size() * 3) grow();
        items_.push_back({std::string(key), std::move(value)});
        slots_[slotFor(key)] = static_cast<std::uint32_t>(items_.size());
        return items_.size() - 1;
    }
    const std::string& keyAt(std::size_t index) const { return items_[index].key; }
    V& valueAt(std::size_t index) { return items_[index].value; }
    const V& valueAt(std::size_t index) const { return items_[index].value; }

private:
    struct Item {
        std::string key;
        V value;
    };

    // The slot that holds `key`, or the empty slot where it would go (linear probing).
    std::size_t slotFor(std::string_view key) const {
        std::size_t mask = slots_.size() - 1;
        for (std::size_t i = fnv1a(key) & mask;; i = (i + 1) & mask) {
            std::uint32_t slot = slots_[i];
            if (slot == 0 || items_[slot - 1].key == key) return i;
        }
    }
    void grow() {
        slots_.assign(slots_.empty() ? 64 : slots_.size() * 2, 0);
        for (std::size_t i = 0; i < items_.size(); ++i)
            slots_[slotFor(items_[i].key)] = static_cast<std::uint32_t>(i + 1);
    }

    std::vector<Item> items_;
    std::vector<std::uint32_t> slots_;  // item index + 1; 0 is empty; the size is a power of two
};

}  // namespace zh
