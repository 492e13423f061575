// The issue program as the hosts see it: its start, and what the export needs
// to know of it (its pictures, names, entries and ANSI screens). A host
// includes this header and nothing else of the program.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "shell/menu_entries.h"

// From the DOS console to the menu. Never returns: the program ends inside
// the menu, or after a failed music start. The menu opens `entries`: the
// issue's own, or stand-ins that tests put there.
[[noreturn]] void RunIssue(const MenuEntryTable& entries = IssueMenuEntries);

// The issue's full-screen pictures: the menu and the three backdrops.
inline constexpr int kIssuePictureCount = 4;
// The file name the export gives picture `index` ("menu.png", ...).
std::string_view IssuePictureFileName(int index);
// Shows picture `index` as the issue shows it: mode 13h, the menu palette in
// the DAC, the picture in video memory.
void ShowIssuePicture(int index);

// The magazine's name, the issue's number and date, the group that made it
// and the group that drew the ANSI screens (content/names.txt).
struct IssueFacts {
  std::string_view magazine;
  std::string_view number;
  std::string_view date;  // "December 1995"
  std::string_view group;
  std::string_view art_group;
};
IssueFacts DescribeIssue();

// Who did what: a role ("code", "intro", ...) and a name, from the credits
// and the signatures, in the order of content/names.txt.
struct IssueCredit {
  std::string_view role;
  std::string_view name;
};
std::span<const IssueCredit> DescribeIssueCredits();

// What a menu entry opens.
enum class IssueEntryKind { kArticle, kReview, kAnsiGallery, kIntro };

// What the export needs to know of menu entry `index` (0..9, top to bottom).
struct IssueEntryFacts {
  std::string_view title;   // the menu's label, UTF-8
  std::string_view name;    // its short name: "rumours" (file names, addresses)
  std::string_view writer;  // who signs it; empty for the gallery, whose art signs itself
  IssueEntryKind kind;
  int page_count;  // a reader's pages, the gallery's screens; 0 for the intro
  int picture;     // its backdrop among the issue's pictures, or -1: black
  // The menu's hit box in pixels of the 320 x 200 screen: a left click opens
  // the entry from column x_first to the right edge, on rows
  // y_first..y_last. Two boxes overlap at rows 120 and 121, where one click
  // opens both entries, the upper one first.
  int x_first;
  int y_first;
  int y_last;
};
IssueEntryFacts DescribeIssueEntry(int index);

// Where the reader is now, read from the menu's and the entries' own state
// between two platform calls: before the title screen, on it (the credits
// count as on it), or in an entry at a page. A host names the reader's page
// with it; the program never reads it.
struct IssuePlace {
  bool menu_shown = false;  // the title screen has shown since the start
  int entry = -1;           // the entry open now (0..9), or -1: none
  int page = 0;             // its reader's page or gallery screen, 1-based; 0 for the intro
  int marker = 0;           // the entry the menu's marker is on (0..9)
};
IssuePlace DescribeIssuePlace();

// The gallery's screens, in its order: the bytes it writes to standard
// output (every line followed by CR LF).
inline constexpr int kIssueAnsiScreenCount = 3;
std::string IssueAnsiScreenBytes(int index);

// Gallery screen `index` as its art signs it: its title, its artists ("A & B"
// for two, at most 20 characters, as SAUCE's author field holds them) and
// their group.
struct IssueAnsiCredit {
  std::string_view title;
  std::string_view artists;
  std::string_view group;
};
IssueAnsiCredit DescribeIssueAnsiCredit(int index);

// The release's own files, as boards and archives expect them beside the
// issue: FILE_ID.DIZ (at most 10 lines of 45 columns) and the NFO (80
// columns) in code page 437, and a README in ASCII; every line ends in CR LF.
struct IssueReleaseFile {
  std::string_view name;  // "FILE_ID.DIZ", "TESSARON.NFO", "README.txt"
  std::string_view bytes;
};
std::span<const IssueReleaseFile> IssueReleaseFiles();
