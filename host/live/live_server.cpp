/*
 * Serves the cockpit page from memory and carries messages between its WebSockets and the frame
 * loop. civetweb's threads run the on_ callbacks, which put client text into incoming_ and wake
 * wait_until; the frame loop collects it with take_incoming and answers through send and send_all.
 * Those only fill a queue per client, which that client's own sender thread writes out, so a slow
 * connection does not hold up the others. The server's mutex_ guards the client map and the
 * incoming lists, and where both locks are needed it is taken before a client's mutex.
 */
#include "live/live_server.h"

#include <civetweb.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "live/client_message.h"
#include "live/served_address.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace live {

namespace {

// A client this far behind loses what is queued and is sent everything afresh when it catches up.
constexpr std::size_t kQueueMessages = 48;
constexpr std::size_t kQueueBytes = 16u << 20;
// Messages waiting for the frame loop, from all clients together.
constexpr std::size_t kIncomingLimit = 1024;
constexpr std::uintmax_t kLargestPageFile = 1u << 20;
constexpr int kLogLinesPerSecond = 5;
const char* const kSocketPath = "/cockpit";

// Also the filter of what is served: start skips a file whose extension is not listed here, and
// the comparison is case-sensitive.
const char* const kPageTypes[][2] = {
    {".html", "text/html; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},   {".png", "image/png"},
    {".svg", "image/svg+xml"},
};

// Every header has to end in \r\n, because respond and on_request put the blank line that ends the
// header block straight after this text.
const char* const kPageHeaders =
    "Cache-Control: no-cache\r\n"
    "X-Content-Type-Options: nosniff\r\n"
    "X-Frame-Options: DENY\r\n"
    "Referrer-Policy: no-referrer\r\n"
    "Content-Security-Policy: default-src 'self'; connect-src 'self'; img-src 'self' blob: data:; "
    "frame-ancestors 'none'; base-uri 'none'; form-action 'none'\r\n";

void log_line(const std::string& text) {
    std::fprintf(stderr, "flightsim: %s\n", text.c_str());
    std::fflush(stderr);
}

// civetweb's own complaints, a few a second at most.
std::atomic<long long> g_log_second{0};
std::atomic<int> g_logged{0};

// One budget for all threads, kept without a lock: the count starts again when the second changes.
// Refused requests, overflowing queues and failed writes draw on it too, so a flood of one kind
// can silence the others until the next second.
bool may_log() {
    long long second = std::chrono::duration_cast<std::chrono::seconds>(Clock::now().time_since_epoch()).count();
    if (g_log_second.exchange(second) != second) g_logged = 0;
    return ++g_logged <= kLogLinesPerSecond;
}

std::string remote_of(const mg_connection* connection) {
    const mg_request_info* info = mg_get_request_info(connection);
    if (info == nullptr) return "?";
    return url_host(info->remote_addr) + ":" + std::to_string(info->remote_port);
}

void respond(mg_connection* connection, int status, const char* reason, const std::string& text) {
    mg_printf(connection,
              "HTTP/1.1 %d %s\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: %zu\r\n"
              "Connection: close\r\n%s\r\n",
              status, reason, text.size(), kPageHeaders);
    mg_write(connection, text.data(), text.size());
}

// Printable for a log line: at most 80 characters, other bytes as '?'.
std::string printable(const char* text, std::size_t length) {
    std::string out;
    for (std::size_t i = 0; i < length && i < 80; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    return out;
}

}  // namespace

// The client's mutex guards the queue, its byte count and the flags from closing to
// needs_everything. The allowance and the log counters belong to the server's mutex_ instead,
// which on_data and drop hold. The id, connection and address are set before the sender starts.
struct Server::Client {
    int id = 0;
    mg_connection* connection = nullptr;
    std::string address;
    std::thread sender;
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<OutgoingMessage> queue;
    // The sum of the sizes in the queue; every push, pop and clear has to adjust it, or the byte
    // limit in Server::queue drifts.
    std::size_t queued_bytes = 0;
    bool closing = false;
    bool broken = false;  // a write failed: nothing more is sent
    bool wants_sound = false;
    // True from the start, so a newcomer gets the whole panel first and no single pictures before
    // it.
    bool needs_everything = true;
    // What the client may still send this second and the next: a bucket refilled 60 a second.
    double allowance = 2.0 * kMessagesPerSecond;
    Clock::time_point last_message = Clock::now();
    Clock::time_point log_second{};
    int logged = 0;
    int unlogged = 0;
};

Server::Server() = default;

// The callbacks and sender threads use this object, so they have to end before its members go.
Server::~Server() { stop(); }

// Can be called again: a running server is stopped first and the page is read afresh. The files
// are kept in memory, so a change on disk shows only after another start.
bool Server::start(const ServerOptions& options, std::string& error) {
    stop();
    page_.clear();
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives an empty loop, which ends in the missing
    // index.html error below. Subfolders are not entered.
    for (const fs::directory_entry& entry : fs::directory_iterator(options.page_folder, ec)) {
        if (!entry.is_regular_file(ec) || entry.file_size(ec) > kLargestPageFile) continue;
        std::string extension = entry.path().extension().string();
        for (const auto& type : kPageTypes) {
            if (extension != type[0]) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream content;
            content << file.rdbuf();
            page_[entry.path().filename().string()] = {type[1], content.str()};
        }
    }
    if (page_.count("index.html") == 0) {
        error = options.page_folder + ": no index.html (the page of the live cockpit)";
        return false;
    }
    mg_init_library(0);
    constexpr unsigned kIpv6 = 8;  // mg_check_feature: built with IPv6
    if (options.bind.find(':') != std::string::npos && mg_check_feature(kIpv6) == 0) {
        error = "cannot listen on " + options.bind + ": this system's civetweb has no IPv6 (bind an IPv4 address)";
        return false;
    }
    std::string bind = url_host(options.bind);
    std::string ports = bind + ":" + std::to_string(options.port);
    // An open WebSocket occupies one of civetweb's worker threads for as long as it lasts, so four
    // remain for page requests when kMaxClients are connected.
    std::string threads = std::to_string(kMaxClients + 4);
    const char* configuration[] = {
        "listening_ports", ports.c_str(), "num_threads", threads.c_str(),
        // A client that takes nothing for this long is given up: a stalled one cannot hold a
        // sending thread for ever.
        "request_timeout_ms", "5000", "websocket_timeout_ms", "10000", "enable_websocket_ping_pong", "yes",
        "enable_keep_alive", "yes", nullptr,
    };
    mg_callbacks callbacks{};
    callbacks.log_message = on_log;
    context_ = mg_start(&callbacks, this, configuration);
    if (context_ == nullptr) {
        error = "cannot listen on " + ports + " (in use, or not an address of this machine)";
        return false;
    }
    // The port is read back because with port 0 the system picks one. The allowed hosts depend on
    // it.
    mg_server_port listening[4] = {};
    int count = mg_get_server_ports(context_, 4, listening);
    port_ = count > 0 ? listening[0].port : options.port;
    hosts_ = served_hosts(options.bind, port_);
    // A wildcard address is one to listen on, not one to open in a browser, so the URL shows the
    // loopback address.
    std::string shown = options.bind == "0.0.0.0" || options.bind == "::" ? "127.0.0.1" : options.bind;
    url_ = "http://" + url_host(shown) + ":" + std::to_string(port_) + "/";
    // The handlers come last: they read hosts_ without a lock, so it has to be complete before the
    // first one can run.
    mg_set_websocket_handler(context_, kSocketPath, on_upgrade, on_ready, on_data, on_close, this);
    mg_set_request_handler(context_, "/", on_request, this);
    return true;
}

void Server::stop() {
    if (context_ == nullptr) return;
    // mutex_ must not be held here: mg_stop waits for the worker threads, and their on_close takes
    // that lock.
    mg_stop(context_);  // closes every WebSocket: on_close joins its sender
    context_ = nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    // Ends the sender of any client still in the map, since destroying a thread that was not
    // joined terminates the program. Holding mutex_ during the join is possible because senders
    // take only their client's mutex.
    for (auto& [connection, client] : clients_) {
        {
            std::lock_guard<std::mutex> client_lock(client->mutex);
            client->closing = true;
        }
        client->ready.notify_all();
        if (client->sender.joinable()) client->sender.join();
    }
    clients_.clear();
}

int Server::on_log(const mg_connection*, const char* message) {
    if (may_log()) log_line(std::string("web server: ") + printable(message, std::strlen(message)));
    // Nonzero tells civetweb that the message has been dealt with.
    return 1;
}

// An empty string means the request is accepted; otherwise it is the reason. The Origin is checked
// only for an upgrade, because browsers let a page of any site open a WebSocket to any address and
// name that site in this header.
std::string Server::refusal(const mg_connection* connection, bool upgrade) {
    const char* host = mg_get_header(connection, "Host");
    if (host == nullptr) return "no Host header";
    if (!host_allowed(hosts_, host)) return "Host \"" + printable(host, std::strlen(host)) + "\" is not the address served";
    if (upgrade) {
        const char* origin = mg_get_header(connection, "Origin");
        if (!origin_allowed(hosts_, origin))
            return "a WebSocket from the page of another site (Origin \"" + printable(origin, std::strlen(origin)) + "\")";
    }
    return "";
}

void Server::refused(const mg_connection* connection, const std::string& why) {
    ++totals_.requests_refused;
    if (may_log()) log_line("refused a request from " + remote_of(connection) + ": " + why);
}

// Registered for "/", so it gets every path that is not the socket's. A nonzero return tells
// civetweb that the request was answered.
int Server::on_request(mg_connection* connection, void* data) {
    auto* server = static_cast<Server*>(data);
    const mg_request_info* info = mg_get_request_info(connection);
    std::string why = server->refusal(connection, false);
    if (!why.empty()) {
        server->refused(connection, why);
        respond(connection, 403, "Forbidden", "refused: " + why + "\n");
        return 403;
    }
    std::string method = info->request_method != nullptr ? info->request_method : "";
    if (method != "GET" && method != "HEAD") {
        respond(connection, 405, "Method Not Allowed", "only GET and HEAD\n");
        return 405;
    }
    std::string uri = info->local_uri != nullptr ? info->local_uri : "/";
    // The name is only looked up in the map and no path reaches the file system. Keys are bare
    // file names: "/app.js" can match "app.js", while "/sub/app.js" finds nothing and gets a 404.
    std::string name = uri == "/" ? "index.html" : uri.substr(1);
    auto found = server->page_.find(name);
    if (found == server->page_.end()) {
        respond(connection, 404, "Not Found", "no such page\n");
        return 404;
    }
    const PageFile& file = found->second;
    mg_printf(connection, "HTTP/1.1 200 OK\r\nContent-Type: %s\r\nContent-Length: %zu\r\n%s\r\n", file.type.c_str(),
              file.content.size(), kPageHeaders);
    // HEAD gets the same headers, with the length of the content, but no body.
    if (method == "GET") mg_write(connection, file.content.data(), file.content.size());
    return 200;
}

// Returning 0 lets the handshake go on, anything else refuses it.
int Server::on_upgrade(const mg_connection* connection, void* data) {
    auto* server = static_cast<Server*>(data);
    std::string why = server->refusal(connection, true);
    if (why.empty()) {
        std::lock_guard<std::mutex> lock(server->mutex_);
        if (server->clients_.size() >= kMaxClients) why = "already " + std::to_string(kMaxClients) + " clients";
    }
    if (why.empty()) return 0;
    server->refused(connection, why);
    return 1;
}

void Server::on_ready(mg_connection* connection, void* data) {
    auto* server = static_cast<Server*>(data);
    auto client = std::make_shared<Client>();
    client->connection = connection;
    client->address = remote_of(connection);
    std::size_t connected = 0;
    {
        std::lock_guard<std::mutex> lock(server->mutex_);
        // Counted again because the client was not registered in on_upgrade: with one place left,
        // two upgrades can both pass there, and the second is turned away here. It never enters
        // the map, so on_data and on_close find no client for it.
        if (server->clients_.size() >= kMaxClients) {
            mg_websocket_write(connection, MG_WEBSOCKET_OPCODE_CONNECTION_CLOSE, "\x03\xf0", 2);
            return;
        }
        // Ids only count up and stop does not reset them, so a message still waiting from a client
        // that has left is not taken for a newcomer's.
        client->id = server->next_id_++;
        server->clients_[connection] = client;
        connected = server->clients_.size();
    }
    Client* raw = client.get();
    Server* self = server;
    // The thread holds a plain pointer: on_close and stop join it before they let go of the
    // client.
    client->sender = std::thread([self, raw] {
        for (;;) {
            OutgoingMessage message;
            {
                std::unique_lock<std::mutex> lock(raw->mutex);
                // A broken client's thread sleeps here until closing is set. Closing is tested
                // first, so whatever is still queued then is not sent.
                raw->ready.wait(lock, [raw] { return raw->closing || (!raw->queue.empty() && !raw->broken); });
                if (raw->closing) return;
                message = raw->queue.front();
                raw->queue.pop_front();
                raw->queued_bytes -= message->bytes.size();
            }
            int opcode = message->kind == Outgoing::Kind::text ? MG_WEBSOCKET_OPCODE_TEXT : MG_WEBSOCKET_OPCODE_BINARY;
            // Written without the lock, since a write can block for as long as the WebSocket
            // timeout and the frame loop needs the mutex to queue more.
            int written = mg_websocket_write(raw->connection, opcode, message->bytes.data(), message->bytes.size());
            if (written <= 0) {
                std::lock_guard<std::mutex> lock(raw->mutex);
                raw->broken = true;
                raw->queue.clear();
                raw->queued_bytes = 0;
                if (may_log()) log_line("client " + std::to_string(raw->id) + " takes nothing more: no more is sent to it");
                continue;
            }
            ++self->totals_.messages_sent;
            self->totals_.bytes_sent += message->bytes.size();
        }
    });
    log_line("client " + std::to_string(client->id) + " joined from " + client->address + " (" + std::to_string(connected) +
             " connected)");
}

// The caller holds mutex_, which guards the log counters. Of ten drops within a second, three are
// logged and seven counted; the first drop after that second writes "7 more messages dropped"
// before its own line.
void Server::log_dropped(Client& client, const std::string& why) {
    ++totals_.messages_dropped;
    Clock::time_point now = Clock::now();
    if (now - client.log_second >= std::chrono::seconds(1)) {
        if (client.unlogged > 0)
            log_line("client " + std::to_string(client.id) + ": " + std::to_string(client.unlogged) +
                     " more messages dropped");
        client.log_second = now;
        client.logged = 0;
        client.unlogged = 0;
    }
    if (client.logged++ < 3)
        log_line("client " + std::to_string(client.id) + ": message dropped: " + why);
    else
        ++client.unlogged;
}

int Server::on_data(mg_connection* connection, int bits, char* data, std::size_t length, void* user) {
    auto* server = static_cast<Server*>(user);
    // The low four bits of a frame's first byte are the opcode, and 0x80 marks the last frame of a
    // message.
    int opcode = bits & 0x0F;
    // Returning 0 closes the connection, 1 keeps it open; a dropped message does not cost the
    // client its connection.
    if (opcode == MG_WEBSOCKET_OPCODE_CONNECTION_CLOSE) return 0;
    if (opcode == MG_WEBSOCKET_OPCODE_PING || opcode == MG_WEBSOCKET_OPCODE_PONG) return 1;
    std::lock_guard<std::mutex> lock(server->mutex_);
    auto found = server->clients_.find(connection);
    if (found == server->clients_.end()) return 0;
    Client& client = *found->second;
    Clock::time_point now = Clock::now();
    double elapsed = std::chrono::duration<double>(now - client.last_message).count();
    client.last_message = now;
    // Time since the last message is credited before the check, up to two seconds' worth. At 60 a
    // second, a client that was quiet for five seconds can send 120 at once, and after using them
    // up has 30 more half a second later. Dropped messages are not charged.
    client.allowance = std::min(2.0 * kMessagesPerSecond, client.allowance + elapsed * kMessagesPerSecond);
    // A split message fails both tests in turn: its first frame lacks the final bit and the later
    // ones are continuations. Each frame counts as a drop of its own.
    if ((bits & 0x80) == 0 || opcode == MG_WEBSOCKET_OPCODE_CONTINUATION) {
        server->log_dropped(client, "sent in fragments");
    } else if (opcode != MG_WEBSOCKET_OPCODE_TEXT) {
        server->log_dropped(client, "not text (" + std::to_string(length) + " bytes of opcode " + std::to_string(opcode) + ")");
    } else if (length > kMaxMessageBytes) {
        server->log_dropped(client, std::to_string(length) + " bytes, more than " + std::to_string(kMaxMessageBytes));
    } else if (client.allowance < 1.0) {
        server->log_dropped(client, "more than " + std::to_string(kMessagesPerSecond) + " messages a second");
    } else if (server->incoming_.size() >= kIncomingLimit) {
        server->log_dropped(client, "the cockpit is behind with its messages");
    } else {
        client.allowance -= 1.0;
        // Copied, as the data is civetweb's buffer and is only good during this call.
        server->incoming_.push_back({client.id, std::string(data, length)});
        server->arrived_.notify_one();
    }
    return 1;
}

// Takes the client out of the map under mutex_, then joins its sender with the lock released: the
// sender may sit in a write until the timeout, and the frame loop would stand still with it. Once
// out of the map no other thread can look the client up, so its counters are read below without
// the lock.
void Server::on_close(const mg_connection* connection, void* data) {
    auto* server = static_cast<Server*>(data);
    std::shared_ptr<Client> client;
    std::size_t connected = 0;
    {
        std::lock_guard<std::mutex> lock(server->mutex_);
        auto found = server->clients_.find(connection);
        if (found == server->clients_.end()) return;
        client = found->second;
        server->clients_.erase(found);
        server->departures_.push_back(client->id);
        connected = server->clients_.size();
        server->arrived_.notify_one();
    }
    {
        std::lock_guard<std::mutex> lock(client->mutex);
        client->closing = true;
    }
    client->ready.notify_all();
    if (client->sender.joinable()) client->sender.join();
    if (client->unlogged > 0)
        log_line("client " + std::to_string(client->id) + ": " + std::to_string(client->unlogged) + " more messages dropped");
    log_line("client " + std::to_string(client->id) + " left (" + std::to_string(connected) + " connected)");
}

// Returns at the deadline, or earlier once a message or departure is waiting. What is already
// there counts too, so a caller that does not take both lists gets no wait the next time.
void Server::wait_until(Clock::time_point until) {
    std::unique_lock<std::mutex> lock(mutex_);
    arrived_.wait_until(lock, until, [this] { return !incoming_.empty() || !departures_.empty(); });
}

// Hands over the messages in order of arrival and leaves the list empty, which makes room under
// kIncomingLimit again.
std::vector<Incoming> Server::take_incoming() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Incoming> taken(std::make_move_iterator(incoming_.begin()), std::make_move_iterator(incoming_.end()));
    incoming_.clear();
    return taken;
}

std::vector<int> Server::take_departures() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<int> taken;
    taken.swap(departures_);
    return taken;
}

