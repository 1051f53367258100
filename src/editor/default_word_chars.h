// default_word_chars.h: the word-character set the program starts with (and the one the
// options file compares against before it writes the set out): digits, both alphabets and
// the accented letters of code page 437.
#pragma once

#include "editor/editor_globals.h"

TCharSet DefaultWordChars();
