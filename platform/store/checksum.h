#pragma once
// The checksum kept inside the save file: FNV-1a over the store's id and every key, kind and value
// in key order. Each save writes it in the same transaction as the keys, so a change that SQLite
// cannot see itself (a flipped bit in a value, pages from another file) shows when the file opens.
#include <cstdint>
#include <string_view>

#include "platform/store/fnv.h"
#include "platform/store/stored_value.h"

namespace zh {

class Checksum {
public:
    explicit Checksum(std::uint64_t storeId)
        : h_(fnv1aWord(static_cast<std::uint32_t>(storeId >> 32),
                       fnv1aWord(static_cast<std::uint32_t>(storeId), fnvOffsetBasis))) {}
    // Adds one entry; entries must come in key order (byte-wise, as SQLite's BINARY collation).
    void add(std::string_view key, StoredValue value) {
        h_ = fnv1aWord(static_cast<std::uint32_t>(key.size()), h_);  // keeps "ab"+"c" apart from "a"+"bc"
        h_ = fnv1a(key, h_);
        h_ = fnv1aWord(static_cast<std::uint32_t>(value.kind), h_);
        h_ = fnv1aWord(value.bits, h_);
    }
    std::uint64_t value() const { return h_; }
    // The value with the save generation folded in; files from before the generation was counted
    // (generation 0) keep the plain value, so they still open.
    std::uint64_t valueWithGeneration(std::uint64_t generation) const {
        if (generation == 0) return h_;
        return fnv1aWord(static_cast<std::uint32_t>(generation >> 32), fnv1aWord(static_cast<std::uint32_t>(generation), h_));
    }

private:
    std::uint64_t h_;
};

}  // namespace zh
