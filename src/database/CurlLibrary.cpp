#include "database/CurlLibrary.h"

#include <dlfcn.h>
#include <optional>

namespace kestrun {

namespace {

template <class Function> bool Resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// The library stays loaded for the rest of the process, like a linked one.
std::optional<CurlLibrary> Open()
{
    void* library = dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return std::nullopt;
    }
    CurlLibrary curl;
    decltype(&curl_global_init) globalInit = nullptr;
    const bool resolved = Resolve(library, "curl_global_init", globalInit) &&
                          Resolve(library, "curl_easy_init", curl.easyInit) &&
                          Resolve(library, "curl_easy_cleanup", curl.easyCleanup) &&
                          Resolve(library, "curl_easy_setopt", curl.easySetopt) &&
                          Resolve(library, "curl_easy_perform", curl.easyPerform) &&
                          Resolve(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                          Resolve(library, "curl_easy_strerror", curl.easyStrerror);
    // libcurl's process-wide set-up must run once before the first handle.
    if (!resolved || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        dlclose(library);
        return std::nullopt;
    }
    return curl;
}

} // namespace

const CurlLibrary* LoadCurl()
{
    // A function-local static keeps two jobs starting at once from racing
    // on the loading and the set-up.
    static const std::optional<CurlLibrary> curl = Open();
    return curl ? &*curl : nullptr;
}

} // namespace kestrun
