// vingloss --serve end to end: the real server on a free port of 127.0.0.1, spoken to over
// plain sockets (so that a request can be as broken or as slow as a test needs), and a real
// browser, headless Chromium, reading the page it renders.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "common/scratch_dir.h"

extern char** environ;

namespace vin::gloss {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kVingloss = std::string(VIN_BIN_DIR) + "/vingloss";

// Starts a program with its output in files of `dir`; returns its pid.
pid_t spawnProgram(const std::vector<std::string>& args, const ScratchDir& dir,
                   const std::string& tag, const std::vector<std::string>& env = {}) {
  std::vector<std::string> a = args;
  std::vector<char*> argv;
  for (std::string& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  std::vector<std::string> e;
  for (char** p = environ; *p != nullptr; ++p) e.push_back(*p);
  e.insert(e.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (std::string& s : e) envp.push_back(s.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, dir.file(tag + ".out").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, dir.file(tag + ".err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits at most `limit` for the program's end; kills it after that. -1 unless it exited.
int waitFor(pid_t pid, std::chrono::seconds limit) {
  auto until = Clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Server {
 public:
  explicit Server(std::string program = kVingloss, std::vector<std::string> env = {}) {
    pid_ = spawnProgram({program, "--serve", "--port=0"}, dir_, "server", env);
    auto until = Clock::now() + std::chrono::seconds(10);
    while (port_ == 0 && Clock::now() < until) {
      std::string err = dir_.read("server.err");
      size_t at = err.find("127.0.0.1:");
      if (at != std::string::npos) port_ = std::atoi(err.c_str() + at + 10);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~Server() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Ctrl-C; the exit status, or -1 when it did not stop within the limit.
  int interrupt() {
    kill(pid_, SIGINT);
    int status = waitFor(pid_, std::chrono::seconds(10));
    pid_ = -1;
    return status;
  }

 private:
  ScratchDir dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

int connectTo(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Sends the bytes and reads the answer until the server closes, at most `limit`. The
// status code, and the whole answer.
std::pair<int, std::string> exchange(int port, const std::string& request,
                                     std::chrono::seconds limit = std::chrono::seconds(20)) {
  int fd = connectTo(port);
  if (fd < 0) return {-1, "cannot connect"};
  size_t sent = 0;
  while (sent < request.size()) {
    ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;  // the server may refuse before it has read everything
    sent += static_cast<size_t>(n);
  }
  std::string answer;
  auto until = Clock::now() + limit;
  char buffer[8192];
  while (Clock::now() < until) {
    pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    answer.append(buffer, static_cast<size_t>(n));
    // A whole answer is enough: after a refusal the server may keep the line open until its
    // read limit, waiting for a next request.
    size_t end = answer.find("\r\n\r\n");
    size_t length = answer.find("Content-Length: ");
    if (end != std::string::npos && length != std::string::npos && length < end &&
        answer.size() >= end + 4 + std::stoul(answer.substr(length + 16))) {
      break;
    }
  }
  close(fd);
  int status = answer.starts_with("HTTP/1.1 ") ? std::atoi(answer.c_str() + 9) : -1;
  return {status, answer};
}

std::string get(const std::string& target) {
  return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

std::string post(const std::string& body,
                 const std::string& type = "application/x-www-form-urlencoded") {
  return "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: " + type +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST(VinglossServe, GlossesGetAndPostAndRefusesBadRequestsWithAPage) {
  Server server;
  ASSERT_GT(server.port(), 0);
  auto [status, page] = exchange(server.port(), get("/?text=mi+klama+le+zarci"));
  EXPECT_EQ(status, 200);
  EXPECT_NE(page.find("\u00bbx2\u00ab from origin x3 via route x4 using means/vehicle x5\">"
                      "klama-2 destination</span>"),
            std::string::npos);
  EXPECT_NE(page.find("Content-Security-Policy: default-src 'none'"), std::string::npos);
  auto [postStatus, postPage] = exchange(server.port(), post("text=le+cu&terminators=1"));
  EXPECT_EQ(postStatus, 200);
  EXPECT_NE(postPage.find("This sentence did not parse"), std::string::npos);
  EXPECT_NE(postPage.find("text:1:4: word &quot;cu&quot;: expected a predicate or a sumti"),
            std::string::npos);

  struct Case {
    std::string name, request;
    int status;
    std::string says;
  } cases[] = {
      {"bad percent", get("/?text=mi%zz"), 400,
       "The text could not be read: it holds a % not followed by two hexadecimal digits."},
      {"not UTF-8", get("/?text=%C3%28"), 400,
       "The text could not be read: it holds text that is not UTF-8."},
      {"control character", post("text=%1B%5B2J"), 400,
       "The text could not be read: it holds a control character."},
      {"form type", post("text=mi", "text/plain"), 400,
       "The form must be sent as application/x-www-form-urlencoded."},
      {"text over 64 KB", post("text=" + std::string(64 * 1024 + 1, 'a')), 413,
       "The limit is 64 KB of text"},
      {"body over the limit", post(std::string(400 * 1024, 'a')), 413, ""},
      {"address too long", get("/?text=" + std::string(20000, 'a')), 414, ""},
      {"other page", get("/etc/passwd"), 404, "There is only one page here"},
      {"not HTTP", "\x01\x02\x03 nonsense\r\n\r\n", 400, ""},
  };
  for (const Case& c : cases) {
    auto [s, answer] = exchange(server.port(), c.request);
    EXPECT_EQ(s, c.status) << c.name << "\n" << answer.substr(0, 300);
    EXPECT_NE(answer.find(c.says), std::string::npos) << c.name << "\n" << answer;
  }
  // Still serving after all that, and stops on Ctrl-C.
  EXPECT_EQ(exchange(server.port(), get("/")).first, 200);
  EXPECT_EQ(server.interrupt(), 0);
}

// Slow clients hold a connection each; a good request still gets through meanwhile, and the
// slow ones are let go after the read limit.
TEST(VinglossServe, SlowClientsDoNotBlockOthers) {
  Server server;
  ASSERT_GT(server.port(), 0);
  std::vector<int> slow;
  for (int i = 0; i < 4; ++i) {
    int fd = connectTo(server.port());
    ASSERT_GE(fd, 0);
    send(fd, "GET /?text=mi HTTP/1.1\r\nHo", 26, MSG_NOSIGNAL);
    slow.push_back(fd);
  }
  auto start = Clock::now();
  EXPECT_EQ(exchange(server.port(), get("/?text=mi+klama")).first, 200);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
  for (int fd : slow) {
    pollfd p = {fd, POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 15000), 1);  // closed (or answered) by the server, not left hanging
    close(fd);
  }
}

// Stand-in stages that never end: the runs over the limit get 503 at once, the others 504 when
// their time is up, their stages killed and their work directories removed.
TEST(VinglossServe, ManyRequestsAtOnceGetRefusedOrStoppedInTime) {
  ScratchDir dir, tmp;
  fs::create_directories(dir.file("bin"));
  fs::copy_file(kVingloss, dir.file("bin/vingloss"));
  for (const char* name : {"parser", "treeform", "brakit", "lexon3"}) {
    dir.write(std::string("bin/") + name, "#!/bin/sh\nexec sleep 60\n");
    fs::permissions(dir.file(std::string("bin/") + name), fs::perms::owner_all);
  }
  Server server(dir.file("bin/vingloss"),
                {"TMPDIR=" + tmp.path(), std::string("VINDRER_DATA=") + VIN_RUN_DIR});
  ASSERT_GT(server.port(), 0);
  std::vector<std::future<int>> answers;
  for (int i = 0; i < 12; ++i) {
    answers.push_back(std::async(
        std::launch::async, [&] { return exchange(server.port(), get("/?text=mi+klama")).first; }));
  }
  int busy = 0, late = 0;
  for (auto& answer : answers) {
    int status = answer.get();
    busy += status == 503;
    late += status == 504;
    EXPECT_TRUE(status == 503 || status == 504) << status;
  }
  EXPECT_EQ(late, 4);
  EXPECT_EQ(busy, 8);
  EXPECT_TRUE(fs::is_empty(tmp.path()));
  EXPECT_EQ(server.interrupt(), 0);
}

TEST(VinglossServe, ABrowserRendersBadgesAndGlosses) {
  Server server;
  ASSERT_GT(server.port(), 0);
  ScratchDir dir;
  pid_t pid = spawnProgram({VIN_CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu",
                            "--user-data-dir=" + dir.file("profile"), "--dump-dom",
                            server.url("/?text=mi+klama+le+zarci")},
                           dir, "chromium");
  ASSERT_EQ(waitFor(pid, std::chrono::seconds(90)), 0) << dir.read("chromium.err");
  std::string dom = dir.read("chromium.out");
  for (const char* part : {
           // The badge's title is the predicate's place structure, its own place marked.
           "<span class=\"badge\" title=\"klama: \u00bbx1\u00ab comes/goes to destination x2 "
           "from origin x3 via route x4 using means/vehicle x5\">klama-1 goer</span>",
           "\u00bbx2\u00ab from origin x3 via route x4 using means/vehicle x5\">"
           "klama-2 destination</span>",
           "<span class=\"form\">klama</span><span class=\"gloss\">come</span>"
           "<span class=\"label\">GISMU</span>",
           "<span class=\"form\">zarci</span><span class=\"gloss\">market</span>",
           "<textarea id=\"text\" name=\"text\"",
       }) {
    EXPECT_NE(dom.find(part), std::string::npos) << part << "\n" << dom;
  }
}

}  // namespace
}  // namespace vin::gloss
