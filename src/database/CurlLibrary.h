#pragma once

#include <curl/curl.h>

namespace kestrun {

// libcurl's entry points, loaded when the first page is fetched rather than
// when the program starts: libcurl brings some thirty shared libraries
// (TLS, Kerberos, LDAP, ...) whose loading costs every start of a program
// that may never download, kestrun-cli above all.
struct CurlLibrary {
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
};

// The libcurl of the headers the program is built against.
inline constexpr const char* kCurlSoname = "libcurl.so.4";

// The system's libcurl, loaded and set up once for the process; nullptr when
// it cannot be loaded or set up. Safe to call from several jobs at once.
const CurlLibrary* LoadCurl();

} // namespace kestrun
