// The limits are what one person at a browser needs and no more: a text of 64 KB is a long
// chapter; a run takes milliseconds, so five seconds means a stage has gone wrong; four runs at
// once keep a machine responsive. A request beyond them gets a page that says which limit it
// met. The stop signals are blocked in every thread and taken by one that waits for them, since
// stopping the server is not something a signal handler may do.
#include "gloss/web_server.h"

#include <httplib.h>
#include <pthread.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <thread>

#include "common/child_process.h"
#include "gloss/gloss_run.h"
#include "gloss/html_output.h"
#include "gloss/request_reader.h"

namespace vin::gloss {
namespace {

constexpr size_t kMaxTextBytes = 64 * 1024;
constexpr std::chrono::seconds kTimeLimit{5};
constexpr int kMaxRunsAtOnce = 4;
constexpr int kThreads = 8;
constexpr std::chrono::seconds kClientTimeout{5};
constexpr const char* kAddress = "127.0.0.1";

struct ErrorText {
  int status;
  const char* title;
  const char* advice;
};

constexpr ErrorText kErrors[] = {
    {400, "Bad request", "The request could not be read."},
    {404, "Not found", "There is only one page here: /."},
    {405, "Method not allowed", "The page takes GET and POST."},
    {413, "Text too large",
     "The limit is 64 KB of text; glossing a longer text takes vingloss "
     "on the command line."},
    {414, "Address too long", "A long text goes in the form on the page (POST), not the address."},
    {500, "Internal error", "The glossing failed."},
    {503, "Busy", "Too many texts are being glossed at once; try again in a moment."},
    {504, "Took too long", "The glossing took longer than its limit and was stopped."},
};

const ErrorText& errorText(int status) {
  for (const ErrorText& e : kErrors) {
    if (e.status == status) return e;
  }
  return kErrors[0];
}

std::string formHtml(const std::string& text, bool terminators) {
  return "<form method=\"post\" action=\"/\">\n"
         "<h1>vingloss</h1>\n"
         "<p><label for=\"text\">Text in the language:</label></p>\n"
         "<textarea id=\"text\" name=\"text\" rows=\"5\" cols=\"80\" maxlength=\"65536\" "
         "style=\"width:100%;box-sizing:border-box\">" +
         escapeHtml(text) +
         "</textarea>\n<p><label><input type=\"checkbox\" name=\"terminators\" value=\"1\"" +
         (terminators ? " checked" : "") +
         "> show restored terminators</label> <button type=\"submit\">Gloss</button></p>\n"
         "</form>\n";
}

void setPage(httplib::Response& res, int status, const std::string& html) {
  res.status = status;
  res.set_header("Content-Security-Policy",
                 "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'");
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_header("Cache-Control", "no-store");
  if (status == 503) res.set_header("Retry-After", "2");
  res.set_content(html, "text/html; charset=utf-8");
}

// `detail` replaces the usual sentence of the status.
void setError(httplib::Response& res, int status, const std::string& detail = {}) {
  const ErrorText& e = errorText(status);
  std::string html = htmlHead(std::to_string(status) + " " + e.title) + "<h1>" +
                     std::to_string(status) + " " + e.title + "</h1>\n<p class=\"problem\">" +
                     escapeHtml(detail.empty() ? std::string(e.advice) : detail) +
                     "</p>\n<p><a href=\"/\">Back to the page</a></p>\n</body>\n</html>\n";
  setPage(res, status, html);
}

class Gloss {
 public:
  explicit Gloss(const InstallLayout& layout) : layout_(layout) {
    // The page is still served without the entries on its words.
    haveDefinitions_ = loadDefinitions(layout.dataDir + "/" + std::string(kDefinitionFileName),
                                       definitions_)
                           .empty();
  }

  void handle(const FormFields& form, httplib::Response& res) {
    if (!form.error.empty())
      return setError(res, 400, "The text could not be read: it holds " + form.error + ".");
    auto field = [&](const char* name) {
      auto it = form.fields.find(name);
      return it == form.fields.end() ? std::string() : it->second;
    };
    std::string text = field("text");
    bool terminators = field("terminators") == "1";
    if (text.size() > kMaxTextBytes) return setError(res, 413);
    HtmlSettings settings{terminators, "vingloss", formHtml(text, terminators),
                          haveDefinitions_ ? &definitions_ : nullptr};
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
      return setPage(res, 200, htmlPage({}, settings));
    }
    if (running_.fetch_add(1) >= kMaxRunsAtOnce) {
      running_.fetch_sub(1);
      return setError(res, 503);
    }
    GlossOptions options;
    options.kind = OutputKind::kHtml;
    options.terminators = terminators;
    GlossedInput input = glossText(layout_, "text", text, options, kTimeLimit);
    running_.fetch_sub(1);
    if (input.output.timedOut) return setError(res, 504);
    if (!input.output.error.empty()) {
      return setError(res, 500, "The glossing failed: " + input.output.error + ".");
    }
    setPage(res, 200, htmlPage({input}, settings));
  }

 private:
  const InstallLayout& layout_;
  Definitions definitions_;
  bool haveDefinitions_ = false;
  std::atomic<int> running_ = 0;
};

}  // namespace

bool serve(const InstallLayout& layout, const GlossOptions& options) {
  // Blocked before any thread starts, so that every thread of the server inherits it.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  httplib::Server server;
  Gloss gloss(layout);
  server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  server.set_payload_max_length(kMaxTextBytes * 3 + 1024);  // a form encodes a byte in up to 3
  server.set_read_timeout(kClientTimeout);
  server.set_write_timeout(kClientTimeout);
  server.set_keep_alive_max_count(20);
  server.Get("/", [&](const httplib::Request& req, httplib::Response& res) {
    gloss.handle(readFormFields(queryOf(req.target)), res);
  });
  server.Post("/", [&](const httplib::Request& req, httplib::Response& res) {
    std::string type = req.get_header_value("Content-Type");
    if (!type.starts_with("application/x-www-form-urlencoded")) {
      return setError(res, 400, "The form must be sent as application/x-www-form-urlencoded.");
    }
    gloss.handle(readFormFields(req.body), res);
  });
  // Called for every status from 400 up, also after a handler made its own page.
  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    setError(res, res.status);
  });
  server.set_exception_handler([](const httplib::Request&, httplib::Response& res,
                                  std::exception_ptr) { setError(res, 500); });

  int port = options.port;
  bool bound = port == 0 ? (port = server.bind_to_any_port(kAddress)) > 0
                         : server.bind_to_port(kAddress, port);
  if (!bound) {
    std::cerr << "vingloss: cannot listen on " << kAddress << ":" << options.port
              << ": the port is in use or may not be had\n";
    return false;
  }
  std::cerr << "vingloss: serving on http://" << kAddress << ":" << port << "/ (Ctrl-C stops)"
            << std::endl;

  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    // Runs under way kill their stages and give their answer; then the server ends.
    RequestStop();
    server.stop();
  });
  bool ok = server.listen_after_bind();
  // Ends the waiting thread when the server ended by itself.
  if (!StopRequested()) pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  std::cerr << "vingloss: stopped" << std::endl;
  return ok || StopRequested();
}

}  // namespace vin::gloss
