#pragma once
// One parsed content file: a scene file (its objects and its templates, named object definitions)
// or a shared file of templates that scene files include. Parsed once and kept, so the runtime can
// create objects from the templates a scene sees.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace zh::content {

struct SceneFile;

// A template and the file that writes it; its own "template" base is looked up from that file.
struct TemplateRef {
    const nlohmann::json* definition;
    const SceneFile* file;
};

struct SceneFile {
    std::string displayPath;  // for messages, e.g. "content/scenes/level1.json"
    nlohmann::json document;  // {"include": [...], "templates": {...}, "objects": [...]}, top level checked
    std::vector<std::shared_ptr<const SceneFile>> includes;  // the shared files it names, kept alive
    // Every template this file sees: its own and those of its includes (and theirs), by name.
    std::map<std::string, TemplateRef, std::less<>> templates;
    // Set once the builder has checked the file's own templates against the registry it uses.
    mutable bool templatesChecked = false;

    const nlohmann::json& objects() const;                  // empty for a shared file
    const TemplateRef* findTemplate(std::string_view name) const;  // nullptr if not seen
    bool ownsTemplate(const TemplateRef& ref) const { return ref.file == this; }
};

struct Where;
// Gives the parsed shared file of a name written under "include" at `where`, or throws ContentError
// (at `where` for a bad or missing name, in the shared file for a fault inside it).
using SharedFileSource = std::function<std::shared_ptr<const SceneFile>(const std::string& name, const Where& where)>;

// Parses and checks a scene file's top level and reads its includes from `shared` (a file that
// includes something needs one). Throws ContentError naming the file and the place.
std::shared_ptr<const SceneFile> parseSceneFile(std::string displayPath, std::string_view text,
                                                const SharedFileSource& shared = {});
// The same for a shared file, which holds "include" and "templates" but no "objects".
std::shared_ptr<const SceneFile> parseSharedFile(std::string displayPath, std::string_view text,
                                                 const SharedFileSource& shared = {});

// Reads the shared files of one folder ("content/shared"), each once, and refuses names that are
// not plain file names, missing files and files that include themselves through others.
class SharedFiles {
public:
    explicit SharedFiles(std::string folder) : folder_(std::move(folder)) {}
    std::shared_ptr<const SceneFile> load(const std::string& name, const Where& where);
    SharedFileSource source() {
        return [this](const std::string& name, const Where& where) { return load(name, where); };
    }
    // The path a message shows for a shared file of this folder.
    std::string displayPath(const std::string& name) const;

private:
    std::string folder_;
    std::map<std::string, std::shared_ptr<const SceneFile>, std::less<>> loaded_;
    std::vector<std::string> opening_;  // the chain of includes being read, to catch a cycle
};

}  // namespace zh::content
