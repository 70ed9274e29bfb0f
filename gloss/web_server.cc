// The page of vingloss --serve: the form, the glossed text under it, and a page for every
// refusal that names the limit met and gives the form back with the text that was sent, so that
// nothing typed is lost. The HTTP side is http_server; every limit is in server_limits.h.
#include "gloss/web_server.h"

#include <iostream>

#include "common/child_process.h"
#include "gloss/gloss_run.h"
#include "gloss/html_output.h"
#include "gloss/http_server.h"
#include "gloss/request_reader.h"
#include "gloss/server_limits.h"

namespace vin::gloss {
namespace {

constexpr const char* kAllowed = "GET, HEAD, POST";

struct ErrorText {
  int status;
  const char* title;
  const char* advice;
};

constexpr ErrorText kErrors[] = {
    {400, "Bad request", "The request could not be read."},
    {404, "Not found", "There is only one page here: /."},
    {405, "Method not allowed", "The page takes GET, HEAD and POST."},
    {408, "Request too slow", "The request did not come whole in time."},
    {411, "Length required", "A form must say its length."},
    {413, "Text too large",
     "The limit is 64 KB of text; glossing a longer text takes vingloss on the command line."},
    {414, "Address too long", "A long text goes in the form on the page (POST), not the address."},
    {431, "Headers too large", "The request's header lines are over their limit."},
    {500, "Internal error", "The glossing failed."},
    {501, "Not implemented", "The request asks for something this page does not do."},
    {503, "Busy", "Too many texts are being glossed at once; try again in a moment."},
    {504, "Took too long", "The glossing took longer than its limit and was stopped."},
    {505, "HTTP version not supported", "Only HTTP/1.0 and HTTP/1.1 are spoken here."},
};
static_assert(kServerLimits.textBytes == 64 * 1024, "the 413 page names the limit as 64 KB");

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

HttpAnswer page(int status, std::string html) {
  HttpAnswer answer;
  answer.status = status;
  answer.headers = {
      {"Content-Type", "text/html; charset=utf-8"},
      {"Content-Security-Policy",
       "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'"},
      {"X-Content-Type-Options", "nosniff"},
      {"Cache-Control", "no-store"},
  };
  if (status == 503) answer.headers.emplace_back("Retry-After", "2");
  if (status == 405) answer.headers.emplace_back("Allow", kAllowed);
  answer.body = std::move(html);
  return answer;
}

// The form's fields as sent, when the request is the page's own (GET or HEAD of / with a
// query, or a form POST); nothing for any other.
std::string_view encodedFields(const HttpRequest& request) {
  if (request.method == "POST") {
    return request.header("content-type").starts_with("application/x-www-form-urlencoded")
               ? std::string_view(request.body)
               : std::string_view();
  }
  return queryOf(request.target);
}

struct Typed {
  std::string text;
  bool terminators = false;
};

// What the user typed, for the form of an error page: decoded as far as it can be.
Typed typedFields(const HttpRequest& request) {
  std::string_view encoded = encodedFields(request);
  return {salvageField(encoded, "text"), salvageField(encoded, "terminators") == "1"};
}

// `detail` replaces the usual sentence of the status.
HttpAnswer errorPage(int status, const Typed& typed, const std::string& detail = {}) {
  const ErrorText& e = errorText(status);
  std::string title = std::to_string(status) + " " + e.title;
  std::string html = htmlHead(title) + formHtml(typed.text, typed.terminators) + "<h1>" + title +
                     "</h1>\n<p class=\"problem\">" +
                     escapeHtml(detail.empty() ? std::string(e.advice) : detail) +
                     "</p>\n</body>\n</html>\n";
  return page(status, html);
}

std::string_view pathOf(std::string_view target) {
  return target.substr(0, target.find_first_of("?#"));
}

class GlossPage : public HttpHandler {
 public:
  explicit GlossPage(const InstallLayout& layout) : layout_(layout) {
    // The page is still served without the entries on its words.
    haveDefinitions_ = loadDefinitions(layout.dataDir + "/" + std::string(kDefinitionFileName),
                                       definitions_)
                           .empty();
  }

  Routed route(const HttpRequest& request) override {
    const std::string& method = request.method;
    if (method != "GET" && method != "HEAD" && method != "POST") {
      return {errorPage(405, {}), {}};
    }
    if (pathOf(request.target) != "/") return {errorPage(404, {}), {}};
    if (method == "POST" &&
        !request.header("content-type").starts_with("application/x-www-form-urlencoded")) {
      return {errorPage(400, {}, "The form must be sent as application/x-www-form-urlencoded."),
              {}};
    }
    FormFields form = readFormFields(encodedFields(request));
    if (!form.error.empty()) {
      return {errorPage(400, typedFields(request),
                        "The text could not be read: it holds " + form.error + "."),
              {}};
    }
    auto field = [&](const char* name) {
      auto it = form.fields.find(name);
      return it == form.fields.end() ? std::string() : it->second;
    };
    Typed typed{field("text"), field("terminators") == "1"};
    if (typed.text.size() > kServerLimits.textBytes) return {errorPage(413, typed), {}};
    HtmlSettings settings{typed.terminators, "vingloss", formHtml(typed.text, typed.terminators),
                          haveDefinitions_ ? &definitions_ : nullptr};
    if (typed.text.find_first_not_of(" \t\r\n") == std::string::npos) {
      return {page(200, htmlPage({}, settings)), {}};
    }
    return {{}, [this, typed, settings] { return gloss(typed, settings); }};
  }

  HttpAnswer refuse(int status, const HttpRequest& request, const std::string& reason) override {
    // A refused body was not read whole (only a busy or failed run had its whole request), and
    // a part of a text given back would pass for all of it.
    bool whole = status == 503 || status == 500;
    Typed typed = request.method == "POST" && !whole ? Typed{} : typedFields(request);
    std::string detail;
    if (!reason.empty()) {
      detail = std::string(errorText(status).advice) + " The request was refused: " + reason + ".";
      if (request.method == "POST" && !whole) detail += " The text could not be kept.";
    }
    return errorPage(status, typed, detail);
  }

 private:
  // In a worker.
  HttpAnswer gloss(const Typed& typed, const HtmlSettings& settings) {
    GlossOptions options;
    options.kind = OutputKind::kHtml;
    options.terminators = typed.terminators;
    GlossedInput input = glossText(layout_, "text", typed.text, options,
                                   std::chrono::milliseconds(kServerLimits.runDeadline));
    if (input.output.timedOut) return errorPage(504, typed);
    if (!input.output.error.empty()) {
      return errorPage(500, typed, "The glossing failed: " + input.output.error + ".");
    }
    return page(200, htmlPage({input}, settings));
  }

  const InstallLayout& layout_;
  // Read once, then only read from by the workers.
  Definitions definitions_;
  bool haveDefinitions_ = false;
};

}  // namespace

bool serve(const InstallLayout& layout, const GlossOptions& options) {
  Listener listener = listenOnLoopback(options.port);
  if (listener.fd < 0) {
    std::cerr << "vingloss: " << listener.error << "\n";
    return false;
  }
  std::cerr << "vingloss: serving on http://127.0.0.1:" << listener.port << "/ (Ctrl-C stops)"
            << std::endl;
  GlossPage page(layout);
  serveHttp(listener, page, kServerLimits);
  std::cerr << "vingloss: stopped" << std::endl;
  return true;
}

}  // namespace vin::gloss
