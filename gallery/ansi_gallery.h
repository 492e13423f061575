// The ANSI gallery: three screens written to standard output in text mode,
// a key wait after each, then back to the menu.
#pragma once

void ShowAnsiGallery();
