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
  explicit Server(std::string program = kVingloss, std::vector<std::string> env = {},
                  int port = 0) {
    pid_ =
        spawnProgram({program, "--serve", "--port=" + std::to_string(port)}, dir_, "server", env);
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
  pid_t pid() const { return pid_; }
  // Its peak resident memory so far, in KiB.
  long peakKb() const {
    std::string status = ReadFileText("/proc/" + std::to_string(pid_) + "/status");
    size_t at = status.find("VmHWM:");
    return at == std::string::npos ? -1 : std::atol(status.c_str() + at + 6);
  }
  void kill9() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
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

  // An error page gives the form back with the text that was sent, as far as it can be read.
  std::string longText = std::string(64 * 1024 + 1, 'a');
  struct Case {
    std::string name, request;
    int status;
    std::string says;
  } cases[] = {
      {"put", "PUT / HTTP/1.1\r\nContent-Length: 0\r\n\r\n", 405, "Allow: GET, HEAD, POST\r\n"},
      {"delete", "DELETE / HTTP/1.1\r\n\r\n", 405, "Allow: GET, HEAD, POST\r\n"},
      {"options", "OPTIONS * HTTP/1.1\r\n\r\n", 405, "Allow: GET, HEAD, POST\r\n"},
      {"head", "HEAD /?text=mi HTTP/1.1\r\n\r\n", 200, "Content-Type: text/html"},
      {"bad percent kept in the form", get("/?text=mi+%zz+klama"), 400,
       "cols=\"80\" maxlength=\"65536\" style=\"width:100%;box-sizing:border-box\">mi %zz klama"
       "</textarea>"},
      {"not UTF-8 shown replaced", post("text=le+%C3%28"), 400, ">le \xEF\xBF\xBD(</textarea>"},
      {"text over 64 KB kept in the form", post("text=" + longText + "&terminators=1"), 413,
       ">" + longText + "</textarea>"},
      {"too many headers",
       [] {
         std::string lines;
         for (int i = 0; i < 65; ++i) lines += "A: b\r\n";
         return "GET / HTTP/1.1\r\n" + lines + "\r\n";
       }(),
       431, "more than 64 header lines (the limit)"},
      {"chunked form", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 501,
       "Content-Length"},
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
      // Blanks alone are not glossed, so the limit's edge costs no run.
      {"64 KB of text", post("text=" + std::string(64 * 1024, '+')), 200, "</textarea>"},
      {"64 KB of text as the form encodes it",
       post("text=" +
            [] {
              std::string encoded;
              for (int i = 0; i < 64 * 1024; ++i) encoded += "%20";
              return encoded;
            }()),
       200, "</textarea>"},
      {"body over the limit", post(std::string(400 * 1024, 'a')), 413,
       "The limit is 64 KB of text; glossing a longer text takes vingloss on the command line. "
       "The request was refused: the form is larger than 197632 bytes (the limit). The text "
       "could not be kept."},
      {"address too long", get("/?text=" + std::string(20000, 'a')), 414, ""},
      {"other page", get("/etc/passwd"), 404, "There is only one page here"},
      {"not HTTP", "\x01\x02\x03 nonsense\r\n\r\n", 400, ""},
  };
  for (const Case& c : cases) {
    auto [s, answer] = exchange(server.port(), c.request);
    EXPECT_EQ(s, c.status) << c.name << "\n" << answer.substr(0, 300);
    EXPECT_NE(answer.find(c.says), std::string::npos) << c.name << "\n" << answer;
    if (c.request.starts_with("HEAD")) {
      EXPECT_TRUE(answer.ends_with("\r\n\r\n")) << "HEAD answered with a body";
    }
  }
  // Still serving after all that, and stops on Ctrl-C.
  EXPECT_EQ(exchange(server.port(), get("/")).first, 200);
  EXPECT_EQ(server.interrupt(), 0);
}

bool closedWithin(int fd, int millis) {
  auto until = Clock::now() + std::chrono::milliseconds(millis);
  char buffer[4096];
  while (Clock::now() < until) {
    pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return true;
  }
  return false;
}

