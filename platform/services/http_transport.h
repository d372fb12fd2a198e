#pragma once
// The online client's HTTP requests. They are made by a module of their own (libzonehop_http.so,
// http/http_module.cpp), the only part of the game linked with the HTTP library and, behind it,
// OpenSSL: loading those at start-up cost every launch several milliseconds, online or not, so
// the module is loaded (once per process) only when a transport is made, that is when a server is
// named. It is looked for beside the program first, then where the build put it.
#include <chrono>
#include <string>

namespace zh {

struct HttpModuleApi;

struct HttpReply {
    int status = 0;          // 0: no answer (unreachable, timed out, or no module)
    std::string body;
    std::string retryAfter;  // the Retry-After header, "" when none
};

class HttpTransport {
public:
    // For the server at `url`. When the module cannot be loaded or the address used, every
    // request gets no answer and `problem` says why (empty otherwise).
    HttpTransport(const std::string& url, std::chrono::milliseconds timeout, std::string& problem);
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    HttpReply post(const std::string& path, const std::string& bearer, const std::string& json);  // "" bearer: none sent
    HttpReply get(const std::string& path);

private:
    HttpReply request(bool post, const std::string& path, const std::string& bearer, const std::string& body);
    const HttpModuleApi* api_ = nullptr;
    void* client_ = nullptr;
};

}  // namespace zh
