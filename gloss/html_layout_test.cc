// The reading layout as a browser lays it out: headless Chromium renders a copy of the page
// with a measuring script added (the page itself has none) and reports the page's height and the
// right edge of its widest element, at the width given to the page.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/scratch_dir.h"
#include "common/test_support.h"

namespace vin::gloss {
namespace {

using vin::testing::RunResult;

RunResult runIn(const ScratchDir& dir, std::vector<std::string> argv) {
  vin::testing::RunRequest request;
  request.argv = std::move(argv);
  request.directory = dir.path();
  return vin::testing::Run(request);
}

struct Size {
  int right = 0;  // of the widest element, in CSS pixels
  int height = 0;
};

std::string storyLines(int count) {
  std::ifstream in(std::string(VIN_CORPUS_DIR) + "/text-alice.txt");
  std::string line, text;
  for (int i = 0; i < count && std::getline(in, line); ++i) text += line + "\n";
  return text;
}

std::string page(const ScratchDir& dir, const std::string& text, const std::string& layout) {
  dir.write("story.txt", text);
  RunResult r = runIn(dir, {std::string(VIN_BIN_DIR) + "/vingloss", "--html",
                            "--layout=" + layout, dir.file("story.txt")});
  // The story has lines that do not parse: they are on the page all the same.
  EXPECT_LE(r.status, 1) << r.errors;
  return r.output;
}

// Headless Chromium keeps its window at least 500 wide, so a narrower one is the width given to
// the page's root element; the style sheet has no rule that tells the two apart.
Size measure(const ScratchDir& dir, std::string html, int width) {
  size_t style = html.find("<style>");
  size_t end = html.rfind("</body>");
  if (style == std::string::npos || end == std::string::npos) return {};
  html.insert(end,
              "<script>let r=0;for(const e of document.querySelectorAll('*'))"
              "r=Math.max(r,e.getBoundingClientRect().right);document.body.setAttribute("
              "'data-size',Math.ceil(r)+'x'+document.documentElement.scrollHeight)</script>");
  html.insert(style + 7, "html{width:" + std::to_string(width) + "px}");
  std::string name = "measured-" + std::to_string(width) + ".html";
  dir.write(name, html);
  RunResult r = runIn(dir, {"/usr/bin/timeout", "90", VIN_CHROMIUM, "--headless",
                            "--no-sandbox", "--disable-gpu", "--user-data-dir=" + dir.file("profile"),
                            "--window-size=1400,900", "--dump-dom", "file://" + dir.file(name)});
  EXPECT_EQ(r.status, 0) << r.errors;
  size_t at = r.output.find("data-size=\"");
  if (at == std::string::npos) {
    ADD_FAILURE() << "no size in the rendered page";
    return {};
  }
  Size size;
  std::istringstream(r.output.substr(at + 11)) >> size.right;
  std::istringstream(r.output.substr(r.output.find('x', at + 11) + 1)) >> size.height;
  return size;
}

TEST(HtmlLayout, AStoryReadsAsAPageAtEveryWidth) {
  ScratchDir dir;
  std::string story = storyLines(30);
  std::string boxes = page(dir, story, "boxes");
  std::string reading = page(dir, story, "reading");
  Size boxesWide = measure(dir, boxes, 1400);
  Size readingWide = measure(dir, reading, 1400);
  Size readingNarrow = measure(dir, reading, 400);
  ASSERT_GT(readingWide.height, 0);
  EXPECT_LE(readingWide.height * 3, boxesWide.height)
      << "boxes " << boxesWide.height << " px, reading " << readingWide.height << " px";
  EXPECT_LE(readingWide.right, 1400);
  EXPECT_LE(readingNarrow.right, 400) << "the page reaches past a 400 px window";
  // Only the groups a reader looks for are boxes.
  EXPECT_EQ(reading.find("title=\"bridi-tail-3\""), std::string::npos);
  EXPECT_NE(reading.find("title=\"relative-clause\""), std::string::npos);
}

TEST(HtmlLayout, ThreeSentencesAreAPictureAndFourAPage) {
  ScratchDir dir;
  auto run = [&](const std::string& text) {
    dir.write("t.txt", text);
    return runIn(dir, {std::string(VIN_BIN_DIR) + "/vingloss", "--html", dir.file("t.txt")})
        .output;
  };
  EXPECT_NE(run("mi klama .i do klama .i ta klama").find("<body>"), std::string::npos);
  EXPECT_NE(run("mi klama .i do klama .i ta klama .i ti klama").find("<body class=\"reading\">"),
            std::string::npos);
}

}  // namespace
}  // namespace vin::gloss
