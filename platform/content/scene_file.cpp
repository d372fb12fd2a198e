/*
 * Parses scene and shared files and gathers the templates each one can use. A parsed file lists
 * its own templates and those of the files it includes, as pointers into the JSON documents they
 * were written in. Parsing a shared file can ask for further shared files in turn, so the loader
 * tracks which files are open, to stop circles, and caches the finished ones.
 */
#include "platform/content/scene_file.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "platform/content/build_order.h"
#include "platform/content/load_error.h"
#include "platform/content/strict_json.h"
#include "platform/content/text_file.h"

namespace zh::content {

namespace {

using json = nlohmann::json;

void checkTopLevel(const SceneFile& file, bool shared) {
    const json& doc = file.document;
    Where top{file.displayPath, {}, {}, {}};
    const char* known = shared ? "include, templates" : "include, templates, objects";
    // This test comes first, as the lookups below need an object; later steps rely on the shapes
    // checked here.
    if (!doc.is_object())
        fail(top, fmt::format("expected an object with \"{}\", found {}", shared ? "templates" : "objects", kindName(doc)));
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "include" && it.key() != "templates" && (shared || it.key() != "objects"))
            fail(top, fmt::format("unknown key \"{}\" (known: {})", it.key(), known));
    if (!shared)
        if (auto it = doc.find("objects"); it == doc.end() || !it->is_array())
            fail(top, "\"objects\" must be a list of objects");
    if (auto it = doc.find("templates"); it != doc.end()) {
        if (!it->is_object()) fail(top, "\"templates\" must be an object of named object definitions");
        // A template's name becomes the name of an object made from it when no other is given, so
        // it obeys the same rule as object names.
        for (auto t = it->begin(); t != it->end(); ++t)
            if (t.key().empty() || t.key().find('/') != std::string::npos)
                fail(top, fmt::format("template name '{}' must be non-empty and without '/'", t.key()));
    }
}

// A name seen through two files must be one template, not two that happen to share it.
void see(SceneFile& file, const std::string& name, TemplateRef ref, const Where& where) {
    // emplace leaves an existing entry in place, and templates are compared by address. Two files
    // that both include a third bring in the same definition and pass; equal text written in two
    // files does not.
    auto [it, added] = file.templates.emplace(name, ref);
    if (added || it->second.definition == ref.definition) return;
    fail(where, fmt::format("template '{}' is defined both in {} and in {}", name, it->second.file->displayPath,
                            ref.file->displayPath));
}

void readIncludes(SceneFile& file, const SharedFileSource& shared) {
    auto list = file.document.find("include");
    if (list == file.document.end()) return;
    Where at{file.displayPath, {}, {}, "include"};
    if (!list->is_array()) fail(at, fmt::format("expected a list of shared file names, found {}", kindName(*list)));
    for (std::size_t i = 0; i < list->size(); ++i) {
        Where entry = at.atField(fmt::format("include[{}]", i));
        const json& name = (*list)[i];
        if (!name.is_string()) fail(entry, fmt::format("expected a shared file name, found {}", kindName(name)));
        // An empty source is refused only when there is an entry to load, so an empty list passes.
        if (!shared) fail(entry, "this file cannot include shared files here");
        auto included = shared(name.get<std::string>(), entry);
        if (std::find(file.includes.begin(), file.includes.end(), included) != file.includes.end())
            fail(entry, fmt::format("'{}' is included twice", name.get<std::string>()));
        // Sharing ownership here keeps alive the documents that the template pointers copied below
        // lead into.
        file.includes.push_back(included);
        for (const auto& [templateName, ref] : included->templates) see(file, templateName, ref, entry);
    }
}

std::shared_ptr<const SceneFile> parse(std::string displayPath, std::string_view text, const SharedFileSource& shared,
                                       bool sharedFile) {
    auto file = std::make_shared<SceneFile>();
    file->displayPath = std::move(displayPath);
    JsonProblem problem;
    if (!parseStrictJson(text, file->document, problem))
        fail(whereInScene(file->displayPath, file->document, problem.path), problem.message);
    checkTopLevel(*file, sharedFile);
    // The references point into `document` and at the file itself, so neither may move or change
    // from here on. Own templates go in before the includes are read, so that a clash between the
    // two is noticed there.
    if (auto own = file->document.find("templates"); own != file->document.end())
        for (auto t = own->begin(); t != own->end(); ++t) file->templates.emplace(t.key(), TemplateRef{&*t, file.get()});
    readIncludes(*file, shared);
    return file;
}

}  // namespace

const json& SceneFile::objects() const {
    // A shared file has no "objects" and yields this empty list.
    static const json none = json::array();
    auto it = document.find("objects");
    return it == document.end() ? none : *it;
}

const TemplateRef* SceneFile::findTemplate(std::string_view name) const {
    auto it = templates.find(name);
    return it == templates.end() ? nullptr : &it->second;
}

std::shared_ptr<const SceneFile> parseSceneFile(std::string displayPath, std::string_view text,
                                                const SharedFileSource& shared) {
    return parse(std::move(displayPath), text, shared, false);
}

std::shared_ptr<const SceneFile> parseSharedFile(std::string displayPath, std::string_view text,
                                                 const SharedFileSource& shared) {
    return parse(std::move(displayPath), text, shared, true);
}

std::string SharedFiles::displayPath(const std::string& name) const {
    return (std::filesystem::path(folder_) / name).string();
}

std::shared_ptr<const SceneFile> SharedFiles::load(const std::string& name, const Where& where) {
    if (!isPlainSceneFileName(name))
        fail(where, fmt::format("'{}' must be a plain file name inside shared/ ending in .json (no '..', no '/')", name));
    // If a.json includes b.json and that includes a.json, the message ends in "a.json -> b.json ->
    // a.json".
    if (std::find(opening_.begin(), opening_.end(), name) != opening_.end()) {
        std::string chain;
        for (const std::string& open : opening_) chain += open + " -> ";
        fail(where, fmt::format("'{}' includes itself: {}{}", name, chain, name));
    }
    // Handing out the same file each time lets see() recognise a template that arrives by two
    // routes.
    if (auto cached = loaded_.find(name); cached != loaded_.end()) return cached->second;
    std::string text;
    std::string error;
    if (!readTextFile(displayPath(name), text, error)) fail(where, error);
    opening_.push_back(name);
    // Takes the name off the list on every way out, including when parsing throws.
    struct Close {
        std::vector<std::string>& chain;
        ~Close() { chain.pop_back(); }
    } close{opening_};
    auto file = parseSharedFile(displayPath(name), text, source());
    // Stored only after parsing succeeded, so a failed file is read again on the next request.
    loaded_.emplace(name, file);
    return file;
}

}  // namespace zh::content
