#include "host/export/release_files.h"

#include "host/export/html_text.h"
#include "pc/cp437.h"
#include "shell/issue.h"

namespace host {
namespace {

// Code page 437 with CR LF line ends as UTF-8 with LF.
std::string ShownText(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    if (c != '\r') text += c;
  }
  std::string shown;
  size_t start = 0;
  // Line by line, so that the line ends stay line ends and not glyphs.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    shown += pc::Cp437ToUtf8(std::string_view(text).substr(start, end - start)) + "\n";
    start = end + 1;
  }
  return shown;
}

}  // namespace

std::string ReleaseFilesSection() {
  std::string html =
      "<section class=\"release\" aria-labelledby=\"release\">\n"
      "<h2 id=\"release\">As released</h2>\n";
  for (const IssueReleaseFile& file : IssueReleaseFiles()) {
    const std::string name(file.name);
    if (name.ends_with(".txt")) continue;  // the README is for the folder
    const char* columns = name == "FILE_ID.DIZ" ? "columns-45" : "columns-80";
    html += "<h3><a href=\"" + name + "\">" + name + "</a></h3>\n<pre class=\"screen " + columns +
            "\">" + EscapeHtml(ShownText(file.bytes)) + "</pre>\n";
  }
  return html + "</section>\n";
}

}  // namespace host
