/*
 * Turns scene definitions into live objects in two passes. The first walks the hierarchy depth
 * first: a definition that names a template is expanded into a plain one, then its object is
 * created, filled and given its components, and its children follow in the same way. References,
 * bindings and inactive flags met on the way are only queued in the builder, and settle() works
 * them off once the objects exist. Templates are checked with the same code, by a second builder
 * that works in a scratch scene and leaves references unresolved.
 */
#include "platform/content/scene_builder.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/content/field_reader.h"
#include "platform/content/handler_binding.h"
#include "platform/content/json_values.h"
#include "platform/content/layer_names.h"
#include "platform/content/object_path.h"
#include "platform/content/registry.h"
#include "platform/content/scene_file.h"
#include "platform/content/template_merge.h"
#include "platform/core/scene.h"

namespace zh::content {

namespace {

using json = nlohmann::json;

constexpr const char* objectKeys[] = {"name", "tag", "layer", "active", "transform", "components", "children", "template"};
constexpr const char* transformKeys[] = {"position", "rotation", "scale"};

template <std::size_t N>
bool oneOf(const std::string& key, const char* const (&known)[N]) {
    return std::any_of(std::begin(known), std::end(known), [&](const char* k) { return key == k; });
}

template <std::size_t N>
void refuseUnknownKeys(const json& object, const char* const (&known)[N], const Where& where) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (oneOf(it.key(), known)) continue;
        std::string list;
        for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        fail(where, fmt::format("unknown key \"{}\" (known: {})", it.key(), list));
    }
}

// Until its name is read, an object is known by the name it gives, its template's or its place.
std::string labelOf(const json& definition, std::size_t index) {
    if (definition.is_object())
        for (const char* key : {"name", "template"})
            if (auto it = definition.find(key); it != definition.end() && it->is_string()) return it->get<std::string>();
    return fmt::format("#{}", index);
}

// A parent path ending in ": " is the prefix that checkTemplates() passes, not an object, so the
// name follows it without a slash: "template 'Coin': Coin", then "template 'Coin': Coin/Glow".
std::string childPath(const std::string& parentPath, const std::string& name) {
    if (parentPath.empty() || parentPath.ends_with(": ")) return parentPath + name;
    return parentPath + "/" + name;
}

const json& listAt(const json& object, const char* key, const Where& where) {
    static const json none = json::array();
    auto it = object.find(key);
    if (it == object.end()) return none;
    if (!it->is_array()) fail(where, fmt::format("\"{}\" must be a list, found {}", key, kindName(*it)));
    return *it;
}

}  // namespace

// The builder keeps references to all three arguments, so they must outlive it.
SceneBuilder::SceneBuilder(const SceneFile& file, const LoadContext& context, Scene& scene)
    : file_(file), context_(context), scene_(scene) {}

void SceneBuilder::buildScene() {
    const json& objects = file_.objects();
    try {
        for (std::size_t i = 0; i < objects.size(); ++i) buildObject(objects[i], nullptr, {}, i, 0);
    } catch (const ContentError&) {
        // A fault in a template is reported where it is written, not at an object made from it.
        builtWhole_.clear();
        // If a template is at fault, the error thrown here replaces the caught one; otherwise the
        // caught one goes on.
        checkTemplates(file_);
        throw;
    }
    // Templates come before settle(), so a faulty template is reported ahead of a reference that
    // finds no object.
    checkTemplates(file_);
    settle();
}

GameObject& SceneBuilder::buildFromTemplate(std::string_view name, GameObject* parent) {
    if (!file_.findTemplate(name))
        fail({file_.displayPath, {}, {}, {}}, fmt::format("no template '{}' in this scene", name));
    json definition = {{"template", std::string(name)}};
    // Depth starts at 0 even below a deep parent: the nesting limit counts from the new object,
    // and the object is recorded for abandon().
    GameObject& object = buildObject(definition, parent, parent ? parent->path() : std::string(), 0, 0);
    settle();
    return object;
}

void SceneBuilder::abandon() {
    for (GameObject* top : tops_) top->destroy();
    tops_.clear();
}

