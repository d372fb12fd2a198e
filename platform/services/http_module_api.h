#pragma once
// What the HTTP module (http/http_module.cpp) hands the game: a table of plain functions, found
// by name after the module is loaded (http_transport.cpp). Both sides are built together, so the
// table's version only guards against a stray module of another build.
#include <string>

namespace zh {

struct HttpModuleApi {
    static constexpr int currentVersion = 1;
    int version;
    // A client of the server at `url` with the timeout for connecting and for each read or write;
    // null when the address cannot be used.
    void* (*open)(const std::string& url, long timeoutMs);
    void (*close)(void* client);
    // A GET (no body) or a POST of JSON, with an "Authorization: Bearer" header when `bearer` is
    // not empty. The answer's status, or 0 when none came; its body and Retry-After header.
    int (*request)(void* client, bool post, const std::string& path, const std::string& bearer, const std::string& body,
                   std::string& replyBody, std::string& retryAfter);
};

}  // namespace zh

// The one symbol the module exports.
extern "C" const zh::HttpModuleApi* zonehop_http_module();