// A hundred sockets that send a byte now and then, and a few that send garbage or a 27 KB
// address and then wait: none of them keeps a normal request from its answer, a refused one is
// closed as soon as it is answered, and the slow ones are cut at the request deadline.
TEST(VinglossServe, SlowAndGarbageClientsLockNobodyOut) {
  Server server;
  ASSERT_GT(server.port(), 0);
  std::vector<int> slow, refused;
  for (int i = 0; i < 100; ++i) {
    int fd = connectTo(server.port());
    ASSERT_GE(fd, 0);
    send(fd, "GET /?text=mi HTTP/1.1\r\nHo", 26, MSG_NOSIGNAL);
    slow.push_back(fd);
  }
  for (int i = 0; i < 8; ++i) {
    int fd = connectTo(server.port());
    ASSERT_GE(fd, 0);
    std::string bytes = i % 2 == 0 ? std::string("\x01\x02 garbage\r\n\r\n")
                                   : get("/?text=" + std::string(27 * 1024, 'a'));
    send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    refused.push_back(fd);
  }
  // Slow but whole within the deadline: answered.
  int patient = connectTo(server.port());
  std::string request = get("/?text=mi+klama");
  send(patient, request.data(), 20, MSG_NOSIGNAL);
  auto patientStart = Clock::now();
  for (int round = 0; round < 3; ++round) {
    for (int fd : slow) send(fd, "s", 1, MSG_NOSIGNAL);
    auto start = Clock::now();
    EXPECT_EQ(exchange(server.port(), get("/?text=mi+klama")).first, 200);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << "round " << round;
  }
  for (int fd : refused) {
    EXPECT_TRUE(closedWithin(fd, 1000)) << "a refused connection was kept open";
    close(fd);
  }
  std::this_thread::sleep_until(patientStart + std::chrono::seconds(3));
  send(patient, request.data() + 20, request.size() - 20, MSG_NOSIGNAL);
  std::string patientAnswer(16, '\0');
  pollfd patientPoll = {patient, POLLIN, 0};
  ASSERT_EQ(poll(&patientPoll, 1, 2000), 1);
  recv(patient, patientAnswer.data(), patientAnswer.size(), 0);
  EXPECT_TRUE(patientAnswer.starts_with("HTTP/1.1 200 ")) << patientAnswer;
  close(patient);
  // The request deadline is 5 s from the first byte, however the bytes trickle.
  for (int fd : slow) send(fd, "s", 1, MSG_NOSIGNAL);
  std::string answer(64, '\0');
  pollfd p = {slow[0], POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 8000), 1);
  ssize_t n = recv(slow[0], answer.data(), answer.size(), 0);
  EXPECT_TRUE(n > 0 && answer.starts_with("HTTP/1.1 408 ")) << answer;
  for (int fd : slow) {
    EXPECT_TRUE(closedWithin(fd, 8000)) << "a slow socket was not cut";
    close(fd);
  }
}

// A header flood is refused where it passes the limit; the server's memory does not follow it.
TEST(VinglossServe, AHeaderFloodIsRefusedAndTakesNoMemory) {
  Server server;
  ASSERT_GT(server.port(), 0);
  std::vector<std::future<int>> floods;
  for (int i = 0; i < 3; ++i) {
    floods.push_back(std::async(std::launch::async, [&] {
      int fd = connectTo(server.port());
      std::string chunk;
      for (int k = 0; k < 10000; ++k) chunk += "X-Flood-" + std::to_string(k) + ": a\r\n";
      send(fd, "GET / HTTP/1.1\r\n", 16, MSG_NOSIGNAL);
      // 64 MB at most, until the server stops taking it.
      bool taken = true;
      for (size_t sent = 0; taken && sent < (64u << 20); sent += chunk.size()) {
        for (size_t at = 0; taken && at < chunk.size();) {
          ssize_t n = send(fd, chunk.data() + at, chunk.size() - at, MSG_NOSIGNAL);
          taken = n > 0;
          at += taken ? static_cast<size_t>(n) : 0;
        }
      }
      if (taken) send(fd, "\r\n", 2, MSG_NOSIGNAL);
      std::string answer(64, '\0');
      ssize_t n = recv(fd, answer.data(), answer.size(), 0);
      close(fd);
      return n > 12 && answer.starts_with("HTTP/1.1 ") ? std::atoi(answer.c_str() + 9) : -1;
    }));
  }
  for (auto& flood : floods) EXPECT_EQ(flood.get(), 431);
    // The floods' own mark, before a run's pipes and buffers add to it: the server still answers
    // after them. The address sanitizer's shadow memory and quarantine take many MB of their own.
#if defined(__SANITIZE_ADDRESS__)
  constexpr long kPeakKb = 48 * 1024;
#else
  constexpr long kPeakKb = 32 * 1024;
#endif
  EXPECT_LT(server.peakKb(), kPeakKb);
  EXPECT_EQ(exchange(server.port(), get("/?text=mi")).first, 200);
}

// More idle sockets than the server holds: the oldest are cut, so a new client gets in.
TEST(VinglossServe, AnIdleCrowdOverTheConnectionLimitLocksNobodyOut) {
  Server server;
  ASSERT_GT(server.port(), 0);
  std::vector<int> idle;
  for (int i = 0; i < 600; ++i) {
    int fd = connectTo(server.port());
    ASSERT_GE(fd, 0) << i;
    idle.push_back(fd);
  }
  auto start = Clock::now();
  EXPECT_EQ(exchange(server.port(), get("/?text=mi+klama")).first, 200);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
  EXPECT_TRUE(closedWithin(idle.front(), 1000)) << "the oldest idle socket was kept";
  EXPECT_FALSE(closedWithin(idle.back(), 200)) << "the newest idle socket was cut";
  for (int fd : idle) close(fd);
}

