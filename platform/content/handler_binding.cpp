/*
 * Turns a JSON handler binding into a callback on an event, in two stages. readBinding checks
 * everything that needs just the entry, the event's type and the registry, and returns a
 * PendingBinding. bind runs later, with the target object at hand: it finds the behaviour that
 * answers and adds a closure built by makeCall. The argument check in the first stage is what
 * guarantees that the second finds a usable pairing of handler and event.
 */
#include "platform/content/handler_binding.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/content/json_values.h"
#include "platform/content/registry.h"

namespace zh::content {

namespace {

using json = nlohmann::json;

// Indexes of HandlerCall's alternatives, which match EventSlot's and then the fixed texts.
constexpr const char* argumentKinds[] = {"no argument", "a whole number", "a number", "true or false", "a text"};

const json& member(const json& entry, const char* key, const Where& where) {
    auto it = entry.find(key);
    if (it == entry.end()) fail(where, fmt::format("the binding has no \"{}\"", key));
    return *it;
}

// `kind` is the index of the handler's alternative in HandlerCall, so the result has exactly the
// type the handler takes: a 3 written for a float handler is stored as a float. The empty ranges
// still leave the general limit of checkRange in force.
FixedArgument readArgument(const json& value, std::size_t kind, const Where& where) {
    switch (kind) {
        case 1: return readInt(value, {}, where);
        case 2: return readFloat(value, {}, where);
        case 3: return readBool(value, where);
        case 4: return readText(value, where);
        default: fail(where, "the handler takes no argument, so the binding must not give one");
    }
}

// Extracts the argument type A from a handler's std::function type. The primary template has no
// definition, so a handler without an argument must be dealt with before this is used.
template <class F>
struct SecondArgument;
template <class A>
struct SecondArgument<std::function<void(Behaviour&, A)>> {
    using type = A;
};

// Builds the closure an event calls, deciding between a fixed argument and the event's own value
// once, at binding time. For example, an Event<float> bound to a text handler with the argument
// "click" gets a closure that drops the float and passes "click". The target handle is looked up
// again on each call.
template <class... EventArgs>
std::function<void(EventArgs...)> makeCall(Ref<Behaviour> target, const HandlerCall& call, const FixedArgument& fixed) {
    return std::visit(
        [&](const auto& fn) -> std::function<void(EventArgs...)> {
            using Fn = std::decay_t<decltype(fn)>;
            if constexpr (std::is_same_v<Fn, std::function<void(Behaviour&)>>) {
                return [target, fn](EventArgs...) {
                    if (Behaviour* b = target.get()) fn(*b);
                };
            } else {
                using A = typename SecondArgument<Fn>::type;
                // Tested first, so a fixed argument wins even when the event passes a value of the
                // same type.
                if (const A* value = std::get_if<A>(&fixed))
                    return [target, fn, a = *value](EventArgs...) {
                        if (Behaviour* b = target.get()) fn(*b, a);
                    };
                // The types must be identical; an int event does not feed a float handler. The
                // size test is needed because the fold over an empty pack is true, and the call
                // would then lack its argument.
                if constexpr (sizeof...(EventArgs) == 1 && (std::is_same_v<A, EventArgs> && ...))
                    return [target, fn](EventArgs... v) {
                        if (Behaviour* b = target.get()) fn(*b, v...);
                    };
                return {};  // readBinding refused this pairing
            }
        },
        call);
}

// The unnamed slot is there to let the compiler deduce Args from the event.
template <class... Args>
std::function<void(Args...)> makeCallFor(HandlerSlot<Args...>, Ref<Behaviour> target, const PendingBinding& binding) {
    return makeCall<Args...>(target, binding.call, binding.argument);
}

}  // namespace

PendingBinding readBinding(const json& entry, EventSlot event, const Registry& registry, const Where& where) {
    if (!entry.is_object()) fail(where, fmt::format("expected a handler binding (an object), found {}", kindName(entry)));
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() != "target" && it.key() != "behaviour" && it.key() != "handler" && it.key() != "argument")
            fail(where, fmt::format("unknown key \"{}\" in a binding (known: target, behaviour, handler, argument)",
                                    it.key()));
    PendingBinding binding{event, readObjectPath(member(entry, "target", where), where),
                           readText(member(entry, "behaviour", where), where), {}, {}, {}, where};
    std::string handler = readText(member(entry, "handler", where), where);
    // readObjectPath accepts null as "no object", which suits a reference field but leaves a
    // binding nothing to call.
    if (binding.target.empty()) fail(where, "a binding needs a target object");
    // A family's name calls the member the target carries; the members declare the same handlers.
    std::string declaring = binding.behaviour;
    // `answering` lists the type names that bind will accept on the target. Reading front()
    // requires a family with at least one member.
    if (const std::vector<std::string>* members = registry.family(binding.behaviour)) {
        binding.answering = *members;
        declaring = members->front();
    } else {
        binding.answering = {binding.behaviour};
    }
    if (!registry.find(declaring)) fail(where, fmt::format("unknown behaviour type '{}'", binding.behaviour));
    const HandlerCall* call = registry.handler(declaring, handler);
    if (!call) fail(where, fmt::format("{} has no handler '{}'", binding.behaviour, handler));
    binding.call = *call;
    // With a fixed argument the event's own kind does not matter. Without one the indexes must
    // agree: an int handler (1) on a bool event (3) is refused, and a text handler (4) matches no
    // event, so it needs an argument.
    if (auto it = entry.find("argument"); it != entry.end()) {
        binding.argument = readArgument(*it, call->index(), where);
    } else if (call->index() != event.index()) {
        fail(where, fmt::format("{}.{} takes {}, but this event passes {}", binding.behaviour, handler,
                                argumentKinds[call->index()], argumentKinds[event.index()]));
    }
    return binding;
}

// Takes the first component, in the object's order, whose type name is in `answering` and which is
// a Behaviour. The event is reached through a raw pointer, so its owner must not have moved since
// the binding was read.
void bind(const PendingBinding& binding, GameObject& target) {
    Behaviour* behaviour = nullptr;
    for (const auto& c : target.components())
        if (std::find(binding.answering.begin(), binding.answering.end(), c->typeName()) != binding.answering.end())
            if ((behaviour = dynamic_cast<Behaviour*>(c.get()))) break;
    if (!behaviour)
        fail(binding.where, fmt::format("'{}' has no {} to call", target.path(), binding.behaviour));
    Ref<Behaviour> ref(behaviour, target.id());
    std::visit([&](auto slot) { slot.event->add(makeCallFor(slot, ref, binding)); }, binding.event);
}

}  // namespace zh::content
