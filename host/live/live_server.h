// The live cockpit's web server (civetweb): the page's files and one WebSocket per browser.
//
// Threads: civetweb answers requests and reads each WebSocket on threads of its own, and
// every client has a sending thread. The frame loop only queues messages and takes what
// arrived, under a short lock, so no client, however slow, holds it up: a client whose queue
// is full loses what was queued and is marked to be sent everything afresh.
//
// What a request must be: its Host one of the served addresses, an upgrade's Origin a page
// of those addresses (or none); GET or HEAD of a page file or of /cockpit (the WebSocket).
// What a client may send: text messages of at most kMaxMessageBytes, at most kMessagesPerSecond
// (with bursts of twice that), whole (not in fragments). Everything else is dropped with a log
// line, and a client that keeps sending it has only its own messages dropped.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct mg_context;
struct mg_connection;

namespace live {

constexpr int kMessagesPerSecond = 60;
constexpr std::size_t kMaxClients = 8;

struct ServerOptions {
    std::string bind = "127.0.0.1";
    int port = 8018;          // 0: any free port
    std::string page_folder;  // the page's files, served by name
};

struct Outgoing {
    // picture: what changed, for clients that have the panel; panel: the whole of it
    enum class Kind { text, picture, panel, sound } kind;
    std::string bytes;
};
using OutgoingMessage = std::shared_ptr<const Outgoing>;

struct Incoming {
    int client;
    std::string text;
};

// A client as the frame loop sees it.
struct ClientState {
    int id;
    bool wants_sound;
    bool needs_everything;  // joined, or lost messages: send the session and every picture
};

class Server {
public:
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Listens; false with the reason when the address cannot be had or the page is missing.
    bool start(const ServerOptions& options, std::string& error);
    // Closes every connection and stops civetweb's threads.
    void stop();
    // http://HOST:PORT/ as a browser opens it.
    const std::string& url() const { return url_; }
    int port() const { return port_; }

    // Waits until a message arrives or the time comes.
    void wait_until(std::chrono::steady_clock::time_point until);
    // What arrived since the last call, in order.
    std::vector<Incoming> take_incoming();
    // The clients connected now.
    std::vector<ClientState> clients();
    // Clients that left since the last call.
    std::vector<int> take_departures();
    void set_wants_sound(int client, bool wants);
    // Queues a message for one client, or for every client (sound only for those that want
    // it). Never blocks. Picture messages go only to clients not waiting for everything.
    void send(int client, const OutgoingMessage& message);
    void send_all(const OutgoingMessage& message);
    // The client has been sent everything: picture messages reach it again.
    void sent_everything(int client);
    // A message of the client's the frame loop could not use: dropped, with a log line.
    void drop(int client, const std::string& why);

    struct Totals {
        std::uint64_t messages_sent = 0;
        std::uint64_t bytes_sent = 0;
        std::uint64_t messages_dropped = 0;  // of the clients, refused
        std::uint64_t requests_refused = 0;
        std::uint64_t queues_overflowed = 0;
    };
    Totals totals();

    struct Client;

private:
    static int on_request(mg_connection* connection, void* server);
    static int on_upgrade(const mg_connection* connection, void* server);
    static void on_ready(mg_connection* connection, void* server);
    static int on_data(mg_connection* connection, int bits, char* data, std::size_t length, void* server);
    static void on_close(const mg_connection* connection, void* server);
    static int on_log(const mg_connection* connection, const char* message);

    // Why a request is refused, or "" to let it through.
    std::string refusal(const mg_connection* connection, bool upgrade);
    void refused(const mg_connection* connection, const std::string& why);
    void queue(Client& client, const OutgoingMessage& message);
    void log_dropped(Client& client, const std::string& why);

    mg_context* context_ = nullptr;
    std::string url_;
    int port_ = 0;
    std::vector<std::string> hosts_;
    struct PageFile {
        std::string type;
        std::string content;
    };
    std::map<std::string, PageFile> page_;

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::map<const mg_connection*, std::shared_ptr<Client>> clients_;
    std::deque<Incoming> incoming_;
    std::vector<int> departures_;
    int next_id_ = 1;
    struct Counters {
        std::atomic<std::uint64_t> messages_sent{0}, bytes_sent{0}, messages_dropped{0}, requests_refused{0},
            queues_overflowed{0};
    } totals_;
    // Log lines of refused requests, at most a few a second.
    std::chrono::steady_clock::time_point log_second_{};
    int logged_this_second_ = 0;
};

}  // namespace live
