/*
 * Builds the list of host:port strings the server answers to and checks request headers against
 * it. List entries and the Host header are both put in lower case, so plain string equality
 * ignores case. An Origin loses its scheme and then goes through the same check as a Host, so one
 * list decides both.
 */
#include "live/served_address.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace live {

namespace {

std::string lower(std::string text) {
    // The unsigned char matters: tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool wildcard(const std::string& bind) { return bind == "0.0.0.0" || bind == "::" || bind == "[::]"; }

std::string with_port(const std::string& host, int port) { return lower(host) + ":" + std::to_string(port); }

void add_interface_addresses(std::vector<std::string>& hosts, int port) {
    ifaddrs* list = nullptr;
    // On failure the list simply stays without interface addresses.
    if (getifaddrs(&list) != 0) return;
    for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // An interface may have no address at all.
        if (entry->ifa_addr == nullptr) continue;
        char text[INET6_ADDRSTRLEN] = {};
        if (entry->ifa_addr->sa_family == AF_INET) {
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr, text, sizeof text);
        } else if (entry->ifa_addr->sa_family == AF_INET6) {
            inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(entry->ifa_addr)->sin6_addr, text, sizeof text);
        } else {
            continue;
        }
        hosts.push_back(with_port(url_host(text), port));
    }
    freeifaddrs(list);
}

}  // namespace

std::string url_host(const std::string& address) {
    // Only IPv6 addresses contain a colon. An empty string has none, so front() is not reached for
    // it.
    if (address.find(':') != std::string::npos && address.front() != '[') return "[" + address + "]";
    return address;
}

bool loopback_only(const std::string& bind) {
    if (bind == "localhost" || bind == "::1" || bind == "[::1]") return true;
    in_addr v4{};
    return inet_pton(AF_INET, bind.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

std::vector<std::string> served_hosts(const std::string& bind, int port) {
    std::vector<std::string> hosts;
    if (loopback_only(bind) || wildcard(bind)) {
        hosts.push_back(with_port("127.0.0.1", port));
        hosts.push_back(with_port("localhost", port));
        hosts.push_back(with_port("[::1]", port));
    }
    if (wildcard(bind)) {
        // The last byte stays zero, because a truncated name need not be terminated.
        char name[256] = {};
        if (gethostname(name, sizeof name - 1) == 0 && name[0] != 0) hosts.push_back(with_port(name, port));
        add_interface_addresses(hosts, port);
    } else {
        hosts.push_back(with_port(url_host(bind), port));
    }
    std::sort(hosts.begin(), hosts.end());
    hosts.erase(std::unique(hosts.begin(), hosts.end()), hosts.end());
    return hosts;
}

bool host_allowed(const std::vector<std::string>& hosts, std::string_view host) {
    // The length is bounded before the header is copied and lowered.
    if (host.empty() || host.size() > 300) return false;
    std::string wanted = lower(std::string(host));
    return std::find(hosts.begin(), hosts.end(), wanted) != hosts.end();
}

bool origin_allowed(const std::vector<std::string>& hosts, const char* origin) {
    if (origin == nullptr) return true;
    std::string_view text = origin;
    constexpr std::string_view kScheme = "http://";
    // The size test also refuses a bare scheme with no host after it.
    if (text.size() <= kScheme.size() || strncasecmp(text.data(), kScheme.data(), kScheme.size()) != 0) return false;
    return host_allowed(hosts, text.substr(kScheme.size()));
}

}  // namespace live
