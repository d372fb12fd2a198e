// The online client's HTTP requests with cpp-httplib, built as a module of its own
// (libzonehop_http.so, see http_transport.h): the only part of the game linked with the HTTP
// library and OpenSSL behind it, loaded only when a server is named. Built outside the platform
// library; nothing throws across the table.
#include <httplib.h>

#include <memory>

#include "platform/services/http_module_api.h"

namespace {

void* openClient(const std::string& url, long timeoutMs) {
    try {
        auto client = std::make_unique<httplib::Client>(url);
        if (!client->is_valid()) return nullptr;
        const time_t seconds = timeoutMs / 1000, micros = timeoutMs % 1000 * 1000;
        client->set_connection_timeout(seconds, micros);
        client->set_read_timeout(seconds, micros);
        client->set_write_timeout(seconds, micros);
        client->set_keep_alive(true);
        client->set_tcp_nodelay(true);
        return client.release();
    } catch (...) {
        return nullptr;
    }
}

void closeClient(void* client) { delete static_cast<httplib::Client*>(client); }

int request(void* handle, bool post, const std::string& path, const std::string& bearer, const std::string& body,
            std::string& replyBody, std::string& retryAfter) {
    try {
        auto& client = *static_cast<httplib::Client*>(handle);
        httplib::Headers headers;
        if (!bearer.empty()) headers.emplace("Authorization", "Bearer " + bearer);
        httplib::Result res = post ? client.Post(path, headers, body, "application/json") : client.Get(path, headers);
        if (!res) return 0;
        replyBody = std::move(res->body);
        retryAfter = res->get_header_value("Retry-After");
        return res->status;
    } catch (...) {
        return 0;
    }
}

const zh::HttpModuleApi api{zh::HttpModuleApi::currentVersion, openClient, closeClient, request};

}  // namespace

extern "C" __attribute__((visibility("default"))) const zh::HttpModuleApi* zonehop_http_module() { return &api; }
