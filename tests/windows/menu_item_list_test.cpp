/*
 * Exercises the menu lists that append a separator and numbered entries to submenus, and the
 * command index laid over the same tree. Each test starts from a fresh fixture tree that has been
 * handed to the lists, changes a list, then reads the result both from the submenu's items and
 * from the list's own entries. The two can differ: menu labels may be shortened or lag behind
 * until a rebuild. The last test keeps one index alive through many list changes and compares it
 * with a plain walk of the tree.
 */
#include "windows/menu_item_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "os/key_codes.h"
#include "ui/menu.h"

namespace {

std::unique_ptr<TMenuItem> Item(const char* name, uint16_t command) {
  return NewItem(name, "", kbNoKey, command);
}

std::unique_ptr<TMenuItem> Sub(const char* name, std::vector<std::unique_ptr<TMenuItem>> items) {
  return NewSubMenu(name, hcNoContext, NewMenu(std::move(items)));
}

// A menu tree shaped like the program's: six submenus, the first ending in "E~x~it".
struct TMenuFixture : ::testing::Test {
  void SetUp() override {
    Root = std::make_unique<TMenu>();
    for (int k = 0; k < 6; ++k) {
      std::vector<std::unique_ptr<TMenuItem>> items;
      items.push_back(Item("~N~ieuw", 30));
      // A default-constructed item serves as the separator.
      items.push_back(std::make_unique<TMenuItem>());
      // Gives the last items commands 1 to 6, one per submenu, while command 30 occurs in all six.
      items.push_back(Item(k == 0 ? "E~x~it" : "~L~ast", static_cast<uint16_t>(1 + k)));
      Root->Items.push_back(Sub("~M~enu", std::move(items)));
    }
    Lists.CreateLists(Root.get());
  }

  TMenu* File() { return Root->Items[0]->SubMenu.get(); }
  TMenu* Window() { return Root->Items[4]->SubMenu.get(); }

  // The labels after the three static items, with "|" for a separator.
  static std::vector<std::string> Dynamic(TMenu* menu) {
    std::vector<std::string> labels;
    // Items 0 to 2 are the static ones from SetUp, so a list's separator lands at 3 and its first
    // entry at 4.
    for (std::size_t i = 3; i < menu->Items.size(); ++i) {
      labels.push_back(menu->Items[i]->IsSeparator() ? "|" : menu->Items[i]->Name);
    }
    return labels;
  }

