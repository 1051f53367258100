// list_box.h: a list viewer over a list of strings. The list is either the caller's
// (NewList with a pointer: the box shows and edits that very vector, which must outlive
// the box or be replaced first) or the box's own copy (SetItems).
//
// Data record (TListBoxRec): the list pointer and the focused index. GetData returns the
// list the box shows; SetData shows the given list (not owned) and focuses the index.
#pragma once

#include <string>
#include <vector>

#include "ui/list_viewer.h"

struct TListBoxRec {
  std::vector<std::string>* Items = nullptr;
  int Selection = 0;
};

class TListBox : public TListViewer {
 public:
  TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar);

  size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;
  std::string GetText(int item, int maxLen) override;

  // Shows `items` (not owned; null shows an empty list) with item 0 focused.
  virtual void NewList(std::vector<std::string>* items);
  // Shows a copy owned by the box.
  void SetItems(std::vector<std::string> items);
  // The list shown (never null).
  std::vector<std::string>& List() { return *Items; }

 private:
  std::vector<std::string> OwnItems;
  std::vector<std::string>* Items;
};