GameObject& SceneBuilder::buildObject(const json& definition, GameObject* parent, const std::string& parentPath,
                                      std::size_t index, int depth) {
    Where where{file_.displayPath, childPath(parentPath, labelOf(definition, index)), {}, {}};
    if (!definition.is_object()) fail(where, fmt::format("expected an object definition, found {}", kindName(definition)));
    // Top objects have depth 0, so depth 32 still passes and 33 fails.
    if (depth > maxObjectDepth) fail(where, fmt::format("objects nest deeper than {} levels", maxObjectDepth));
    // The count runs over the builder's whole life, children included; the 20000th object passes
    // and the 20001st fails.
    if (++created_ > maxObjectsPerBuild) fail(where, fmt::format("more than {} objects", maxObjectsPerBuild));
    if (!definition.contains("template")) {
        GameObject& object = createObject(parent, depth);
        fillObject(object, definition, parentPath, where, depth);
        return object;
    }
    std::vector<std::string> chain;
    // `chain` receives the named template first, then its base and so on: with 'GoldCoin' based on
    // 'Coin' it ends as GoldCoin, Coin.
    json expanded = expand(definition, file_, chain, where);
    // An open template means this object lies inside one made from it, so building on would repeat
    // the same children level after level until the depth limit stopped it.
    for (const std::string& name : chain)
        if (std::find(openTemplates_.begin(), openTemplates_.end(), name) != openTemplates_.end())
            fail(where, fmt::format("template '{}' contains an object made from itself", name));
    openTemplates_.insert(openTemplates_.end(), chain.begin(), chain.end());
    GameObject& object = createObject(parent, depth);
    fillObject(object, expanded, parentPath, where, depth);
    // Closed again once the children are built, so siblings may use the same template.
    openTemplates_.resize(openTemplates_.size() - chain.size());
    // An object made from a template as it stands, with the templates its children name seen as
    // the template's own file sees them, built exactly what checking the template builds.
    if (definition.size() == 1)
        if (const TemplateRef* ref = file_.findTemplate(chain.front());
            ref && ref->file->templates.size() == file_.templates.size())
            builtWhole_.insert(ref->definition);
    return object;
}

GameObject& SceneBuilder::createObject(GameObject* parent, int depth) {
    GameObject& object = scene_.create({}, parent);
    if (depth == 0) tops_.push_back(&object);  // what abandon() takes back, children with it
    return object;
}

json SceneBuilder::expand(const json& definition, const SceneFile& from, std::vector<std::string>& chain,
                          const Where& where) {
    // The key must be present: callers test for it first, as operator[] on a const json has no
    // defined result for a missing key.
    std::string name = readText(definition["template"], where.atField("template"));
    // Bases that lead back to a name, such as 'Coin' on 'GoldCoin' on 'Coin', would otherwise
    // recurse without end.
    if (std::find(chain.begin(), chain.end(), name) != chain.end())
        fail(where, fmt::format("template '{}' is based on itself", name));
    const TemplateRef* ref = from.findTemplate(name);
    if (!ref) fail(where.atField("template"), fmt::format("unknown template '{}'", name));
    const json& base = *ref->definition;
    if (!base.is_object()) fail(where, fmt::format("template '{}' must be an object definition", name));
    chain.push_back(name);
    // A template's own base is one its file sees, so a shared file never depends on its includer.
    json result = base.contains("template") ? expand(base, *ref->file, chain, where) : base;
    // Without a name of its own, an object is named after the template it was made from.
    if (!base.contains("name")) result["name"] = name;
    result.erase("template");
    // The merge comes last so that the definition's own values win over the template's, the name
    // set above included. A given component type fits an existing one if it is the same or a
    // member of the family that one names.
    mergeOverrides(result, definition, [this](const std::string& existing, const std::string& given) {
        return context_.registry.isOrBelongsTo(given, existing);
    });
    return result;
}

// Reads the name first, because the path built from it labels the errors of the later steps and of
// the children. `where` is taken by value since it is replaced on the way.
void SceneBuilder::fillObject(GameObject& object, const json& definition, const std::string& parentPath, Where where,
                              int depth) {
    refuseUnknownKeys(definition, objectKeys, where);
    auto name = definition.find("name");
    if (name == definition.end()) fail(where, "the object has no \"name\"");
    std::string text = readText(*name, where.atField("name"));
    if (text.empty() || text.find('/') != std::string::npos)
        fail(where.atField("name"), fmt::format("'{}' is not an object name: it must be non-empty and without '/'", text));
    object.setName(text);
    std::string path = childPath(parentPath, text);
    where = where.atObject(path);
    if (auto tag = definition.find("tag"); tag != definition.end()) object.setTag(readText(*tag, where.atField("tag")));
    if (auto layer = definition.find("layer"); layer != definition.end()) {
        const std::string& layerName = readText(*layer, where.atField("layer"));
        // The test is for a missing result, so a layer with index 0 is not taken for an unknown
        // one.
        auto number = context_.layers.indexOf(layerName);
        if (!number) fail(where.atField("layer"), fmt::format("unknown layer '{}'", layerName));
        object.setLayer(*number);
    }
    // The flag is only noted here; settle() switches the object off after references and bindings
    // are done.
    if (auto active = definition.find("active"); active != definition.end())
        if (!readBool(*active, where.atField("active"))) inactive_.push_back(&object);
    if (auto transform = definition.find("transform"); transform != definition.end())
        readTransform(object, *transform, where);
    const json& components = listAt(definition, "components", where);
    for (std::size_t i = 0; i < components.size(); ++i) addComponent(object, components[i], where, i);
    const json& children = listAt(definition, "children", where);
    for (std::size_t i = 0; i < children.size(); ++i) buildObject(children[i], &object, path, i, depth + 1);
}

