/*
 * Turns text such as "rumours/2" into an entry index and page, and back again, checking each part
 * against what DescribeIssueEntry reports. ParseEntryAddress splits the text at its first slash,
 * looks the name up among the kMenuEntryCount entries, then reads at most four digits as the page.
 * Every refusal comes back as a single line through Error, with any quoted input first passed
 * through Quoted. FormatEntryAddress reverses what the parser accepts.
 */
#include "host/entry_address.h"

#include "shell/issue.h"

namespace host {
namespace {

// Long enough for every name and page, short enough for one line.
constexpr size_t kLongestQuote = 40;

// `text` in double quotes for a message: printable ASCII as it is, any other
// byte as '?', and cut short after kLongestQuote bytes.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  // Only the first kLongestQuote bytes are copied, and any non-printable byte becomes '?'. A
  // 50-byte argument therefore shows as its first 40 bytes followed by "...", keeping the message
  // on one line.
  for (size_t i = 0; i < text.size() && i < kLongestQuote; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    quoted += (c >= 32 && c < 127) ? static_cast<char>(c) : '?';
  }
  if (text.size() > kLongestQuote) quoted += "...";
  return quoted + "\"";
}

EntryAddressParse Error(std::string message) { return {std::nullopt, std::move(message)}; }

std::string PageRange(const IssueEntryFacts& facts) {
  if (facts.page_count == 1) return std::string(facts.name) + " has one page";
  const char* unit = facts.kind == IssueEntryKind::kAnsiGallery ? " screens" : " pages";
  return std::string(facts.name) + " has" + unit + " 1 to " + std::to_string(facts.page_count);
}

}  // namespace

EntryAddressParse ParseEntryAddress(std::string_view text) {
  const size_t slash = text.find('/');
  const std::string_view name = text.substr(0, slash);
  // Every refusal of the address's shape quotes the whole text, not just the name part.
  const auto malformed = [&] {
    return Error(Quoted(text) +
                 " is not an address of a page: NAME or NAME/PAGE, such as rumours/2");
  };
  if (name.empty()) return malformed();
  int entry = -1;
  // The search does not stop at the first match, so if two entries shared a name, the later one
  // would win.
  for (int index = 0; index < kMenuEntryCount; ++index) {
    if (DescribeIssueEntry(index).name == name) entry = index;
  }
  if (entry < 0) {
    // A name containing anything other than lowercase letters, digits and hyphens counts as
    // malformed. A well-formed but unknown name instead gets the list of real names.
    if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string_view::npos) {
      return malformed();
    }
    std::string names;
    for (int index = 0; index < kMenuEntryCount; ++index) {
      names += (index == 0 ? "" : ", ") + std::string(DescribeIssueEntry(index).name);
    }
    return Error("no entry of the issue is called " + Quoted(name) + " (" + names + ")");
  }
  const IssueEntryFacts facts = DescribeIssueEntry(entry);
  // Without a slash, the page is chosen by kind: "rumours" gives page 1, and the intro gives page
  // 0.
  if (slash == std::string_view::npos) {
    return {EntryAddress{entry, facts.kind == IssueEntryKind::kIntro ? 0 : 1}, {}};
  }
  const std::string_view digits = text.substr(slash + 1);
  // Four digits are more than any entry has pages; longer numbers are
  // refused as such, so that none can overflow.
  if (digits.empty() || digits.size() > 4 ||
      digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return malformed();
  }
  if (facts.kind == IssueEntryKind::kIntro) {
    return Error(std::string(facts.name) + " only runs; it has no pages (open it as " +
                 std::string(facts.name) + ")");
  }
  int page = 0;
  // At most four digits means the value is at most 9999, so the int cannot overflow. An input of
  // "0" or "0000" yields 0, which the range check refuses.
  for (const char digit : digits) page = page * 10 + (digit - '0');
  if (page < 1 || page > facts.page_count) {
    return Error(PageRange(facts) + ", not " + std::to_string(page));
  }
  return {EntryAddress{entry, page}, {}};
}

std::string FormatEntryAddress(const EntryAddress& address) {
  const IssueEntryFacts facts = DescribeIssueEntry(address.entry);
  if (facts.kind == IssueEntryKind::kIntro) return std::string(facts.name);
  return std::string(facts.name) + "/" + std::to_string(address.page);
}

}  // namespace host