TEST(VinglossServe, ASecondServerOnTheSamePortIsRefused) {
  Server first;
  ASSERT_GT(first.port(), 0);
  ScratchDir dir;
  pid_t second =
      spawnProgram({kVingloss, "--serve", "--port=" + std::to_string(first.port())}, dir, "second");
  EXPECT_EQ(waitFor(second, std::chrono::seconds(10)), 2);
  EXPECT_EQ(dir.read("second.err"),
            "vingloss: port " + std::to_string(first.port()) + " is in use\n");
  EXPECT_EQ(exchange(first.port(), get("/")).first, 200);
}

// Stand-in programs of the pipeline that never end, beside a copy of vingloss.
std::string stuckInstall(const ScratchDir& dir) {
  fs::create_directories(dir.file("bin"));
  fs::copy_file(kVingloss, dir.file("bin/vingloss"));
  for (const char* name : {"parser", "treeform", "brakit", "lexon3"}) {
    dir.write(std::string("bin/") + name, "#!/bin/sh\nexec sleep 60\n");
    fs::permissions(dir.file(std::string("bin/") + name), fs::perms::owner_all);
  }
  return dir.file("bin/vingloss");
}

std::vector<std::string> workDirs(const std::string& base) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(base)) {
    names.push_back(entry.path().filename());
  }
  return names;
}

// Stand-in stages that never end: the runs over the limit get 503 at once, the others 504 when
// their time is up, their stages killed and their work directories removed.
TEST(VinglossServe, ManyRequestsAtOnceGetRefusedOrStoppedInTime) {
  ScratchDir dir, tmp;
  Server server(stuckInstall(dir),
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

// The server's runs make no directory; a run that keeps its work files does, and when it is
// killed, the next server's start removes that directory and nothing else of the temporary
// directory.
TEST(VinglossServe, AStartRemovesTheDirectoriesOfAKilledRun) {
  ScratchDir dir, tmp, io;
  std::string program = stuckInstall(dir);
  tmp.write("vingloss.keepme", "not ours");
  dir.write("text.txt", "mi\n");
  std::vector<std::string> env = {"TMPDIR=" + tmp.path(),
                                  std::string("VINDRER_DATA=") + VIN_RUN_DIR};
  pid_t run = spawnProgram({program, "--keep-work=" + dir.file("kept"), dir.file("text.txt")}, io,
                           "killed", env);
  auto until = Clock::now() + std::chrono::seconds(5);
  while (workDirs(tmp.path()).size() < 2 && Clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(run, SIGKILL);
  ::waitpid(run, nullptr, 0);
  ASSERT_EQ(workDirs(tmp.path()).size(), 2u) << "the killed run left no directory";
  Server again(program, env);
  ASSERT_GT(again.port(), 0);
  EXPECT_EQ(workDirs(tmp.path()), std::vector<std::string>{"vingloss.keepme"});
}

// A page of a story through the form: 60 KB of text with an apostrophe in every few words,
// which the form sends as three bytes each.
TEST(VinglossServe, ABrowserSendsSixtyKilobytesThroughTheForm) {
  Server server;
  ASSERT_GT(server.port(), 0);
  ScratchDir dir;
  std::string sentence = "mi'e djan .i mi klama le zarci .i ko'a cu zdani ";
  std::string text;
  while (text.size() + sentence.size() <= 60 * 1024) text += sentence;
  text += ".i mi citka";
  // A page that fills the form and sends it as a person would. Its picture never loads (a
  // socket that listens and never answers), so the browser shows the page that the form's
  // answer brings before it takes the document for done.
  int hang = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(hang, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(hang, 4), 0);
  getsockname(hang, reinterpret_cast<sockaddr*>(&address), &length);
  std::string never = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/a.png";
  dir.write("send.html", "<!DOCTYPE html><html><body><img src=\"" + never +
                             "\">"
                             "<form method=\"post\" action=\"" +
                             server.url("/") +
                             "\">"
                             "<textarea name=\"text\">" +
                             text +
                             "</textarea></form>"
                             "<script>document.forms[0].submit()</script></body></html>");
  pid_t pid = spawnProgram(
      {VIN_CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu",
       "--user-data-dir=" + dir.file("profile"), "--dump-dom", "file://" + dir.file("send.html")},
      dir, "chromium");
  ASSERT_EQ(waitFor(pid, std::chrono::seconds(90)), 0) << dir.read("chromium.err");
  close(hang);
  std::string dom = dir.read("chromium.out");
  EXPECT_EQ(dom.find("Text too large"), std::string::npos)
      << dom.substr(dom.size() > 3000 ? dom.size() - 3000 : 0);
  EXPECT_NE(dom.find("<span class=\"form\">citka</span><span class=\"gloss\">eat</span>"),
            std::string::npos)
      << dom.substr(dom.size() > 3000 ? dom.size() - 3000 : 0);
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
           "from origin x3 via route x4 using means/vehicle x5\">klama-1 Goer</span>",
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