// A snapshot for the frame loop; clients whose connection has failed are left out, although they
// stay in the map until on_close.
std::vector<ClientState> Server::clients() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<ClientState> states;
    for (auto& [connection, client] : clients_) {
        std::lock_guard<std::mutex> client_lock(client->mutex);
        if (client->broken) continue;
        // A client is sent everything once its queue has drained.
        states.push_back({client->id, client->wants_sound, client->needs_everything && client->queue.empty()});
    }
    return states;
}

// An id that has left is ignored. Until this is set, queue skips sound for the client.
void Server::set_wants_sound(int id, bool wants) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [connection, client] : clients_) {
        if (client->id != id) continue;
        std::lock_guard<std::mutex> client_lock(client->mutex);
        client->wants_sound = wants;
    }
}

// Clears the flag that makes queue skip pictures, so the pictures of a fresh panel get through
// only after this call. If they overflow the queue, the flag is set again and the client gets
// another round.
void Server::sent_everything(int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [connection, client] : clients_) {
        if (client->id != id) continue;
        std::lock_guard<std::mutex> client_lock(client->mutex);
        client->needs_everything = false;
    }
}

// The caller holds mutex_, so the client cannot leave the map meanwhile. Nothing here waits for
// the network.
void Server::queue(Client& client, const OutgoingMessage& message) {
    {
        std::lock_guard<std::mutex> lock(client.mutex);
        if (client.broken || client.closing) return;
        if (message->kind == Outgoing::Kind::picture && client.needs_everything) return;
        if (message->kind == Outgoing::Kind::sound && !client.wants_sound) return;
        // Past 48 messages or 16 MiB the whole backlog goes, text included. With 48 waiting, a
        // text or sound message empties the queue and becomes its only entry, while a picture is
        // dropped too, since the fresh panel replaces it.
        if (client.queue.size() >= kQueueMessages || client.queued_bytes + message->bytes.size() > kQueueBytes) {
            client.queue.clear();
            client.queued_bytes = 0;
            ++totals_.queues_overflowed;
            // Logged only when the flag was not yet set, so a client that stays behind, or has not
            // had its first panel, causes no repeated lines.
            if (!client.needs_everything && may_log())
                log_line("client " + std::to_string(client.id) + " fell behind: it will be sent the panel afresh");
            client.needs_everything = true;
            if (message->kind == Outgoing::Kind::picture) return;
        }
        client.queue.push_back(message);
        client.queued_bytes += message->bytes.size();
    }
    // Notified after the lock is released, so the sender does not wake only to wait for it.
    client.ready.notify_one();
}

void Server::send(int id, const OutgoingMessage& message) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [connection, client] : clients_)
        if (client->id == id) queue(*client, message);
}

void Server::send_all(const OutgoingMessage& message) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [connection, client] : clients_) queue(*client, message);
}

// Read without mutex_ while other threads go on counting, so the figures need not all belong to
// the same moment.
Server::Totals Server::totals() {
    return {totals_.messages_sent, totals_.bytes_sent, totals_.messages_dropped, totals_.requests_refused,
            totals_.queues_overflowed};
}

// For a message that was accepted by on_data but refused later. While the client is connected it
// shares the limit of three log lines a second with the drops there.
void Server::drop(int id, const std::string& why) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [connection, client] : clients_) {
        if (client->id == id) {
            log_dropped(*client, why);
            return;
        }
    }
    // The frame loop reads a message after its sender may have left: it is still logged.
    ++totals_.messages_dropped;
    log_line("client " + std::to_string(id) + ": message dropped: " + why);
}

}  // namespace live