  // Lists gets a raw pointer to this tree. Being declared after Root, it is destroyed before it.
  std::unique_ptr<TMenu> Root;
  TMenuLists Lists;
};

using Labels = std::vector<std::string>;

TEST_F(TMenuFixture, FileHistoryKeepsSevenNewestFirstWithoutDuplicates) {
  EXPECT_EQ(Dynamic(File()), Labels{});
  Lists.AddFront(mlFileHistory, "/t/a.txt", nullptr);
  ASSERT_EQ(Dynamic(File()), (Labels{"|", "/t/a.txt"}));
  EXPECT_EQ(File()->Items[4]->Command, 1100);

  // With a.txt these make eight names for seven places, so a.txt, the oldest, drops out.
  for (const char* name : {"/t/b", "/t/c", "/t/d", "/t/e", "/t/f", "/t/g", "/t/h"}) {
    Lists.AddFront(mlFileHistory, name, nullptr);
  }
  EXPECT_EQ(Dynamic(File()), (Labels{"|", "/t/h", "/t/g", "/t/f", "/t/e", "/t/d", "/t/c", "/t/b"}));
  // Reopening moves the name to the top.
  Lists.AddFront(mlFileHistory, "/t/d", nullptr);
  EXPECT_EQ(Dynamic(File()), (Labels{"|", "/t/d", "/t/h", "/t/g", "/t/f", "/t/e", "/t/c", "/t/b"}));
  for (std::size_t i = 0; i < 7; ++i) {
    // Commands follow position, not name: /t/d now has 1100, though it had 1104 before it moved
    // up.
    EXPECT_EQ(File()->Items[4 + i]->Command, 1100 + i);
  }
  EXPECT_EQ(Lists.Count(mlFileHistory), 7u);
  EXPECT_EQ(Lists.EntryText(mlFileHistory, 0), "/t/d");
  EXPECT_EQ(Lists.EntryText(mlFileHistory, 7), "");
  // Empty names are ignored.
  Lists.AddFront(mlFileHistory, "", nullptr);
  EXPECT_EQ(Lists.EntryText(mlFileHistory, 0), "/t/d");

  Lists.Clear(mlFileHistory);
  // Clearing takes the separator away too, leaving only the static items.
  EXPECT_EQ(Dynamic(File()), Labels{});
  EXPECT_EQ(File()->Items.back()->Name, "E~x~it");
  EXPECT_EQ(Lists.Count(mlFileHistory), 0u);
}

TEST_F(TMenuFixture, AppendRestoresInOrderAndDropsBeyondCapacity) {
  // Append drops the newcomer when the list is full, so /f7 to /f9 are lost; AddFront drops the
  // last entry instead.
  for (int i = 0; i < 10; ++i) {
    Lists.Append(mlFileHistory, "/f" + std::to_string(i), nullptr);
  }
  EXPECT_EQ(Dynamic(File()), (Labels{"|", "/f0", "/f1", "/f2", "/f3", "/f4", "/f5", "/f6"}));
}

TEST_F(TMenuFixture, LongPathsAreShownShortenedButKeptWhole) {
  const std::string path = "/home/user/documents/projects/zarno/notes/long-file-name.txt";
  Lists.AddFront(mlFileHistory, path, nullptr);
  EXPECT_EQ(Dynamic(File()), (Labels{"|", "/../notes/long-file-name.txt"}));
  EXPECT_EQ(Lists.EntryText(mlFileHistory, 0), path);
  // File names in UTF-8 show in code page 437; what the code page lacks shows as "?".
  Lists.AddFront(mlFileHistory, "/t/\xE2\x82\xAC.txt", nullptr);
  // The three UTF-8 bytes form one character and so give a single "?".
  EXPECT_EQ(Dynamic(File())[1], "/t/?.txt");
}

TEST_F(TMenuFixture, WindowListKeepsOneEntryPerTextAndItsWindow) {
  int first = 0;
  int second = 0;
  // Window-list values are only compared, never used here.
  TView* a = reinterpret_cast<TView*>(&first);
  TView* b = reinterpret_cast<TView*>(&second);
  Lists.Append(mlWindowList, "~1~ a.txt", a);
  Lists.Append(mlWindowList, "~1~ a.txt", b);
  EXPECT_EQ(Dynamic(Window()), (Labels{"|", "~1~ a.txt"}));
  // Appending a text already present keeps one entry but takes over the new value.
  EXPECT_EQ(Lists.EntryValue(mlWindowList, 0), b);
  EXPECT_EQ(Window()->Items[4]->Command, 1140);

  // One entry plus ten more exceeds the capacity of ten, so "11 w" is refused and "10 w" stays
  // last.
  for (int i = 2; i <= 11; ++i) {
    Lists.Append(mlWindowList, std::to_string(i) + " w", a);
  }
  EXPECT_EQ(Lists.Count(mlWindowList), 10u);
  EXPECT_EQ(Lists.EntryText(mlWindowList, 9), "10 w");
  Lists.AddFront(mlWindowList, "~0~ Klembord", b);
  EXPECT_EQ(Lists.EntryText(mlWindowList, 0), "~0~ Klembord");
  // The new front entry pushes "10 w" out.
  EXPECT_EQ(Lists.EntryText(mlWindowList, 9), "9 w");

  TMenuItemList* list = Lists.GetList(mlWindowList);
  ASSERT_NE(list, nullptr);
  list->SetEntryText(1, "~1~ /t/a.txt");
  // An empty text and an index past the end both leave the entries unchanged.
  list->SetEntryText(1, "");
  list->SetEntryText(99, "x");
  EXPECT_EQ(Dynamic(Window())[2], "~1~ a.txt");  // not rebuilt yet
  list->Rebuild();
  EXPECT_EQ(Dynamic(Window())[2], "~1~ /t/a.txt");
}

TEST_F(TMenuFixture, ListsWithoutCapacityAndUnknownIndexesStayEmpty) {
  Lists.AddFront(1, "x", nullptr);
  Lists.Append(2, "x", nullptr);
  Lists.AddFront(17, "x", nullptr);
  EXPECT_EQ(Lists.Count(1), 0u);
  EXPECT_EQ(Lists.Count(17), 0u);
  EXPECT_EQ(Lists.EntryValue(17, 0), nullptr);
  // Six submenus give list indexes 0 to 5, so 6 is the first without a list.
  EXPECT_EQ(Lists.GetList(6), nullptr);
  EXPECT_EQ(Root->Items[1]->SubMenu->Items.size(), 3u);
  ASSERT_NE(Lists.GetList(5), nullptr);
  EXPECT_EQ(Lists.GetList(5)->BaseCommand, 1150);
}

// The index of the tree must follow every rebuild of the lists: a lookup that returned an
// item of an earlier rebuild would hand out a freed item (asan reports the read of Name).
TEST_F(TMenuFixture, IndexOfTheTreeFollowsEveryRebuildOfTheLists) {
  // One index serves all steps, so anything it remembers from an earlier tree would show up.
  TMenuIndex index;
  const auto expectIndexAgreesWithWalk = [&](const char* step) {
    for (uint16_t command : {uint16_t{1}, uint16_t{30}, uint16_t{1099}}) {
      EXPECT_EQ(index.ByCommand(Root.get(), command), FindItemByCommand(Root.get(), command))
          << step << " command " << command;
    }
    for (uint16_t command = 1100; command < 1152; ++command) {
      TMenuItem* item = index.ByCommand(Root.get(), command);
      // Must come before Name is read: equality with the walk proves the item is still in the
      // tree. A failure leaves only this lambda, not the test.
      ASSERT_EQ(item, FindItemByCommand(Root.get(), command)) << step << " command " << command;
      if (item != nullptr) {
        EXPECT_FALSE(item->Name.empty()) << step;
      }
    }
  };
  expectIndexAgreesWithWalk("empty");
  // Twelve rounds overfill both lists, covering growth as well as eviction and refusal.
  for (int i = 0; i < 12; ++i) {
    Lists.AddFront(mlFileHistory, "/t/" + std::to_string(i), nullptr);
    Lists.Append(mlWindowList, std::to_string(i) + " w", nullptr);
    expectIndexAgreesWithWalk("added");
  }
  ASSERT_NE(index.ByCommand(Root.get(), 1146), nullptr);
  // The window list holds "0 w" to "9 w" from command 1140 on, so 1146 is entry 6.
  EXPECT_EQ(index.ByCommand(Root.get(), 1146)->Name, "6 w");
  Lists.GetList(mlWindowList)->SetEntryText(6, "zes");
  Lists.GetList(mlWindowList)->Rebuild();
  expectIndexAgreesWithWalk("renamed");
  // The command is unchanged, but the rebuild must lead the index to the item with the new label.
  EXPECT_EQ(index.ByCommand(Root.get(), 1146)->Name, "zes");
  Lists.Clear(mlWindowList);
  expectIndexAgreesWithWalk("window list cleared");
  EXPECT_EQ(index.ByCommand(Root.get(), 1140), nullptr);
  Lists.Clear(mlFileHistory);
  expectIndexAgreesWithWalk("history cleared");
  // The first item in menu order wins, as in the walk: every submenu starts with command 30.
  EXPECT_EQ(index.ByCommand(Root.get(), 30), File()->Items[0].get());
  // A tree given up and another in its place.
  Root->Items = TMenuItems::TList();
  EXPECT_EQ(index.ByCommand(Root.get(), 30), nullptr);
}

}  // namespace