void SceneBuilder::readTransform(GameObject& object, const json& transform, const Where& where) {
    if (!transform.is_object())
        fail(where.atField("transform"), fmt::format("expected an object, found {}", kindName(transform)));
    refuseUnknownKeys(transform, transformKeys, where.atField("transform"));
    Transform& t = object.transform();
    if (auto p = transform.find("position"); p != transform.end())
        t.setLocalPosition(readVec3(*p, t.localPosition(), where.atField("transform.position")));
    // A rotation of 90 thus becomes the Euler angles (0, 0, 90), while a list sets all three.
    if (auto r = transform.find("rotation"); r != transform.end()) {
        Where at = where.atField("transform.rotation");
        // A plain number turns about z, which is all a 2D object needs.
        t.setLocalEulerAngles(r->is_number() ? Vec3{0, 0, readFloat(*r, {}, at)} : readVec3(*r, {}, at));
    }
    if (auto s = transform.find("scale"); s != transform.end())
        t.setLocalScale(readVec3(*s, t.localScale(), where.atField("transform.scale")));
}

void SceneBuilder::addComponent(GameObject& object, const json& definition, const Where& where, std::size_t index) {
    Where at = where.atComponent(fmt::format("#{}", index));
    if (!definition.is_object()) fail(at, fmt::format("expected a component (an object), found {}", kindName(definition)));
    auto type = definition.find("type");
    if (type == definition.end()) fail(at, "the component has no \"type\"");
    const std::string& typeName = readText(*type, at.atField("type"));
    // `typeName` stays as written for messages and for reading fields, while `made` is the type
    // actually created.
    std::string made = typeName;
    if (const std::vector<std::string>* members = context_.registry.family(typeName)) {
        // A template may hold a family's common fields; the object made from it names the member.
        if (settleReferences_) {
            std::string list;
            for (const std::string& m : *members) list += (list.empty() ? "" : ", ") + m;
            fail(where.atComponent(typeName),
                 fmt::format("'{}' is a family: name one of its members here ({})", typeName, list));
        }
        made = members->front();
    }
    auto component = context_.registry.create(made);
    if (!component) fail(where, fmt::format("unknown component type '{}'", typeName));
    // Fields are read before attaching, so a component whose fields fail never reaches the object.
    // Attaching passes on ownership only; the component itself stays at its address.
    readFields(*component, definition, where.atComponent(typeName), context_, pending_);
    object.attach(std::move(component));
}

void SceneBuilder::settle() {
    // The queue is taken out first, so its entries are not settled again by a later call, even
    // after a failure.
    Pending pending = std::move(pending_);
    pending_ = {};
    if (settleReferences_) {
        for (PendingReference& ref : pending.references) {
            GameObject* target = ref.path.empty() ? nullptr : &resolveObjectPath(scene_, ref.path, ref.where);
            if (!ref.slot.assign(target))
                fail(ref.where, fmt::format("'{}' has no {}", ref.path, ref.slot.needs));
        }
        for (const PendingBinding& binding : pending.bindings)
            bind(binding, resolveObjectPath(scene_, binding.target, binding.where));
    }
    std::vector<GameObject*> inactive = std::move(inactive_);
    inactive_.clear();
    for (GameObject* object : inactive) object->setActive(false);
}

void SceneBuilder::checkTemplates(const SceneFile& file) {
    // A file's templates are checked once per library: the types and layers they read never change.
    if (file.templatesChecked) return;
    // Includes go first, so a fault in a shared file is reported under that file before templates
    // based on it are tried.
    for (const auto& included : file.includes) checkTemplates(*included);
    // Built once in a scene of their own and thrown away: types, fields and values are checked now,
    // references only where an object is made from the template, as they name that scene's objects.
    for (const auto& [name, ref] : file.templates) {
        // `templates` also holds those seen through includes; the recursion above has dealt with
        // them.
        if (!file.ownsTemplate(ref) || builtWhole_.count(ref.definition)) continue;
        Scene scratch(scene_.engine(), "template check");
        SceneBuilder check(file, context_, scratch);
        // Must be set before building, because addComponent() reads it to allow a bare family
        // name.
        check.settleReferences_ = false;
        json definition = {{"template", name}};
        check.buildObject(definition, nullptr, fmt::format("template '{}': ", name), 0, 0);
        check.settle();
    }
    // Reached only if nothing threw, so a file with a faulty template is checked again next time.
    file.templatesChecked = true;
}

}  // namespace zh::content
