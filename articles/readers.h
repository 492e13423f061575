// The eight readers the menu opens: each runs the pager with its own recipe
// and returns to the menu as every entry does (mode 13h, the menu picture in
// video memory, the menu palette in the DAC).
#pragma once

void ShowWelcome();
void ShowFirstReview();
void ShowSecondReview();
void ShowModemColumn();
void ShowArtNews();
void ShowProgrammingNotice();
void ShowRumourColumn();
void ShowGreetings();
