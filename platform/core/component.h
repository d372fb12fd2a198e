#pragma once
// The base of everything attached to a GameObject: engine components (bodies, colliders, sprites,
// sound sources, widgets, cameras) and the game's behaviours.
#include <string>

namespace zh {

class Engine;
class Fields;
class GameObject;
class Transform;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return *transform_; }  // the object's, kept: asked all the time
    Engine& engine() const;  // the engine running this component's scene

    // What a scene file may set on this component (content/README.md lists the kinds).
    virtual void describe(Fields& /*fields*/) {}
    // The registered type name it was created under ("PlattformMover3" for one row of a family).
    const std::string& typeName() const { return typeName_; }
    void setTypeName(std::string name) { typeName_ = std::move(name); }

    // Called once the component sits on its object inside a scene; engine parts register here.
    virtual void onAdded() {}
    // Called when the object's place in the active hierarchy changes (shown or hidden).
    virtual void onActiveChanged(bool /*activeInHierarchy*/) {}

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;  // owner_'s, which lives as long as it
    std::string typeName_;
};

}  // namespace zh
