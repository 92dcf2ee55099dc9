// Which requests the live cockpit answers: a browser names the address it asked for in every
// request's Host header and, on a WebSocket upgrade, the page that asks in Origin. A page
// served from anywhere else, or a name that merely resolves to this machine (DNS
// rebinding), is not the cockpit's address and is refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace live {

// The host:port forms a browser may write for the server: for a loopback or wildcard bind
// 127.0.0.1, localhost and [::1]; for a wildcard bind also this machine's name and the
// addresses of its interfaces; for any other address that address. IPv6 addresses in
// brackets. Names in lower case.
std::vector<std::string> served_hosts(const std::string& bind, int port);

// Whether the bind address reaches only this machine (127.0.0.0/8, ::1, localhost).
bool loopback_only(const std::string& bind);

// A Host header names one of the served hosts (compared without regard to case).
bool host_allowed(const std::vector<std::string>& hosts, std::string_view host);
// An Origin header is "http://" and one of the served hosts. A request without one comes
// from no browser page (a browser always sends it on an upgrade) and is let through.
bool origin_allowed(const std::vector<std::string>& hosts, const char* origin);

// The address as a URL host: IPv6 in brackets.
std::string url_host(const std::string& address);

}  // namespace live
