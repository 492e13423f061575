#include "shell/menu_entries.h"

// The readers are in articles/, the gallery in gallery/, the launcher in
// launcher/.
MenuEntry MenuEntries[kMenuEntryCount] = {
    ShowWelcome,           ShowFirstReview, ShowSecondReview, ShowModemColumn,  ShowArtNews,
    ShowProgrammingNotice, ShowAnsiGallery, ShowRumourColumn, RunIntroLauncher, ShowGreetings,
};
