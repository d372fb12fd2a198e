#pragma once
// Errors of content loading. Each names the file, the object path, the component and the field,
// as far as they are known, so an author finds the typo without reading code.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace zh::content {

struct Where {
    std::string file;       // as shown to the author, e.g. "content/scenes/level1.json"
    std::string object;     // "Player/GroundCheck"; may carry a "template 'Coin': " prefix
    std::string component;  // registered type name
    std::string field;      // "speed", "sounds[2].clip", "transform.position"

    Where atObject(std::string path) const { return {file, std::move(path), {}, {}}; }
    Where atComponent(std::string type) const { return {file, object, std::move(type), {}}; }
    Where atField(std::string name) const { return {file, object, component, std::move(name)}; }
};

// "file: object: component C: field 'f': message", leaving out what is not known.
std::string describe(const Where& where, std::string_view message);

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const Where& where, std::string_view message);

// Names the place that a JSON path (keys and indexes from a scene file's root) points to, reading
// object names and component types from the document where they are present.
Where whereInScene(std::string file, const nlohmann::json& root, const std::vector<std::string>& path);

// "a number", "a text", "a list"... for messages of the form "expected X, found Y".
const char* kindName(const nlohmann::json& value);

}  // namespace zh::content
