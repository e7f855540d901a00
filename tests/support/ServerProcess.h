#pragma once
// Test helpers around the stand-in game server: the real zh_server program started on a free loopback
// port with a database in a fresh folder, and a relay that can swallow the server's replies.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace support {

/// A fresh folder for a server's database, removed at the end.
class DatabaseFolder {
public:
    std::string database() const { return _folder.file("server.db"); }

private:
    support::TempFolder _folder;
};

/// zh_server running on a free port of 127.0.0.1 until stopped or destroyed; its standard error goes to
/// `errorLog` when one is named, and it starts under `openFiles` as its open-file limit when one is given.
class ServerProcess {
public:
    explicit ServerProcess(std::string databasePath, std::vector<std::string> options = {}, std::string errorLog = {},
                           std::optional<rlimit> openFiles = std::nullopt)
        : _database(std::move(databasePath)), _options(std::move(options)), _errorLog(std::move(errorLog)),
          _openFiles(openFiles)
    {
        start();
    }
    ~ServerProcess() { stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// Starts the program and waits for its "listening on" line; false when it did not come.
    bool start()
    {
        if (_pid > 0)
            return true;
        int out[2];
        if (::pipe(out) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (!_errorLog.empty())
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, _errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        std::vector<std::string> arguments = {ZH_SERVER_PROGRAM, "--port", "0", "--db", _database, "--parent",
                                              std::to_string(::getpid())};
        arguments.insert(arguments.end(), _options.begin(), _options.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int spawned = _openFiles ? spawnLimited(out, argv)
                                       : ::posix_spawn(&_pid, ZH_SERVER_PROGRAM, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (spawned != 0) {
            _pid = -1;
            ::close(out[0]);
            return false;
        }
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd ready{out[0], POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0)
                continue;
            char buffer[256];
            const ssize_t got = ::read(out[0], buffer, sizeof buffer);
            if (got <= 0)
                break;
            line.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(out[0]);
        const std::size_t colon = line.rfind(':');
        _port = colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
        if (_port <= 0) {
            stop();
            return false;
        }
        return true;
    }

    /// Stops the program (SIGTERM, then SIGKILL after five seconds) and reaps it.
    void stop()
    {
        if (_pid <= 0)
            return;
        ::kill(_pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 500; ++i) {
            if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, &status, 0);
        _pid = -1;
    }

    /// Stops and starts again on the same database (on a new free port).
    bool restart()
    {
        stop();
        return start();
    }

    bool running() const { return _pid > 0; }
    pid_t pid() const { return _pid; }
    int port() const { return _port; }
    /// The base address the client appends paths to.
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

private:
    /// posix_spawn cannot set a limit, so this forks; the child makes only calls that are safe after a fork.
    int spawnLimited(const int out[2], std::vector<char*>& argv)
    {
        const int errorLog = _errorLog.empty() ? -1 : ::open(_errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        const rlimit limit = *_openFiles;
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            if (errorLog >= 0)
                ::dup2(errorLog, STDERR_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::setrlimit(RLIMIT_NOFILE, &limit);
            ::execv(ZH_SERVER_PROGRAM, argv.data());
            ::_exit(127);
        }
        if (errorLog >= 0)
            ::close(errorLog);
        return _pid > 0 ? 0 : -1;
    }

    std::string _database;
    std::vector<std::string> _options;
    std::string _errorLog;
    std::optional<rlimit> _openFiles;
    pid_t _pid = -1;
    int _port = 0;
};

/// A loopback relay in front of a server: forwards each request and passes the reply back, except for the
/// paths it is told to swallow, whose replies it drops by closing the connection after the server answered
/// (the server did the work; the client sees a failed transfer), and the paths it garbles, whose replies
/// become a page that is not JSON.
class ReplyDroppingRelay {
public:
    explicit ReplyDroppingRelay(int serverPort) : _serverPort(serverPort)
    {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t size = sizeof address;
        if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(_listener, 16) != 0
            || ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { serve(); });
    }
    ~ReplyDroppingRelay()
    {
        _stopping = true;
        ::shutdown(_listener, SHUT_RDWR);
        ::close(_listener);
        if (_thread.joinable())
            _thread.join();
    }
    ReplyDroppingRelay(const ReplyDroppingRelay&) = delete;
    ReplyDroppingRelay& operator=(const ReplyDroppingRelay&) = delete;

    /// The replies of this path are dropped from now on.
    void swallow(const std::string& path)
    {
        std::lock_guard lock(_mutex);
        _swallowed.insert(path);
    }
    /// The replies of this path become an HTML page (status 200) from now on.
    void garble(const std::string& path)
    {
        std::lock_guard lock(_mutex);
        _garbled.insert(path);
    }
    void passAll()
    {
        std::lock_guard lock(_mutex);
        _swallowed.clear();
        _garbled.clear();
    }
    /// Requests of the path the relay forwarded.
    int requests(const std::string& path) const
    {
        std::lock_guard lock(_mutex);
        const auto found = _requests.find(path);
        return found == _requests.end() ? 0 : found->second;
    }
    /// Requests the server answered but whose reply was dropped.
    int dropped() const { return _dropped; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

private:
    void serve()
    {
        while (!_stopping) {
            const int connection = ::accept(_listener, nullptr, nullptr);
            if (connection < 0)
                return;
            relay(connection);
            ::close(connection);
        }
    }

    void relay(int connection)
    {
        std::string request;
        char buffer[65536];
        std::size_t headerEnd = std::string::npos;
        std::size_t length = 0;
        while (true) {
            if (headerEnd != std::string::npos && request.size() >= headerEnd + 4 + length)
                break;
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0)
                return;
            request.append(buffer, static_cast<std::size_t>(got));
            if (headerEnd == std::string::npos && (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
                std::string headers = request.substr(0, headerEnd);
                for (char& c : headers)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                const std::size_t field = headers.find("content-length:");
                length = field == std::string::npos ? 0 : std::strtoul(headers.c_str() + field + 15, nullptr, 10);
            }
        }
        const std::size_t pathStart = request.find(' ') + 1;
        const std::string target = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
        const std::string body = request.substr(headerEnd + 4, length);
        httplib::Client server("127.0.0.1", _serverPort);
        const httplib::Result result = server.Post(target.c_str(), body, "application/json; charset=utf-8");
        bool swallow = false;
        bool garble = false;
        {
            std::lock_guard lock(_mutex);
            ++_requests[target.substr(1)];
            swallow = _swallowed.count(target.substr(1)) > 0;
            garble = _garbled.count(target.substr(1)) > 0;
        }
        if (!result || swallow) {
            ++_dropped;
            return;
        }
        const std::string answer = garble ? std::string("<html>sign in to the hotspot</html>") : result->body;
        const std::string reply = "HTTP/1.1 " + std::to_string(result->status) + " Relayed\r\nContent-Type: "
                                  "application/json\r\nConnection: close\r\nContent-Length: "
                                  + std::to_string(answer.size()) + "\r\n\r\n" + answer;
        ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    int _serverPort;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::atomic<int> _dropped{0};
    mutable std::mutex _mutex;
    std::set<std::string> _swallowed;
    std::set<std::string> _garbled;
    std::map<std::string, int> _requests;
    std::thread _thread;
};

} // namespace support
