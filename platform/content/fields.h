#pragma once
// What a component lets a scene file set, declared once next to its members:
//
//   void CameraController::describe(Fields& f) {
//       f.field("target", target).field("offset", offset).field("smoothing", smoothing, {0, 1000});
//       f.handler("Recentre", &CameraController::Recentre);
//   }
//
// The default of a field lives only in the member initialiser. The same declaration drives the
// loader, its validation and its error messages, and the registry's table of handlers.
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace zh {

class Behaviour;

struct Range {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
};

// Sets an object reference field from a resolved object (nullptr for none); false if the object
// lacks the component the field needs.
struct ObjectSlot {
    std::function<bool(GameObject*)> assign;
    const char* needs;  // component the referenced object must carry, for messages
};

// A list of nested records, each described by its own describe(Fields&).
struct ListSlot {
    std::function<void(std::size_t count)> resize;
    std::function<void(std::size_t index, Fields& fields)> describeItem;
};

template <class... Args>
struct HandlerSlot {
    Event<Args...>* event;
};

using FieldTarget = std::variant<float*, int*, bool*, std::string*, Vec2*, Vec3*, Color*, LayerMask*, ObjectSlot,
                                 ListSlot, HandlerSlot<>, HandlerSlot<int>, HandlerSlot<float>, HandlerSlot<bool>>;

// A handler a button may call: no argument, the control's int, float or bool value, or a fixed
// argument written next to the binding in the scene (a text such as a sound's name, or a number).
using HandlerCall = std::variant<std::function<void(Behaviour&)>, std::function<void(Behaviour&, int)>,
                                 std::function<void(Behaviour&, float)>, std::function<void(Behaviour&, bool)>,
                                 std::function<void(Behaviour&, std::string)>>;

class Fields {
public:
    virtual ~Fields() = default;

    Fields& field(std::string_view name, float& v, Range r = {}) { return visit(name, &v, r); }
    Fields& field(std::string_view name, int& v, Range r = {}) { return visit(name, &v, r); }
    Fields& field(std::string_view name, bool& v) { return visit(name, &v, {}); }
    Fields& field(std::string_view name, std::string& v) { return visit(name, &v, {}); }
    Fields& field(std::string_view name, Vec2& v) { return visit(name, &v, {}); }
    Fields& field(std::string_view name, Vec3& v) { return visit(name, &v, {}); }
    Fields& field(std::string_view name, Color& v) { return visit(name, &v, {}); }
    Fields& field(std::string_view name, LayerMask& v) { return visit(name, &v, {}); }
    Fields& field(std::string_view name, Event<>& e) { return visit(name, HandlerSlot<>{&e}, {}); }
    Fields& field(std::string_view name, Event<int>& e) { return visit(name, HandlerSlot<int>{&e}, {}); }
    Fields& field(std::string_view name, Event<float>& e) { return visit(name, HandlerSlot<float>{&e}, {}); }
    Fields& field(std::string_view name, Event<bool>& e) { return visit(name, HandlerSlot<bool>{&e}, {}); }

    // A reference to an object (T = GameObject) or to a component T on the referenced object.
    template <class T>
    Fields& field(std::string_view name, Ref<T>& ref) {
        ObjectSlot slot{[&ref](GameObject* object) {
                            if (!object) {
                                ref = {};
                                return true;
                            }
                            if constexpr (std::is_same_v<T, GameObject>) {
                                ref = object->ref();
                            } else {
                                T* component = object->get<T>();
                                if (!component) return false;
                                ref = Ref<T>(component, object->id());
                            }
                            return true;
                        },
                        componentName<T>()};
        return visit(name, std::move(slot), {});
    }

    // A list of records (each with its own describe(Fields&)), such as a sound catalogue.
    template <class Item>
    Fields& field(std::string_view name, std::vector<Item>& items) {
        ListSlot slot{[&items](std::size_t n) { items.resize(n); },
                      [&items](std::size_t i, Fields& f) { items[i].describe(f); }};
        return visit(name, std::move(slot), {});
    }

    // A handler that buttons may call by name.
    template <class B, class... Args>
    Fields& handler(std::string_view name, void (B::*method)(Args...)) {
        static_assert(sizeof...(Args) <= 1);
        if constexpr (sizeof...(Args) == 0)
            return addHandler(name, std::function<void(Behaviour&)>(
                                        [method](Behaviour& b) { (static_cast<B&>(b).*method)(); }));
        else
            return addHandler(name, std::function<void(Behaviour&, std::decay_t<Args>...)>(
                                        [method](Behaviour& b, std::decay_t<Args>... a) {
                                            (static_cast<B&>(b).*method)(a...);
                                        }));
    }

    // A handler made at run time, for a family whose rows name their own handlers.
    Fields& handler(std::string_view name, std::function<void(Behaviour&)> call) {
        return addHandler(name, std::move(call));
    }

protected:
    virtual Fields& visit(std::string_view name, FieldTarget target, Range range) = 0;
    virtual Fields& addHandler(std::string_view /*name*/, HandlerCall /*call*/) { return *this; }

private:
    template <class T>
    static const char* componentName() {
        if constexpr (std::is_same_v<T, GameObject>) return "an object";
        else return T::componentTypeName;
    }
};

}  // namespace zh
