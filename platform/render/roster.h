#pragma once
// The live components of one kind, in the order they joined their objects. Cameras and sprite
// renderers enter when they are added and leave in their destructor, so the list never holds a
// pointer to a component that is gone; the renderer walks it instead of the scene tree.
#include <algorithm>
#include <vector>

namespace zh {

template <class T>
class Roster {
public:
    static std::vector<T*>& members() {
        static std::vector<T*> list;
        return list;
    }
    static void join(T* member) {
        auto& list = members();
        if (std::find(list.begin(), list.end(), member) == list.end()) list.push_back(member);
    }
    static void leave(T* member) { std::erase(members(), member); }
};

}  // namespace zh
