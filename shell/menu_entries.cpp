/*
 * Binds each of the ten menu positions, top to bottom, to the issue's reader, gallery or launcher
 * function.
 */
#include "shell/menu_entries.h"

#include "articles/readers.h"
#include "gallery/ansi_gallery.h"
#include "launcher/intro_launcher.h"

// The order must match MenuEntryNames, since both are read by the same index.
const MenuEntryTable IssueMenuEntries = {
    ShowWelcome,           ShowFirstReview, ShowSecondReview, ShowModemColumn,  ShowArtNews,
    ShowProgrammingNotice, ShowAnsiGallery, ShowRumourColumn, RunIntroLauncher, ShowGreetings,
};
