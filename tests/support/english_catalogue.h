// english_catalogue.h: the English catalogue installed for one scope, Dutch again
// afterwards (also when a failed assertion leaves the test early), so that a test can tell
// a text taken from the catalogue from one written in place.
#pragma once

#include "catalogue/catalogue.h"

class TEnglishCatalogue {
 public:
  TEnglishCatalogue() { InstallEnglish(); }
  TEnglishCatalogue(const TEnglishCatalogue&) = delete;
  TEnglishCatalogue& operator=(const TEnglishCatalogue&) = delete;
  ~TEnglishCatalogue() { InstallDutch(); }
};
