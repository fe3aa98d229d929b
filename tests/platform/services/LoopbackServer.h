/*
 * Opens the listening socket on the test's thread, then leaves it to a worker that accepts a
 * client, reads the request head, looks up the path and sends the stored bytes. Replies are raw
 * HTTP, status line and headers included. The reply map can change while the worker runs, so a
 * mutex guards it; the listener and port are set before the worker starts.
 */
#pragma once
// A web server of canned replies on 127.0.0.1 for the fetching suites: it answers one connection at a
// time, by path, until it is destroyed; an unknown path gets a 404.

#include <arpa/inet.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace ServicesTest {

class LoopbackServer {
public:
    explicit LoopbackServer(std::map<std::string, std::string> replies) : replies(std::move(replies)) {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port is still 0 here, so the system picks a free one, which getsockname reads back
        // below.
        bind(listener, reinterpret_cast<sockaddr*>(&address), length);
        listen(listener, 8);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        worker = std::thread([this] { Serve(); });
    }
    // The order matters: shutdown makes the waiting accept fail, which ends the worker's loop, and
    // join waits for that. Closing the listener sooner could leave the worker accepting on a
    // descriptor number that has been given out again.
    ~LoopbackServer() {
        shutdown(listener, SHUT_RDWR);
        worker.join();
        close(listener);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // What `path` answers from the next connection on.
    void Reply(const std::string& path, std::string reply) {
        const std::lock_guard lock(guard);
        replies[path] = std::move(reply);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

private:
    void Serve() {
        // Closing the client is the loop's step, so it also runs after a failed send, whose break
        // leaves only the inner loop.
        for (int client; (client = accept(listener, nullptr, nullptr)) >= 0; close(client)) {
            const std::string request = ReadHead(client);
            // In "GET /a HTTP/1.1" the first space is at 3, so start is 4 and the path "/a" ends
            // before the next space.
            const std::size_t start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            const std::string reply = ReplyTo(path);
            for (std::size_t sent = 0; sent < reply.size();) {
                // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
                // client that hung up into an error result instead of a SIGPIPE that would end the
                // test program.
                const ssize_t wrote = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (wrote <= 0) {
                    break;
                }
                sent += static_cast<std::size_t>(wrote);
            }
        }
    }
    // Returns a copy, so the lock is free again before the sending starts.
    std::string ReplyTo(const std::string& path) {
        const std::lock_guard lock(guard);
        const auto found = replies.find(path);
        return found != replies.end() ? found->second : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
    }
    static std::string ReadHead(int client) {
        std::string head;
        char chunk[1024];
        // Searches all that has arrived so far, because the blank line may be split between two
        // chunks.
        while (head.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = recv(client, chunk, sizeof chunk, 0);
            if (got <= 0) {
                break;
            }
            head.append(chunk, static_cast<std::size_t>(got));
        }
        return head;
    }

    std::mutex guard;
    std::map<std::string, std::string> replies;
    int listener = -1;
    int port = 0;
    std::thread worker;
};

// Without a stated length, the client can find the end of the body only by the connection closing.
inline std::string Ok(const std::string& body, bool statesLength = true) {
    return "HTTP/1.1 200 OK\r\nConnection: close\r\n" +
           (statesLength ? "Content-Length: " + std::to_string(body.size()) + "\r\n" : std::string()) +
           "\r\n" + body;
}

} // namespace ServicesTest
