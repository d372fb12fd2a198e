/*
 * Finds and loads the HTTP module, then passes requests through its table of functions. The first
 * transport made does the loading; the table, or the reason for the failure, stays in statics for
 * those made later. Without a usable client api_ stays null, and both request() and the destructor
 * test it.
 */
#include "platform/services/http_transport.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/services/http_module_api.h"

namespace zh {

namespace {

constexpr const char* moduleName = "libzonehop_http.so";

std::vector<std::filesystem::path> modulePlaces() {
    std::vector<std::filesystem::path> places;
    std::error_code error;
    // The link names the running program, so the module is found whatever the working directory
    // is.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) places.push_back(program.parent_path() / moduleName);
#ifdef ZH_HTTP_MODULE
    places.emplace_back(ZH_HTTP_MODULE);
#endif
    return places;
}

const HttpModuleApi* loadModule(std::string& problem) {
    std::string tried;
    for (const std::filesystem::path& place : modulePlaces()) {
        std::error_code error;
        // A place without the file adds nothing to `tried`; that is how the end tells a missing
        // module from one that failed to load.
        if (!std::filesystem::is_regular_file(place, error)) continue;
        // Kept loaded for the rest of the process: clients may be made again.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            tried += fmt::format("{}{}", tried.empty() ? "" : "; ", dlerror());
            continue;
        }
        auto entry = reinterpret_cast<const HttpModuleApi* (*)()>(dlsym(module, "zonehop_http_module"));
        const HttpModuleApi* api = entry ? entry() : nullptr;
        // A missing entry symbol counts like a wrong version: the next place is tried.
        if (api && api->version == HttpModuleApi::currentVersion) return api;
        tried += fmt::format("{}{} is of another build", tried.empty() ? "" : "; ", place.string());
    }
    problem = tried.empty() ? fmt::format("the HTTP module {} is missing", moduleName)
                            : fmt::format("the HTTP module cannot be loaded ({})", tried);
    return nullptr;
}

}  // namespace

HttpTransport::HttpTransport(const std::string& url, std::chrono::milliseconds timeout, std::string& problem) {
    static std::mutex loading;
    static bool tried = false;
    static const HttpModuleApi* api = nullptr;
    static std::string why;
    {
        std::lock_guard lock(loading);
        // A failure is remembered too, so a module put in place later is not noticed until the
        // process restarts.
        if (!tried) api = loadModule(why);
        tried = true;
    }
    problem = why;
    if (!api) return;
    client_ = api->open(url, static_cast<long>(timeout.count()));
    if (!client_) {
        problem = fmt::format("the server address {} cannot be used", url);
        return;
    }
    // Set last, once there is a client, so the destructor never passes a null client to close().
    api_ = api;
}

HttpTransport::~HttpTransport() {
    if (api_) api_->close(client_);
}

HttpReply HttpTransport::request(bool post, const std::string& path, const std::string& bearer, const std::string& body) {
    HttpReply reply;
    // Without a module or client the reply keeps its default status of 0.
    if (api_) reply.status = api_->request(client_, post, path, bearer, body, reply.body, reply.retryAfter);
    return reply;
}

HttpReply HttpTransport::post(const std::string& path, const std::string& bearer, const std::string& json) {
    return request(true, path, bearer, json);
}

HttpReply HttpTransport::get(const std::string& path) { return request(false, path, {}, {}); }

}  // namespace zh
