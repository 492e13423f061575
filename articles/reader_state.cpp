/*
 * Storage for the readers' shared globals, each starting at zero or null.
 */
#include "articles/reader_state.h"

int16_t ArticlePage = 0;
const Picture* BackdropPicture = nullptr;
uint16_t ReaderExit = 0;
